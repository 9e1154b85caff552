/*
 * Mixes voices into 44100 Hz 16-bit stereo. Render holds the mixer's lock for the whole call and
 * works in chunks of up to 1024 frames: it clears a float accumulator, lets each playing voice add
 * itself, then rounds and clamps to 16 bits. A voice at the output rate with a whole-frame cursor
 * mixes frame by frame. Any other voice reads a span of source frames into the mixer's m_Source
 * and filters it through a shared resample table. Both paths move a 32.32 cursor through Advance
 * and fire the notifications the cursor passed.
 */
#include "sound/gx_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr GxU32 kChunkFrames = 1024;

}  // namespace

namespace gx {

// The value is in hundredths of a decibel: -600 gives 10^-0.3, about 0.501, and -2000 gives 0.1.
float VolumeToGain(GxS32 volume) {
    if (volume <= GxMixer::kSilence)
        return 0.0f;
    if (volume >= 0)
        return 1.0f;
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

bool IsPlayablePcm(const GxPcmFormat& format) {
    // blockAlign must be the exact frame size, e.g. 2 channels * 16 bits / 8 = 4.
    return format.formatTag == kWaveFormatPcm && format.channels > 0 &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           format.blockAlign == format.channels * format.bitsPerSample / 8 &&
           format.samplesPerSec >= GxMixer::kMinFrequency &&
           format.samplesPerSec <= GxMixer::kMaxFrequency;
}

}  // namespace gx

GxMixVoice::GxMixVoice(GxMixer& mixer, const GxPcmFormat& format, GxU32 bytes)
    : m_Mixer(mixer),
      m_Format(format),
      m_Data(bytes, format.bitsPerSample == 8 ? 128 : 0),
      m_Frames(bytes / format.blockAlign),
      m_Frequency(format.samplesPerSec),
      m_Table(gx::GetResampleTable(format.samplesPerSec, GxMixer::kOutputRate)) {
    // Mono and stereo are read directly by FetchFrame, so only more channels need weights. These
    // use the WAVE channel order.
    if (format.channels > 2)
        m_Downmix = gx::MakeStereoDownmix(format.channels, GxChannelOrder::Wave);
}

bool GxMixVoice::Write(GxU32 offset, const void* data, GxU32 size) {
    std::lock_guard lock(m_Mixer.m_Lock);
    // A size no larger than the buffer wraps at most once. With a 1000-byte buffer, offset 900 and
    // size 300, bytes 0-99 go to 900-999 and the other 200 go to 0-199.
    if (offset >= m_Data.size() || size > m_Data.size())
        return false;
    GxU32 first = std::min<GxU32>(size, static_cast<GxU32>(m_Data.size()) - offset);
    std::memcpy(m_Data.data() + offset, data, first);
    std::memcpy(m_Data.data(), static_cast<const GxU8*>(data) + first, size - first);
    return true;
}

void GxMixVoice::SetCurrentPosition(GxU32 offset) {
    std::lock_guard lock(m_Mixer.m_Lock);
    GxU32 frame = offset / m_Format.blockAlign;
    // The offset rounds down to a whole frame and the fraction is cleared. An offset past the last
    // frame rewinds to 0.
    m_Position = frame < m_Frames ? static_cast<GxU64>(frame) << 32 : 0;
}

GxU32 GxMixVoice::GetCurrentPosition() {
    std::lock_guard lock(m_Mixer.m_Lock);
    // Reports only the whole-frame part of the cursor, in bytes.
    return static_cast<GxU32>(m_Position >> 32) * m_Format.blockAlign;
}

void GxMixVoice::Play(bool looping) {
    std::lock_guard lock(m_Mixer.m_Lock);
    m_Playing = true;
    m_Looping = looping;
}

void GxMixVoice::Stop() {
    std::lock_guard lock(m_Mixer.m_Lock);
    m_Playing = false;
}

bool GxMixVoice::IsPlaying() {
    std::lock_guard lock(m_Mixer.m_Lock);
    return m_Playing;
}

bool GxMixVoice::IsLooping() {
    std::lock_guard lock(m_Mixer.m_Lock);
    // A stopped voice reports false even if it was last played looping.
    return m_Playing && m_Looping;
}

void GxMixVoice::SetVolume(GxS32 volume) {
    std::lock_guard lock(m_Mixer.m_Lock);
    m_Volume = std::clamp<GxS32>(volume, GxMixer::kSilence, 0);
    UpdateGains();
}

GxS32 GxMixVoice::GetVolume() {
    std::lock_guard lock(m_Mixer.m_Lock);
    return m_Volume;
}

void GxMixVoice::SetPan(GxS32 pan) {
    std::lock_guard lock(m_Mixer.m_Lock);
    m_Pan = std::clamp<GxS32>(pan, -10000, 10000);
    UpdateGains();
}

GxS32 GxMixVoice::GetPan() {
    std::lock_guard lock(m_Mixer.m_Lock);
    return m_Pan;
}

void GxMixVoice::SetFrequency(GxU32 hz) {
    hz = std::clamp(hz, GxMixer::kMinFrequency, GxMixer::kMaxFrequency);
    // Built (or found) before the lock: the mixing thread never waits for it.
    auto table = gx::GetResampleTable(hz, GxMixer::kOutputRate);
    std::lock_guard lock(m_Mixer.m_Lock);
    m_Frequency = hz;
    m_Table = std::move(table);
}

GxU32 GxMixVoice::GetFrequency() {
    std::lock_guard lock(m_Mixer.m_Lock);
    return m_Frequency;
}

void GxMixVoice::SetNotifications(std::vector<GxU32> positions, NotifyFunction notify) {
    std::lock_guard lock(m_Mixer.m_Lock);
    std::sort(positions.begin(), positions.end());
    m_NotifyPositions = std::move(positions);
    m_Notify = std::move(notify);
}

void GxMixVoice::UpdateGains() {
    float gain = gx::VolumeToGain(m_Volume);
    // Only the far side is cut. For pan 2000, right keeps the full gain and left gets gain *
    // VolumeToGain(-2000) = gain * 0.1.
    m_GainLeft = gain * (m_Pan > 0 ? gx::VolumeToGain(-m_Pan) : 1.0f);
    m_GainRight = gain * (m_Pan < 0 ? gx::VolumeToGain(m_Pan) : 1.0f);
}

void GxMixVoice::FetchFrame(GxU32 frame, float& left, float& right) const {
    // 16-bit samples are built from little-endian bytes. 8-bit samples are unsigned and centred on
    // 128, then scaled by 256 into the 16-bit range, so 0 becomes -32768 and 255 becomes 32512.
    const GxU8* p = m_Data.data() + static_cast<size_t>(frame) * m_Format.blockAlign;
    const GxU16 channels = m_Format.channels;
    if (channels > 2) {
        left = right = 0.0f;
        for (GxU16 c = 0; c < channels; ++c) {
            const float value = m_Format.bitsPerSample == 16
                                    ? static_cast<GxS16>(p[2 * c] | (p[2 * c + 1] << 8))
                                    : (p[c] - 128) * 256.0f;
            left += value * m_Downmix.weights[c][0];
            right += value * m_Downmix.weights[c][1];
        }
        return;
    }
    if (m_Format.bitsPerSample == 16) {
        left = static_cast<GxS16>(p[0] | (p[1] << 8));
        right = channels > 1 ? static_cast<GxS16>(p[2] | (p[3] << 8)) : left;
    } else {
        left = (p[0] - 128) * 256.0f;
        right = channels > 1 ? (p[1] - 128) * 256.0f : left;
    }
}

void GxMixVoice::FetchSpan(GxS64 first, GxU64 count, float* stereo) const {
    const GxS64 frames = m_Frames;
    GxS64 frame = first;
    // When looping, the start is wrapped into the buffer, so taps before the cursor read from the
    // end. With 100 frames, a start of -15 becomes 85.
    if (m_Looping) {
        frame %= frames;
        if (frame < 0)
            frame += frames;
    }
    for (GxU64 j = 0; j < count; ++j, ++frame, stereo += 2) {
        if (frame >= frames && m_Looping)
            frame = 0;
        // Without looping, frames before the start or past the end read as silence, so the filter
        // fades out at the buffer's edges.
        if (frame < 0 || frame >= frames)
            stereo[0] = stereo[1] = 0.0f;
        else
            FetchFrame(static_cast<GxU32>(frame), stereo[0], stereo[1]);
    }
}

bool GxMixVoice::Advance(GxU64 step, GxU64 end, GxU64& unwrappedBytes) {
    const GxU64 before = m_Position >> 32;
    m_Position += step;
    // Counts whole frames crossed before any wrap, so the byte count keeps growing past the
    // buffer's end for FireNotifications.
    unwrappedBytes += ((m_Position >> 32) - before) * m_Format.blockAlign;
    // A one-shot voice that reaches the end stops and rewinds to 0, and the rest of this chunk
    // gets nothing from it. A looping voice subtracts the length and keeps its fraction.
    if (m_Position >= end) {
        if (!m_Looping) {
            m_Playing = false;
            m_Position = 0;
            return false;
        }
        m_Position -= end;
    }
    return true;
}

void GxMixVoice::Mix(float* accumulator, GxU32 frames) {
    // The fractional part of the cursor stays zero while the step is exactly one frame, so a voice
    // at the output rate that starts on a whole frame stays on this path.
    if (m_Frequency == GxMixer::kOutputRate && static_cast<GxU32>(m_Position) == 0)
        MixDirect(accumulator, frames);
    else
        MixResampled(accumulator, frames);
}

void GxMixVoice::MixDirect(float* accumulator, GxU32 frames) {
    const GxU64 step = GxU64{1} << 32;
    const GxU64 end = static_cast<GxU64>(m_Frames) << 32;
    const GxU64 startByte = (m_Position >> 32) * m_Format.blockAlign;
    GxU64 unwrappedBytes = startByte;
    const float gl = m_GainLeft;
    const float gr = m_GainRight;
    for (GxU32 i = 0; i < frames; ++i) {
        float left, right;
        FetchFrame(static_cast<GxU32>(m_Position >> 32), left, right);
        accumulator[2 * i] += left * gl;
        accumulator[2 * i + 1] += right * gr;
        if (!Advance(step, end, unwrappedBytes))
            break;
    }
    FireNotifications(startByte, unwrappedBytes);
}

void GxMixVoice::MixResampled(float* accumulator, GxU32 frames) {
    const GxResampleTable& table = *m_Table;
    const int taps = table.taps;
    // Source frames per output frame, in 32.32: 22050 Hz gives 0x80000000, i.e. half a frame.
    const GxU64 step = (static_cast<GxU64>(m_Frequency) << 32) / GxMixer::kOutputRate;
    const GxU64 end = static_cast<GxU64>(m_Frames) << 32;
    const GxU64 startByte = (m_Position >> 32) * m_Format.blockAlign;
    GxU64 unwrappedBytes = startByte;

    // The source frames this chunk reads, converted once: from the first tap of
    // the first output frame to the last tap of the last.
    const GxS64 first = static_cast<GxS64>(m_Position >> 32) - (taps / 2 - 1);
    // The whole frames crossed over frames - 1 steps, plus one full filter width. For 32 taps,
    // step 0.5 and 1024 frames from a whole-frame cursor, this gives 511 + 32 = 543 frames.
    const GxU64 span = ((m_Position + step * (frames - 1)) >> 32) - (m_Position >> 32) + taps;
    std::vector<float>& source = m_Mixer.m_Source;
    if (source.size() < 2 * span)
        source.resize(2 * span);
    FetchSpan(first, span, source.data());

    const float gl = m_GainLeft;
    const float gr = m_GainRight;
    GxU64 cursor = m_Position;  // not wrapped, so that it indexes the converted frames
    const GxU64 firstWhole = m_Position >> 32;
    const int values = 2 * taps;
    for (GxU32 i = 0; i < frames; ++i) {
        // The top kPhaseBits bits of the cursor's fraction select the row.
        const float* __restrict weights = table.Row(static_cast<GxU32>(cursor));
        const float* __restrict frame =
            source.data() + 2 * static_cast<size_t>((cursor >> 32) - firstWhole);
        // Two frames a step in four independent sums, which the compiler can
        // keep in one vector register.
        float left0 = 0.0f, right0 = 0.0f, left1 = 0.0f, right1 = 0.0f;
        // values counts interleaved floats, and k steps over two frames at a time. This needs an
        // even tap count, which Build guarantees.
        for (int k = 0; k < values; k += 4) {
            left0 += weights[k] * frame[k];
            right0 += weights[k + 1] * frame[k + 1];
            left1 += weights[k + 2] * frame[k + 2];
            right1 += weights[k + 3] * frame[k + 3];
        }
        accumulator[2 * i] += (left0 + left1) * gl;
        accumulator[2 * i + 1] += (right0 + right1) * gr;
        cursor += step;
        if (!Advance(step, end, unwrappedBytes))
            break;
    }
    FireNotifications(startByte, unwrappedBytes);
}

// A position fires when it lies after fromByte and at or before toByte, with both counted without
// wrapping. Each lap of the buffer is checked, so with a 1000-byte buffer, moving from 900 to 1100
// fires position 0 as 1000. A position equal to the start byte does not fire again.
void GxMixVoice::FireNotifications(GxU64 fromByte, GxU64 toByte) {
    if (!m_Notify || toByte == fromByte)
        return;
    const GxU64 size = m_Data.size();
    for (GxU64 lap = 0; lap * size <= toByte; ++lap) {
        for (GxU32 position : m_NotifyPositions) {
            GxU64 p = position + lap * size;
            if (p > fromByte && p <= toByte)
                m_Notify();
        }
    }
}

std::shared_ptr<GxMixVoice> GxMixer::CreateVoice(const GxPcmFormat& format, GxU32 bytes) {
    // The voice is built before the lock is taken. Only adding it to the list needs the lock.
    if (!gx::IsPlayablePcm(format) || bytes == 0 || bytes % format.blockAlign)
        return nullptr;
    auto voice = std::make_shared<GxMixVoice>(*this, format, bytes);
    std::lock_guard lock(m_Lock);
    m_Voices.push_back(voice);
    return voice;
}

void GxMixer::DestroyVoice(const std::shared_ptr<GxMixVoice>& voice) {
    std::lock_guard lock(m_Lock);
    // Render holds this lock for its whole call, so once this returns no render is mixing the
    // voice. Only the mixer's reference is dropped, and the caller's pointer may keep the object
    // alive.
    std::erase(m_Voices, voice);
}

GxU32 GxMixer::GetVoiceCount() {
    std::lock_guard lock(m_Lock);
    return static_cast<GxU32>(m_Voices.size());
}

void GxMixer::Render(GxS16* output, GxU32 frames) {
    std::lock_guard lock(m_Lock);
    // Sized for a full chunk. A shorter last chunk uses only the front of the accumulator.
    m_Accumulator.resize(kChunkFrames * 2);
    while (frames > 0) {
        GxU32 chunk = std::min(frames, kChunkFrames);
        std::fill(m_Accumulator.begin(), m_Accumulator.end(), 0.0f);
        for (const auto& voice : m_Voices) {
            if (voice->m_Playing)
                voice->Mix(m_Accumulator.data(), chunk);
        }
        for (GxU32 i = 0; i < chunk * 2; ++i) {
            // Rounds to the nearest integer, then clamps, so overloads clip instead of wrapping.
            float value = std::nearbyint(m_Accumulator[i]);
            output[i] = static_cast<GxS16>(std::clamp(value, -32768.0f, 32767.0f));
        }
        output += chunk * 2;
        frames -= chunk;
    }
}
