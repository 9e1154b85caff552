#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "base/gx_types.h"
#include "sound/gx_sound_stream_worker.h"

class GxMixVoice;
class GxSoundDevice;

// A movie's sound: a streaming voice of the mixer (44,100 Hz 16-bit stereo) fed
// from a queue that the decoding thread fills. Its play position is the movie's
// clock: only the movie's own samples count, so a refill that found the queue
// empty (silence) holds the clock instead of running ahead of the sound.
class GxMovieAudioOut final : public GxSoundStreamClient {
public:
    static constexpr GxU32 kRate = 44100;
    static constexpr GxU32 kChannels = 2;
    static constexpr GxU32 kBlockFrames = kRate / 20;
    static constexpr GxU32 kBlockCount = 8;

    GxMovieAudioOut() = default;
    ~GxMovieAudioOut() override;

    // False without a sound device.
    bool Create();
    void Destroy();

    // Decoding thread: interleaved stereo frames, in order.
    void Push(const GxS16* frames, GxU32 count);
    // Decoding thread: nothing more comes until the next Reset.
    void MarkEnd();
    GxU32 GetQueuedFrames();

    // Empties everything; the clock then reads `startFrame` until playing starts.
    void Reset(GxU64 startFrame);
    // Fills the ring from the queue and starts (or continues) playing.
    void Resume();
    void Pause();
    void SetVolume(GxS32 volume);
    void SetFrequency(GxU32 hz);
    // The clock: the movie frame (at kRate) being heard now.
    GxU64 GetPositionFrames();
    // The end was marked and every queued frame has been played.
    bool IsDrained();

    void OnBlockNotify() override;

private:
    // Under m_RingLock: the next block of the ring from the queue, silence after it.
    void FillNextBlock();
    bool HasVoice() const;

    GxSoundDevice* m_Device = nullptr;
    std::shared_ptr<GxMixVoice> m_Voice;

    std::mutex m_QueueLock;
    std::deque<GxS16> m_Queue;  // interleaved stereo
    std::atomic<GxU64> m_Pushed{0};
    std::atomic<bool> m_EndMarked{false};

    std::mutex m_RingLock;
    std::vector<GxS16> m_Block;
    GxU64 m_FilledBlocks = 0;
    bool m_Started = false;
    // Written by the refill, read on the mixing thread: the movie frames at the
    // start of each block of the ring.
    std::array<std::atomic<GxU32>, kBlockCount> m_BlockFrames{};
    std::atomic<GxU64> m_PassedBlocks{0};
    std::atomic<GxU64> m_PlayedFrames{0};
    std::atomic<GxU64> m_BaseFrame{0};
};
