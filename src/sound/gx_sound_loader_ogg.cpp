/*
 * Decodes chained Ogg Vorbis through vorbisfile into 16-bit PCM in one format for all links: the
 * highest link rate and at most two channels. vorbisfile reaches the source through static
 * callbacks given this loader as context. ScanLinks maps each link's native samples to output
 * samples, which Seek inverts; DecodeMore pulls float blocks, downmixing and resampling per link,
 * and AppendPcm packs them into m_Pending for Read.
 */
#include "sound/gx_sound_loader_ogg.h"

#include <vorbis/vorbisfile.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "base/gx_log.h"

namespace {
// Holes in a row after which a stream is taken as broken rather than gapped.
constexpr int kMaxHolesInARow = 64;
// Most frames asked of each ov_read_float call.
constexpr int kPacketFrames = 4096;
constexpr long kMaxRate = 200000;
// Clamp on one link's reported length before it is summed.
constexpr ogg_int64_t kMostSamples = ogg_int64_t{1} << 40;
constexpr GxU64 kMostSamplesPerByte = 4096;
}  // namespace

GxSoundLoaderOgg::GxSoundLoaderOgg() : m_Vorbis(std::make_unique<OggVorbis_File>()) {}

GxSoundLoaderOgg::~GxSoundLoaderOgg() {
    Close();
}

// Returns whole items as fread does; a zero size returns 0 rather than dividing, and the byte
// count is capped to fit the GxU32 read.
size_t GxSoundLoaderOgg::CallbackRead(void* buffer, size_t size, size_t count, void* self) {
    auto* loader = static_cast<GxSoundLoaderOgg*>(self);
    if (!loader->m_File || size == 0)
        return 0;
    size_t bytes = std::min<size_t>(size * count, 0x7FFFFFFF);
    // vorbisfile takes a short read with errno set as a read error, not as the
    // end of the file; errno may hold anything from an earlier call.
    errno = 0;
    return loader->m_File->Read(buffer, static_cast<GxU32>(bytes)) / size;
}

// Origins outside the fseek range 0 to 2, or a missing source, give -1.
int GxSoundLoaderOgg::CallbackSeek(void* self, std::int64_t offset, int origin) {
    auto* loader = static_cast<GxSoundLoaderOgg*>(self);
    if (origin < 0 || origin > 2 || !loader->m_File)
        return -1;
    if (!loader->m_File->Seek(offset, origin)) {
        gx::LogSlightError(u"Error/GxSoundLoaderOgg::CallbackSeek Failed\n");
        return -1;
    }
    return 0;
}

// ov_clear closes through here, and OpenStream calls it itself when opening fails.
int GxSoundLoaderOgg::CallbackClose(void* self) {
    auto* loader = static_cast<GxSoundLoaderOgg*>(self);
    if (!loader->m_File)
        return -1;
    loader->m_File.reset();
    return 0;
}

long GxSoundLoaderOgg::CallbackTell(void* self) {
    auto* loader = static_cast<GxSoundLoaderOgg*>(self);
    return loader->m_File ? static_cast<long>(loader->m_File->GetPosition()) : -1;
}

bool GxSoundLoaderOgg::Open(std::u16string_view name) {
    Close();
    auto source = gx::OpenSoundSource(name);
    if (!source) {
        gx::LogSlightError(u"Error/GxSoundLoaderOgg::Open ファイルのオープンに失敗しました(%s)\n",
                           std::u16string(name));
        return false;
    }
    return Open(std::move(source), name);
}

bool GxSoundLoaderOgg::Open(std::unique_ptr<GxSoundSource> source, std::u16string_view) {
    Close();
    if (!source)
        return false;
    m_File = std::move(source);
    return OpenStream();
}

