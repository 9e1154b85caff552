#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/gx_channel_downmix.h"
#include "sound/gx_sound_loader.h"
#include "sound/gx_sound_source.h"

struct OggVorbis_File;
struct SwrContext;

// Ogg Vorbis through vorbisfile, reading through the engine's file layer.
// Every link of a chained file is decoded in its own format and delivered in
// one: the highest rate of the links, stereo when any link has two channels or
// more (wider links are folded down), mono otherwise.
class GxSoundLoaderOgg final : public GxSoundLoaderBase {
public:
    GxSoundLoaderOgg();
    ~GxSoundLoaderOgg() override;

    bool Open(std::u16string_view name);
    bool Open(std::unique_ptr<GxSoundSource> source, std::u16string_view name);
    // Starts decoding the open file.
    bool OpenStream();

    void Close() override;
    bool IsOpen() const override { return m_Open; }
    bool Read(void* buffer, GxU32 count, GxU32* delivered) override;
    bool Seek(GxU32 sample) override;
    GxU32 Tell() override;
    bool IsEnd() override { return m_End; }
    GxPcmFormat GetFormat() const override { return m_Format; }
    GxU32 GetTotalSamples() const override { return m_TotalSamples; }
    GxU32 GetTotalBytes() const override { return m_TotalSamples * m_Format.blockAlign; }
    GxU32 GetLinkCount() const { return static_cast<GxU32>(m_Links.size()); }
    int GetKind() const override { return SOUND_LOADER_OGG; }

private:
    struct Link {
        GxU32 rate = 0;
        int channels = 0;
        GxU64 firstNative = 0;  // position of its first sample in the file's own counting
        GxU64 firstOut = 0;     // the same in delivered samples
        GxU64 outSamples = 0;
    };

    bool ScanLinks();
    // Decodes the next packet into m_Pending; false at the end of the data.
    bool DecodeMore();
    void Deliver(float* const* planes, int channels, GxU32 frames);
    bool StartLink(int link);
    // What the rate converter still holds, at the end of a link.
    void DrainConverter();
    void CloseConverter();
    void AppendPcm(const float* const* planes, GxU32 frames);

    static size_t CallbackRead(void* buffer, size_t size, size_t count, void* self);
    static int CallbackSeek(void* self, std::int64_t offset, int origin);  // vorbisfile's type
    static int CallbackClose(void* self);
    static long CallbackTell(void* self);

    std::unique_ptr<GxSoundSource> m_File;
    std::unique_ptr<OggVorbis_File> m_Vorbis;
    bool m_Open = false;
    GxPcmFormat m_Format;
    GxU32 m_TotalSamples = 0;
    bool m_End = false;
    std::vector<Link> m_Links;
    int m_Link = -1;  // the link being decoded, -1 before the first packet
    SwrContext* m_Converter = nullptr;
    GxDownmix m_Downmix;
    GxU64 m_Delivered = 0;  // bytes since the start
    std::vector<GxU8> m_Pending;
    size_t m_PendingRead = 0;
    std::vector<std::vector<float>> m_Folded;     // per output channel
    std::vector<std::vector<float>> m_Converted;  // per output channel, after rate conversion
};
