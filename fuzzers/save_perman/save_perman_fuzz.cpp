// Any bytes as "permanent.dat", in either form: reading never crashes, leaks or allocates beyond
// the data, and whatever was read saves again.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "save/gx_user_data_perman.h"
#include "save_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gxfuzz::NoLogFiles();
    gxfuzz::QuietLog quiet;
    GxBinBuffer buffer(static_cast<std::uint32_t>(size));
    if (size > 0)
        std::memcpy(buffer.GetData(), data, size);

    gxfuzz::SaveFuzzScript script;
    GxUserDataPerman perman;
    perman.SetScript(&script.engine, &script.worker);
    perman.LoadFromBuffer(buffer);
    gxfuzz::AsText([&](GxContentWriterBase& writer) { perman.Write(writer); });
    perman.IsMessageReaded(u"main.txt", 1000);
    perman.IsCGShowed(u"EV01");
    return 0;
}