// Requires seekable input, since ScanLinks needs per-link lengths from vorbisfile. Any failure
// after opening runs Close.
bool GxSoundLoaderOgg::OpenStream() {
    const ov_callbacks callbacks = {&CallbackRead, &CallbackSeek, &CallbackClose, &CallbackTell};
    if (ov_open_callbacks(this, m_Vorbis.get(), nullptr, 0, callbacks) < 0) {
        CallbackClose(this);
        gx::LogSlightError(
            u"Error/GxSoundLoaderOgg::OpenStream ファイルのオープンに失敗しました\n");
        return false;
    }
    // Set before the checks so a failure below makes Close run ov_clear.
    m_Open = true;
    // Right after opening, vorbisfile names the last link as the current one;
    // a seek to the start makes the link it reports the one being decoded.
    if (!ov_seekable(m_Vorbis.get()) || !ScanLinks() || ov_pcm_seek(m_Vorbis.get(), 0) != 0) {
        Close();
        gx::LogSlightError(
            u"Error/GxSoundLoaderOgg::OpenStream シーク可能なファイルではありません\n");
        return false;
    }
    m_End = false;
    return true;
}

// Records each link's rate, channels and native start, picks the output format, then sizes each
// link in output samples. For links of 22050 Hz with 100000 samples and 44100 Hz, output is 44100
// Hz, the first link spans 200000 output samples and the second starts at 200000.
bool GxSoundLoaderOgg::ScanLinks() {
    const long count = ov_streams(m_Vorbis.get());
    if (count <= 0)
        return false;
    GxU32 rate = 0;
    int channels = 1;
    GxU64 native = 0;
    for (long i = 0; i < count; ++i) {
        vorbis_info* info = ov_info(m_Vorbis.get(), static_cast<int>(i));
        if (!info || info->channels <= 0 || info->rate <= 0 || info->rate > kMaxRate)
            return false;
        Link link;
        link.rate = static_cast<GxU32>(info->rate);
        link.channels = info->channels;
        link.firstNative = native;
        native += static_cast<GxU64>(std::clamp<ogg_int64_t>(
            ov_pcm_total(m_Vorbis.get(), static_cast<int>(i)), 0, kMostSamples));
        m_Links.push_back(link);
        rate = std::max(rate, link.rate);
        // Links above two channels count as two, as they are downmixed.
        channels = std::max(channels, std::min(link.channels, 2));
    }
    m_Format = gx::MakePcmFormat(static_cast<GxU16>(channels), rate, 16);
    // A packet takes at least a byte of the file and decodes to at most half of
    // the longest block: the most a link of this size can hold, whatever its
    // last page claims.
    const GxS64 fileBytes = std::max<GxS64>(m_File ? m_File->GetSize() : 0, 0);
    GxU64 out = 0;
    for (size_t i = 0; i < m_Links.size(); ++i) {
        Link& link = m_Links[i];
        const GxU64 end = i + 1 < m_Links.size() ? m_Links[i + 1].firstNative : native;
        // For a 1000-byte file a link may hold at most 4096000 samples.
        const GxU64 most = static_cast<GxU64>(fileBytes) * kMostSamplesPerByte;
        const GxU64 samples = std::min(end - link.firstNative, most);
        link.firstOut = out;
        // Rescaled to the output rate, rounding down.
        link.outSamples = samples * rate / link.rate;
        out += link.outSamples;
    }
    // Capped so the output byte length fits in 32 bits.
    m_TotalSamples = static_cast<GxU32>(std::min<GxU64>(out, 0xFFFFFFFFu / m_Format.blockAlign));
    return true;
}

// ov_clear closes the source through CallbackClose; the reset covers sources vorbisfile never
// took.
void GxSoundLoaderOgg::Close() {
    CloseConverter();
    if (m_Open)
        ov_clear(m_Vorbis.get());
    m_Open = false;
    m_File.reset();
    m_Format = {};
    m_TotalSamples = 0;
    m_End = false;
    m_Links.clear();
    m_Link = -1;
    m_Delivered = 0;
    m_Pending.clear();
    m_PendingRead = 0;
}

