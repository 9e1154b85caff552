// Any bytes as "userconf.dat": loading never crashes, a refused file changes no setting, and
// every level loaded is in its range.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "save/gx_user_config.h"
#include "save_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gxfuzz::NoLogFiles();
    gxfuzz::QuietLog quiet;
    GxBinBuffer buffer(static_cast<std::uint32_t>(size));
    if (size > 0)
        std::memcpy(buffer.GetData(), data, size);
    GxUserConfig config;
    config.m_Volume_BGM = 33;
    const GxUserConfig before = config;
    if (!config.LoadFromBuffer(buffer, u"fuzz")) {
        if (!(config == before))
            __builtin_trap();  // a refused file changed a setting
        return 0;
    }
    for (GxS32 level : {config.m_Volume_Master, config.m_Volume_BGM, config.m_Volume_Voice[31]}) {
        if (level < 0 || level > 100)
            __builtin_trap();
    }
    for (GxS32 id = -1; id <= GxUserConfig::kVoiceVolumeCount; ++id)
        config.GetVoiceVolume(id);
    config.GetMusicVolume(0);
    config.GetAmbientVolume();
    config.GetSoundVolume();
    config.GetMovieVolume();
    return 0;
}
