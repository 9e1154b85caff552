/*
 * Streams a movie's decoded sound through one mixer voice whose buffer is a ring of kBlockCount
 * equal blocks. The decoding thread appends frames to m_Queue with Push; when the voice passes the
 * end of a block, the notification adds that block's movie frames to the played count and posts
 * this object to the stream worker, whose OnBlockNotify refills the next block from the queue.
 * GetPositionFrames combines the passed-block count, the played frames and the voice cursor into
 * the movie clock. Resume, Pause and the refill do nothing until Create has attached a voice, and
 * Reset returns everything to an empty, unstarted state.
 */
#include "movie/gx_movie_audio.h"

#include <algorithm>
#include <cstring>

#include "sound/gx_mixer.h"
#include "sound/gx_pcm_format.h"
#include "sound/gx_sound_device.h"

namespace {

// One stereo 16-bit frame is 2 × 2 = 4 bytes; a block is kBlockFrames = 44100 / 20 = 2205 frames,
// so 8820 bytes.
constexpr GxU32 kFrameBytes = GxMovieAudioOut::kChannels * 2;
constexpr GxU32 kBlockBytes = GxMovieAudioOut::kBlockFrames * kFrameBytes;

}  // namespace

GxMovieAudioOut::~GxMovieAudioOut() {
    Destroy();
}

bool GxMovieAudioOut::Create() {
    Destroy();
    GxSoundDevice* device = gx::GetSoundDevice();
    if (!device)
        return false;
    const GxPcmFormat format = gx::MakePcmFormat(kChannels, kRate, 16);
    auto voice = device->GetMixer().CreateVoice(format, kBlockBytes * kBlockCount);
    if (!voice)
        return false;
    m_Device = device;
    m_Voice = voice;
    m_Block.assign(kBlockFrames * kChannels, 0);
    std::vector<GxU32> positions;
    // One notification at the end of each block: 8820, 17640, and so on up to 8 × 8820 = 70560,
    // the end of the voice buffer.
    for (GxU32 i = 1; i <= kBlockCount; ++i)
        positions.push_back(i * kBlockBytes);
    device->GetWorker().Register(this);
    GxSoundStreamWorker* worker = &device->GetWorker();
    // Runs on the mixing thread under the mixer's lock: counts only, the refill
    // happens on the stream worker.
    voice->SetNotifications(std::move(positions), [this, worker] {
        // passed % kBlockCount is the block that just finished; adding its recorded frame count
        // instead of kBlockFrames keeps the silence padding out of m_PlayedFrames.
        const GxU64 passed = m_PassedBlocks.load();
        m_PlayedFrames += m_BlockFrames[passed % kBlockCount].load();
        m_PassedBlocks = passed + 1;
        worker->Post(this);
    });
    // Sets the clock base to 0 and leaves the ring unfilled, so the first Resume does the initial
    // fill.
    Reset(0);
    return true;
}

bool GxMovieAudioOut::HasVoice() const {
    // Also false once the global sound device is no longer the one the voice was made on, so no
    // call reaches a voice of another device.
    return m_Voice && m_Device && m_Device == gx::GetSoundDevice();
}

void GxMovieAudioOut::Destroy() {
    if (HasVoice()) {
        m_Voice->Stop();
        m_Device->GetMixer().DestroyVoice(m_Voice);
        m_Device->GetWorker().Unregister(this);
    }
    m_Voice.reset();
    m_Device = nullptr;
}

void GxMovieAudioOut::Push(const GxS16* frames, GxU32 count) {
    std::lock_guard lock(m_QueueLock);
    m_Queue.insert(m_Queue.end(), frames, frames + size_t{count} * kChannels);
    m_Pushed += count;
}

void GxMovieAudioOut::MarkEnd() {
    m_EndMarked = true;
}

GxU32 GxMovieAudioOut::GetQueuedFrames() {
    std::lock_guard lock(m_QueueLock);
    return static_cast<GxU32>(m_Queue.size() / kChannels);
}