// Copies from m_Pending, decoding more whenever it runs out. Output runs to the stream's real end
// rather than m_TotalSamples; when decoding yields nothing the end flag is set and the short count
// returned with true.
bool GxSoundLoaderOgg::Read(void* buffer, GxU32 count, GxU32* delivered) {
    if (delivered)
        *delivered = 0;
    if (!m_Open)
        return false;
    auto* out = static_cast<GxU8*>(buffer);
    GxU32 done = 0;
    while (done < count) {
        if (m_PendingRead == m_Pending.size()) {
            m_Pending.clear();
            m_PendingRead = 0;
            if (!DecodeMore()) {
                m_End = true;
                break;
            }
            continue;
        }
        const GxU32 n =
            static_cast<GxU32>(std::min<size_t>(m_Pending.size() - m_PendingRead, count - done));
        std::memcpy(out + done, m_Pending.data() + m_PendingRead, n);
        m_PendingRead += n;
        done += n;
    }
    m_Delivered += done;
    if (delivered)
        *delivered = done;
    return true;
}

// Pulls float blocks until PCM is pending. Up to kMaxHolesInARow holes in a row are passed over;
// one more, the end or an error drains the resampler and reports whether that left output.
bool GxSoundLoaderOgg::DecodeMore() {
    int holes = 0;
    while (m_Pending.empty()) {
        float** planes = nullptr;
        int link = 0;
        const long got = ov_read_float(m_Vorbis.get(), &planes, kPacketFrames, &link);
        if (got == OV_HOLE && ++holes <= kMaxHolesInARow)
            continue;  // a gap in the data, not its end
        if (got < 1) {
            DrainConverter();
            return !m_Pending.empty();
        }
        holes = 0;
        // A new link may change rate and channels, so the old resampler's tail is appended before
        // the new link starts.
        if (link != m_Link) {
            DrainConverter();
            if (!StartLink(link))
                return false;
        }
        Deliver(planes, m_Links[static_cast<size_t>(link)].channels, static_cast<GxU32>(got));
    }
    return true;
}

// Builds the downmix for links above two channels and a resampler only when the link's rate
// differs from the output rate. Channels are folded to the output count first, so one layout
// serves input and output.
bool GxSoundLoaderOgg::StartLink(int link) {
    if (link < 0 || static_cast<size_t>(link) >= m_Links.size())
        return false;
    m_Link = link;
    const Link& info = m_Links[static_cast<size_t>(link)];
    m_Downmix = info.channels > 2 ? gx::MakeStereoDownmix(info.channels, GxChannelOrder::Vorbis)
                                  : GxDownmix{};
    if (info.rate == m_Format.samplesPerSec)
        return true;
    AVChannelLayout layout;
    av_channel_layout_default(&layout, m_Format.channels);
    const int rateIn = static_cast<int>(info.rate);
    const int rateOut = static_cast<int>(m_Format.samplesPerSec);
    if (swr_alloc_set_opts2(&m_Converter, &layout, AV_SAMPLE_FMT_FLTP, rateOut, &layout,
                            AV_SAMPLE_FMT_FLTP, rateIn, 0, nullptr) < 0 ||
        swr_init(m_Converter) < 0) {
        CloseConverter();
        gx::LogSlightError(u"Error/GxSoundLoaderOgg::Read サンプリングレートを変換できません(%d)\n",
                           rateIn);
        return false;
    }
    return true;
}

void GxSoundLoaderOgg::Deliver(float* const* planes, int channels, GxU32 frames) {
    const int outChannels = m_Format.channels;
    // Without a downmix the planes pass through: a mono link in stereo output uses plane 0 for
    // both sides, and mono output reads plane 0 only.
    const float* folded[2] = {planes[0], planes[std::min(channels, outChannels) - 1]};
    if (channels > 2) {
        m_Folded.resize(2);
        for (int o = 0; o < 2; ++o) {
            std::vector<float>& out = m_Folded[static_cast<size_t>(o)];
            out.assign(frames, 0.0f);
            for (int c = 0; c < channels; ++c) {
                const float weight = m_Downmix.weights[static_cast<size_t>(c)][o];
                if (weight == 0.0f)
                    continue;
                for (GxU32 i = 0; i < frames; ++i)
                    out[i] += planes[c][i] * weight;
            }
            folded[o] = out.data();
        }
    }
    if (!m_Converter) {
        AppendPcm(folded, frames);
        return;
    }
    // An upper bound on what this input plus buffered samples can yield.
    const int room = swr_get_out_samples(m_Converter, static_cast<int>(frames));
    if (room <= 0)
        return;
    m_Converted.resize(2);
    uint8_t* outPlanes[2];
    for (int o = 0; o < outChannels; ++o) {
        m_Converted[static_cast<size_t>(o)].resize(static_cast<size_t>(room));
        outPlanes[o] = reinterpret_cast<uint8_t*>(m_Converted[static_cast<size_t>(o)].data());
    }
    const uint8_t* inPlanes[2] = {reinterpret_cast<const uint8_t*>(folded[0]),
                                  reinterpret_cast<const uint8_t*>(folded[1])};
    const int made = swr_convert(m_Converter, outPlanes, room, inPlanes, static_cast<int>(frames));
    if (made > 0) {
        // Mono output reads only the first plane; the second entry repeats it.
        const float* converted[2] = {m_Converted[0].data(), m_Converted[outChannels - 1].data()};
        AppendPcm(converted, static_cast<GxU32>(made));
    }
}

