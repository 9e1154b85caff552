/*
 * Renders audio into memory instead of a device. Render appends frames of two samples to
 * m_Captured; the silent output renders and drops as many frames as the wall-clock time since the
 * last call covers. Rendering goes in chunks of at most kChunkFrames, each followed by
 * SettleAudio.
 */
#include "sound/gx_audio_output_memory.h"

#include <algorithm>

#include "platform/gx_clock.h"

namespace {
constexpr GxU32 kChunkFrames = 1024;
constexpr GxU64 kMaxPumpMicroseconds = 500'000;
}  // namespace

bool GxAudioOutputMemory::Open(GxAudioRenderer* renderer, GxU32 rate) {
    m_Renderer = renderer;
    m_Rate = rate;
    // A null renderer fails here and also makes RenderChunks render nothing.
    return renderer != nullptr;
}

void GxAudioOutputMemory::RenderChunks(GxU32 frames, GxS16* out) {
    while (frames > 0 && m_Renderer) {
        GxU32 chunk = std::min(frames, kChunkFrames);
        m_Renderer->RenderAudio(out, chunk);
        m_Renderer->SettleAudio();
        out += chunk * 2;
        frames -= chunk;
    }
}

void GxAudioOutputMemory::Render(GxU32 frames) {
    size_t old = m_Captured.size();
    m_Captured.resize(old + static_cast<size_t>(frames) * 2);
    RenderChunks(frames, m_Captured.data() + old);
}

void GxAudioOutputMemory::StartClock() {
    m_LastMicroseconds = gx::NowMicroseconds();
    m_Remainder = 0;
}

GxU32 GxAudioOutputMemory::FramesSinceLastCall() {
    GxU64 now = gx::NowMicroseconds();
    // Capped at half a second, so a long stall renders at most rate/2 frames.
    GxU64 elapsed = std::min(now - m_LastMicroseconds, kMaxPumpMicroseconds);
    m_LastMicroseconds = now;
    // Fractions carry over: at 44100 Hz, 1 ms gives 44 frames and keeps 100000 for the next call.
    GxU64 scaled = elapsed * m_Rate + m_Remainder;
    m_Remainder = scaled % 1'000'000;
    return static_cast<GxU32>(scaled / 1'000'000);
}

bool GxAudioOutputSilent::Open(GxAudioRenderer* renderer, GxU32 rate) {
    // The clock starts here, so the first Pump covers the time since Open.
    StartClock();
    return GxAudioOutputMemory::Open(renderer, rate);
}

void GxAudioOutputSilent::Pump() {
    const GxU32 frames = FramesSinceLastCall();
    m_Scratch.resize(static_cast<size_t>(frames) * 2);
    RenderChunks(frames, m_Scratch.data());
}
