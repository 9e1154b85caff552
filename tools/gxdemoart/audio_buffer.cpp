/*
 * Holds interleaved float samples, mono or stereo, that callers mix into by frame index, then
 * turns them into 16-bit WAV bytes or an Ogg Vorbis stream. Add pans a value with a constant-power
 * law. AddStereo either wraps the frame into a looping buffer or drops it when out of range, so
 * mixing never writes past the end. Peak and Normalize rescale the whole mix to a target peak, and
 * both encoders clamp samples to [-1, 1]. EncodeVorbis feeds libvorbis in chunks and pages the
 * packets out through libogg.
 */
#include "audio_buffer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

GxAudioBuffer::GxAudioBuffer(int channelCount, double seconds, bool loop, int sampleRate)
    : rate(sampleRate), channels(channelCount), looping(loop) {
    // Length is rounded to whole frames and all samples start silent. For example, 0.5 s at 44100
    // Hz stereo gives 22050 frames, or 44100 floats.
    samples.assign(static_cast<size_t>(std::llround(seconds * sampleRate)) * channelCount, 0.f);
}

void GxAudioBuffer::Add(std::int64_t frame, float value, float pan) {
    if (channels == 1) {
        // Mono ignores pan; AddStereo then averages the two equal values back to `value`.
        AddStereo(frame, value, value);
        return;
    }
    // Pan from -1 to 1 maps to an angle from 0 to π/2. The cos/sin pair times √2 keeps the power
    // constant: pan 0 gives about 0.7071 × 1.4142 ≈ 1 on each side, and pan -1 gives 1.414 × value
    // on the left and 0 on the right.
    const float angle = (pan + 1.f) * 0.25f * 3.14159265f;
    AddStereo(frame, value * std::cos(angle) * 1.4142f, value * std::sin(angle) * 1.4142f);
}

void GxAudioBuffer::AddStereo(std::int64_t frame, float left, float right) {
    const auto frames = static_cast<std::int64_t>(Frames());
    // An empty buffer takes nothing, and this also avoids a modulo by zero below.
    if (frames == 0)
        return;
    if (looping)
        frame = ((frame % frames) + frames) % frames;
    else if (frame < 0 || frame >= frames)
        return;
    const size_t at = static_cast<size_t>(frame) * channels;
    if (channels == 1) {
        // Averaging the two sides keeps a stereo call into a mono buffer at the same level.
        samples[at] += 0.5f * (left + right);
    } else {
        samples[at] += left;
        samples[at + 1] += right;
    }
}

float GxAudioBuffer::Peak() const {
    float peak = 0.f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void GxAudioBuffer::Normalize(float peak) {
    const float current = Peak();
    // A silent buffer is left as it is, which avoids dividing by zero.
    if (current <= 0.f)
        return;
    // For example, a current peak of 0.5 with a target of 0.9 scales every sample by 1.8.
    const float scale = peak / current;
    for (float& s : samples)
        s *= scale;
}

namespace gx {

std::vector<std::int16_t> ToPcm16(const GxAudioBuffer& buffer) {
    std::vector<std::int16_t> out(buffer.samples.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(buffer.samples[i], -1.f, 1.f) * 32767.f));
    return out;
}

std::vector<std::uint8_t> EncodeWave(const GxAudioBuffer& buffer) {
    const std::vector<std::int16_t> pcm = ToPcm16(buffer);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    // WAV fields are little-endian, so the lowest byte goes first.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* text) { out.insert(out.end(), text, text + 4); };
    const auto channels = static_cast<std::uint32_t>(buffer.channels);
    const auto rate = static_cast<std::uint32_t>(buffer.rate);
    tag("RIFF");
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk and 8
    // for the data header, which makes 36 plus the data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    // The fmt body is 16 bytes long, and format tag 1 means plain PCM.
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    // Byte rate and block align: 44100 Hz stereo gives 176400 and 4.
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (std::int16_t s : pcm)
        u16(static_cast<std::uint16_t>(s));
    return out;
}

bool EncodeVorbis(const GxAudioBuffer& buffer, float quality, std::vector<std::uint8_t>& out) {
    vorbis_info info;
    vorbis_info_init(&info);
    // `quality` is libvorbis's VBR quality. Failure here returns false before any other state is
    // set up.
    if (vorbis_encode_init_vbr(&info, buffer.channels, buffer.rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "gxdemoart");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The logical stream gets a fixed serial number.
    ogg_stream_init(&stream, 0x4c616e74);

    auto appendPage = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentPacket, codebooks;
    // The three header packets must come before any audio. Flushing forces them onto their own
    // pages ahead of the first audio page.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(page);

    const size_t frames = buffer.Frames();
    const size_t chunk = 4096;
    bool finished = false;
    for (size_t at = 0; !finished;) {
        // `at` never passes `frames`, so the subtraction cannot wrap. count reaches 0 once every
        // frame has been sent.
        const size_t count = std::min(chunk, frames - at);
        if (count == 0) {
            // Writing zero frames tells libvorbis the input has ended, so it emits the last blocks
            // and an end-of-stream packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** planes = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            // The buffer is interleaved, but libvorbis takes one plane per channel, so samples are
            // split and clamped here.
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < buffer.channels; ++c)
                    planes[c][i] =
                        std::clamp(buffer.samples[(at + i) * buffer.channels + c], -1.f, 1.f);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        }
        // Drains every complete block. Each block can yield packets, and packets can fill pages.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page);
                    if (ogg_page_eos(&page))
                        finished = true;
                }
            }
        }
        // After the end-of-input pass the loop stops even if no end-of-stream page came out; the
        // flush below writes whatever is left.
        if (count == 0)
            finished = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Only a failed VBR setup reports false; the later steps are not checked.
    return true;
}

}  // namespace gx