// Converts with no input to flush what the resampler holds, appends it and frees the resampler, so
// StartLink builds a fresh one for the next link.
void GxSoundLoaderOgg::DrainConverter() {
    if (!m_Converter)
        return;
    const int room = swr_get_out_samples(m_Converter, 0);
    if (room > 0) {
        const int outChannels = m_Format.channels;
        m_Converted.resize(2);
        uint8_t* outPlanes[2];
        for (int o = 0; o < outChannels; ++o) {
            m_Converted[static_cast<size_t>(o)].resize(static_cast<size_t>(room));
            outPlanes[o] = reinterpret_cast<uint8_t*>(m_Converted[static_cast<size_t>(o)].data());
        }
        const int made = swr_convert(m_Converter, outPlanes, room, nullptr, 0);
        if (made > 0) {
            const float* converted[2] = {m_Converted[0].data(),
                                         m_Converted[outChannels - 1].data()};
            AppendPcm(converted, static_cast<GxU32>(made));
        }
    }
    CloseConverter();
}

void GxSoundLoaderOgg::CloseConverter() {
    swr_free(&m_Converter);
}

// Packs planar floats as interleaved little-endian 16-bit, rounding and clamping: 0.5 becomes
// 16384 and -1.0 becomes -32768.
void GxSoundLoaderOgg::AppendPcm(const float* const* planes, GxU32 frames) {
    const int channels = m_Format.channels;
    const size_t at = m_Pending.size();
    m_Pending.resize(at + size_t{frames} * m_Format.blockAlign);
    GxU8* out = m_Pending.data() + at;
    for (GxU32 i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const long value =
                std::clamp<long>(std::lrintf(planes[c][i] * 32768.0f), -32768, 32767);
            const auto bits = static_cast<GxU16>(static_cast<GxS16>(value));
            out[0] = static_cast<GxU8>(bits);
            out[1] = static_cast<GxU8>(bits >> 8);
            out += 2;
        }
    }
}

// Takes the last link starting at or before the sample and maps the offset back to its rate. With
// the links above, output sample 100000 falls in the first link at native 50000.
bool GxSoundLoaderOgg::Seek(GxU32 sample) {
    if (!m_Open || sample > m_TotalSamples)
        return false;
    const Link* link = &m_Links.front();
    for (const Link& candidate : m_Links) {
        if (candidate.firstOut <= sample)
            link = &candidate;
    }
    const GxU64 native =
        link->firstNative + (sample - link->firstOut) * link->rate / m_Format.samplesPerSec;
    if (ov_pcm_seek(m_Vorbis.get(), static_cast<ogg_int64_t>(native)) != 0)
        return false;
    // Samples still inside the old resampler are dropped, not drained; m_Link of -1 makes the next
    // block call StartLink.
    CloseConverter();
    m_Link = -1;
    m_Pending.clear();
    m_PendingRead = 0;
    m_Delivered = GxU64{sample} * m_Format.blockAlign;
    m_End = false;
    return true;
}

// The output sample reached, from bytes delivered; 0 while closed.
GxU32 GxSoundLoaderOgg::Tell() {
    return m_Open && m_Format.blockAlign ? static_cast<GxU32>(m_Delivered / m_Format.blockAlign)
                                         : 0;
}
