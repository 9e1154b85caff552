#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/gx_types.h"
#include "movie/gx_movie_source.h"

class GxMovieAudioOut;
class GxMovieRenderer;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

// What opening found out; `failure` names the step that failed.
enum class GxMovieOpenResult { Ok, NotFound, BadStream, TooLarge, NoDecoder };

// Reads and decodes one movie on a thread of its own. Video frames are shown
// (through the renderer) at their presentation times against the movie clock,
// dropped when the next frame is already due, never shown early. The clock is
// the sound's play position, or the engine clock when there is no sound or the
// sound has ended. Control calls come from the main thread.
class GxMovieReader {
public:
    GxMovieReader() = default;
    // Joins the thread before anything it uses is freed.
    ~GxMovieReader();
    GxMovieReader(const GxMovieReader&) = delete;
    GxMovieReader& operator=(const GxMovieReader&) = delete;

    // Probes the file and opens the decoders. With `withAudio` false the sound is ignored.
    GxMovieOpenResult Open(std::u16string_view path, bool withAudio, int* errorCode);
    GxU32 GetVideoWidth() const { return m_VideoWidth; }
    GxU32 GetVideoHeight() const { return m_VideoHeight; }
    bool HasVideo() const { return m_Video != nullptr; }
    bool HasAudio() const { return m_Audio != nullptr; }
    double GetDuration() const { return m_Duration; }

    // Starts the thread; frames go to `renderer`, sound to `audio` (either may be null).
    // Neither is owned; both must outlive the thread (Stop or the destructor).
    void Start(GxMovieRenderer* renderer, GxMovieAudioOut* audio);
    void StopThread();

    void Resume();
    void Pause();
    bool IsRunning() const { return m_Running; }
    // Moves to `seconds`; the frame for that time is shown when the seek is done.
    void Seek(double seconds);
    // Waits (at most `timeoutMs` of real time) until the thread has shown every frame due at
    // the clock's current reading and has decoded ahead. Playback never depends on it.
    bool WaitUntilCaughtUp(GxU32 timeoutMs);
    double GetPosition();
    void SetRate(double rate);
    // True once per end of the movie.
    bool TakeCompletion();
    // A read error, decoding errors or an end well before the stated length were met since
    // the last call.
    bool TakeDamage();
    // Checks a file without the thread (tools and fuzzing): decodes up to `packetBudget`
    // packets from the start, then again from the middle. Returns the video frames decoded.
    GxU64 DecodeWithoutThread(GxU32 packetBudget);
    GxU64 GetShownFrames() const { return m_ShownFrames; }
    GxU64 GetDroppedFrames() const { return m_DroppedFrames; }

private:
    struct QueuedFrame {
        AVFrame* frame;
        GxS64 time;  // microseconds from the movie's start
    };

    void Run();
    void CloseDecoders();
    // Reads one packet and decodes it; false at the end of the data.
    bool DecodeStep();
    void ReceiveVideo();
    void ReceiveAudio();
    void FlushDecoders();
    void DoSeek(GxS64 target);
    void ClearVideoQueue();
    bool NeedsMoreData();
    // Shows the frame due now, dropping late ones; the time of the next frame, -1 when none is
    // queued, or kDecodeFirst when the frame after a due one is needed to tell if it is late.
    GxS64 PresentDue(GxS64 now);
    GxS64 ClockMicroseconds();
    GxS64 FrameTime(GxS64 pts, int streamIndex) const;
    void CheckFinished(GxS64 now);

    std::unique_ptr<GxMovieSourceFilterFile> m_Source;
    GxAvioContextPtr m_Io;
    AVFormatContext* m_Format = nullptr;
    AVCodecContext* m_Video = nullptr;
    AVCodecContext* m_Audio = nullptr;
    int m_VideoStream = -1;
    int m_AudioStream = -1;
    SwrContext* m_Resampler = nullptr;
    AVPacket* m_Packet = nullptr;
    AVFrame* m_Frame = nullptr;
    GxU32 m_VideoWidth = 0;
    GxU32 m_VideoHeight = 0;
    double m_Duration = 0.0;
    GxS64 m_StartTime = 0;          // microseconds: the file's first time stamp
    GxS64 m_FrameDuration = 40000;  // microseconds

    GxMovieRenderer* m_Renderer = nullptr;
    GxMovieAudioOut* m_AudioOut = nullptr;

    // Decoding state, thread only.
    std::deque<QueuedFrame> m_VideoQueue;
    std::vector<GxS16> m_Converted;
    bool m_DataEnded = false;
    bool m_Finished = false;
    GxS64 m_SkipBefore = 0;  // after a seek: frames and samples before this are not used
    bool m_AudioAligned = false;
    GxS64 m_LastVideoEnd = 0;
    GxU32 m_DecodeErrors = 0;
    bool m_ReadError = false;

    std::thread m_Thread;
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::condition_variable m_Settled;
    bool m_Quit = false;
    std::optional<GxS64> m_SeekRequest;
    bool m_CaughtUp = false;
    GxS64 m_CaughtUpAt = -1;
    std::atomic<bool> m_Running{false};
    // Clock: the sound's position, else the engine clock from m_WallStart.
    bool m_UseWallClock = true;
    GxS64 m_WallBase = 0;
    GxU64 m_WallStart = 0;
    double m_Rate = 1.0;
    std::atomic<bool> m_Completion{false};
    std::atomic<bool> m_Damage{false};
    std::atomic<GxU64> m_ShownFrames{0};
    std::atomic<GxU64> m_DroppedFrames{0};
};