void GxMovieAudioOut::Reset(GxU64 startFrame) {
    std::lock_guard ring(m_RingLock);
    if (HasVoice()) {
        m_Voice->Stop();
        // Stopping, calling the worker's Discard for this client and rewinding the cursor to byte
        // 0 put the ring back at block 0, matching the counters zeroed below.
        m_Device->GetWorker().Discard(this);
        m_Voice->SetCurrentPosition(0);
    }
    {
        std::lock_guard lock(m_QueueLock);
        m_Queue.clear();
    }
    m_Pushed = 0;
    m_EndMarked = false;
    m_FilledBlocks = 0;
    m_Started = false;
    for (auto& frames : m_BlockFrames)
        frames = 0;
    m_PassedBlocks = 0;
    m_PlayedFrames = 0;
    m_BaseFrame = startFrame;
}

void GxMovieAudioOut::FillNextBlock() {
    GxU32 frames = 0;
    {
        std::lock_guard lock(m_QueueLock);
        // Takes at most one block; with 1000 frames queued, frames is 1000 and the remaining 1205
        // frames of the block are zeroed by the fill below.
        frames = static_cast<GxU32>(std::min<size_t>(m_Queue.size() / kChannels, kBlockFrames));
        std::copy_n(m_Queue.begin(), size_t{frames} * kChannels, m_Block.begin());
        m_Queue.erase(m_Queue.begin(), m_Queue.begin() + static_cast<long>(frames * kChannels));
    }
    std::fill(m_Block.begin() + static_cast<long>(frames * kChannels), m_Block.end(), GxS16{0});
    // m_FilledBlocks counts every block ever written, so its remainder is the ring slot; the frame
    // count is stored before the write so the notification for this block adds exactly these
    // frames.
    const GxU32 index = static_cast<GxU32>(m_FilledBlocks % kBlockCount);
    m_BlockFrames[index] = frames;
    m_Voice->Write(index * kBlockBytes, m_Block.data(), kBlockBytes);
    ++m_FilledBlocks;
}

void GxMovieAudioOut::Resume() {
    std::lock_guard ring(m_RingLock);
    if (!HasVoice())
        return;
    if (!m_Started) {
        // Only the first Resume after a Reset primes all eight blocks; a Resume after Pause
        // continues from where the voice stopped without refilling.
        for (GxU32 i = 0; i < kBlockCount; ++i)
            FillNextBlock();
        m_Started = true;
    }
    m_Voice->Play(true);
}

void GxMovieAudioOut::Pause() {
    std::lock_guard ring(m_RingLock);
    if (HasVoice())
        m_Voice->Stop();
}

void GxMovieAudioOut::SetVolume(GxS32 volume) {
    if (HasVoice())
        m_Voice->SetVolume(volume);
}

void GxMovieAudioOut::SetFrequency(GxU32 hz) {
    if (HasVoice())
        m_Voice->SetFrequency(hz);
}

void GxMovieAudioOut::OnBlockNotify() {
    std::lock_guard ring(m_RingLock);
    // Before the first Resume nothing has been primed, so a notification arriving then is ignored.
    if (HasVoice() && m_Started)
        FillNextBlock();
}

GxU64 GxMovieAudioOut::GetPositionFrames() {
    if (!HasVoice())
        return m_BaseFrame;
    // Retries when a notification advanced m_PassedBlocks during the three reads, so passed,
    // played and the cursor all describe the same block.
    for (;;) {
        const GxU64 passed = m_PassedBlocks.load();
        const GxU64 played = m_PlayedFrames.load();
        const GxU32 cursorFrame = m_Voice->GetCurrentPosition() / kFrameBytes;
        if (m_PassedBlocks.load() != passed)
            continue;
        const GxU32 index = static_cast<GxU32>(passed % kBlockCount);
        const GxU32 blockStart = index * kBlockFrames;
        // Frames into the current block, capped at the frames it really holds: with 1000 movie
        // frames in the block and the cursor 1500 frames in, only 1000 are added and the clock
        // holds over the silence.
        const GxU32 into = cursorFrame >= blockStart ? cursorFrame - blockStart : 0;
        return m_BaseFrame + played + std::min(into, m_BlockFrames[index].load());
    }
}

bool GxMovieAudioOut::IsDrained() {
    if (!m_EndMarked)
        return false;
    // Drained once the clock has moved past the base by at least every pushed frame; for example
    // 88200 pushed frames drain after two seconds have been heard.
    return GetPositionFrames() - m_BaseFrame >= m_Pushed.load();
}
