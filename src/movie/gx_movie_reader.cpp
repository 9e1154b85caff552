/*
 * Decodes one movie with the libav libraries on a thread of its own, handing video frames to a
 * renderer and stereo 16-bit sound to an audio output as the movie clock reaches them. Open probes
 * the file through a custom I/O context and opens at most one video and one audio decoder, and
 * Start launches Run. Run loops: it serves a pending seek, decodes packets until enough is queued,
 * presents due frames, checks for the end, and then sleeps on m_Wake. The main thread's Pause,
 * Resume, Seek and SetRate share the clock fields, m_SeekRequest and m_Quit with the thread under
 * m_Lock. The queue, decoders and resampler are touched only by the thread.
 */
#include "movie/gx_movie_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include "movie/gx_movie_audio.h"
#include "movie/gx_movie_renderer.h"
#include "platform/gx_clock.h"

namespace {

// Decoding runs this far ahead of the clock.
constexpr size_t kVideoAhead = 4;
// Three quarters of a second of sound, counted in output frames at kRate.
constexpr GxU32 kAudioAheadFrames = GxMovieAudioOut::kRate * 3 / 4;
// Past this many waiting frames (a file that interleaves its streams badly) the oldest is
// dropped, so that the sound is never starved by the picture.
constexpr size_t kVideoQueueLimit = 64;
// A time stamp this far past the previous one is damage, not a pause in the picture.
constexpr GxS64 kLargestTimeJump = 5'000'000;
// An end this much before the stated length means the data was cut short.
constexpr GxS64 kEarlyEndTolerance = 500'000;
// A first sound that starts up to this long after the seek target is preceded by silence; a later
// one gets no silence.
constexpr GxS64 kLongestAudioGap = 2'000'000;
// Seeks land this far before the target, so a format that lands exactly on the target still starts
// decoding early enough.
constexpr GxS64 kSeekPreroll = 1'000'000;
// Resume waits at most this long for the thread to put the current frame on screen.
constexpr GxU32 kResumeWaitMs = 1000;
// What PresentDue answers when the frame after the due one has to be decoded first.
constexpr GxS64 kDecodeFirst = -2;

// The libav log level is global, so it is set once for all readers; call_once also covers two
// readers opening at the same moment.
void QuietCodecLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Multiplying before dividing keeps fractions of a second: 250'000 µs gives kRate / 4 frames,
// truncated toward zero.
GxS64 MicrosecondsToFrames(GxS64 microseconds) {
    return microseconds * GxMovieAudioOut::kRate / 1'000'000;
}

}  // namespace

// The thread is joined first because Run uses the queue and codec contexts that are freed after
// it.
GxMovieReader::~GxMovieReader() {
    StopThread();
    ClearVideoQueue();
    CloseDecoders();
}

// Each libav free call nulls the pointer it is given, so a later Open that calls this again frees
// nothing twice. The format context is closed before m_Io is released because it reads through pb.
void GxMovieReader::CloseDecoders() {
    avcodec_free_context(&m_Video);
    avcodec_free_context(&m_Audio);
    swr_free(&m_Resampler);
    av_packet_free(&m_Packet);
    av_frame_free(&m_Frame);
    avformat_close_input(&m_Format);
    m_Io.reset();
    m_Source.reset();
}

// A second Open stops the thread and frees the previous file first. Only a failed probe writes a
// libav error code to errorCode. A video stream without a decoder fails the open, while an audio
// stream without one only loses the sound.
GxMovieOpenResult GxMovieReader::Open(std::u16string_view path, bool withAudio, int* errorCode) {
    QuietCodecLog();
    StopThread();
    ClearVideoQueue();
    CloseDecoders();
    if (errorCode)
        *errorCode = 0;
    m_Source = std::make_unique<GxMovieSourceFilterFile>();
    if (!m_Source->Open(path))
        return GxMovieOpenResult::NotFound;
    m_Io = gx::CreateMovieIoContext(*m_Source);
    m_Format = avformat_alloc_context();
    m_Packet = av_packet_alloc();
    m_Frame = av_frame_alloc();
    if (!m_Io || !m_Format || !m_Packet || !m_Frame)
        return GxMovieOpenResult::BadStream;
    // AVFMT_FLAG_CUSTOM_IO keeps avformat_close_input from freeing pb, which m_Io owns.
    m_Format->pb = m_Io.get();
    m_Format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The URL is null because all data comes through pb. On failure avformat_open_input frees the
    // context and nulls m_Format, which CloseDecoders tolerates.
    int result = avformat_open_input(&m_Format, nullptr, nullptr, nullptr);
    if (result >= 0)
        result = avformat_find_stream_info(m_Format, nullptr);
    if (result < 0) {
        if (errorCode)
            *errorCode = result;
        return GxMovieOpenResult::BadStream;
    }
    // start_time is in AV_TIME_BASE units (microseconds). FrameTime subtracts it so that the first
    // frame's time is near 0.
    m_StartTime = m_Format->start_time != AV_NOPTS_VALUE ? m_Format->start_time : 0;
    // An unknown length reads as 0, which turns off the clamping in Seek and the early-end test in
    // CheckFinished.
    m_Duration =
        m_Format->duration > 0 ? static_cast<double>(m_Format->duration) / AV_TIME_BASE : 0.0;

    m_VideoStream = av_find_best_stream(m_Format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    m_AudioStream =
        withAudio ? av_find_best_stream(m_Format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) : -1;
    if (m_VideoStream < 0 && m_AudioStream < 0)
        return GxMovieOpenResult::NoDecoder;
    // The comma expression sets thread_count to 1 before avcodec_open2, so each decoder runs on
    // the reader's thread without threads of its own.
    auto openCodec = [this](int stream) -> AVCodecContext* {
        const AVCodecParameters* parameters = m_Format->streams[stream]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        if (!codec)
            return nullptr;
        AVCodecContext* context = avcodec_alloc_context3(codec);
        if (!context || avcodec_parameters_to_context(context, parameters) < 0 ||
            (context->thread_count = 1, avcodec_open2(context, codec, nullptr) < 0)) {
            avcodec_free_context(&context);
            return nullptr;
        }
        return context;
    };
    if (m_VideoStream >= 0) {
        const AVCodecParameters* parameters = m_Format->streams[m_VideoStream]->codecpar;
        // A stream that states no size is rejected before its decoder is opened.
        if (parameters->width <= 0 || parameters->height <= 0)
            return GxMovieOpenResult::BadStream;
        m_VideoWidth = static_cast<GxU32>(parameters->width);
        m_VideoHeight = static_cast<GxU32>(parameters->height);
        if (m_VideoWidth > GxMovieRenderer::kMaxVideoSide ||
            m_VideoHeight > GxMovieRenderer::kMaxVideoSide)
            return GxMovieOpenResult::TooLarge;
        m_Video = openCodec(m_VideoStream);
        if (!m_Video)
            return GxMovieOpenResult::NoDecoder;
        // 25/1 gives 40000 µs, and 30000/1001 gives 33367 µs (av_rescale rounds to nearest). The
        // floor of 1000 µs caps the rate at 1000 frames a second. Without a usable rate, the
        // default 40000 stays.
        const AVRational rate =
            av_guess_frame_rate(m_Format, m_Format->streams[m_VideoStream], nullptr);
        if (rate.num > 0 && rate.den > 0)
            m_FrameDuration = std::max<GxS64>(av_rescale(1'000'000, rate.den, rate.num), 1000);
    }
    if (m_AudioStream >= 0) {
        m_Audio = openCodec(m_AudioStream);
        if (!m_Audio)
            m_AudioStream = -1;  // the picture plays without its sound
    }
    // Reached when there is no video stream and the audio decoder failed to open.
    if (!m_Video && !m_Audio)
        return GxMovieOpenResult::NoDecoder;
    return GxMovieOpenResult::Ok;
}

// Starts paused, since StopThread left m_Running false; nothing plays until Resume. The clock
// starts at 0. The audio output is used only when an audio decoder exists; otherwise the wall
// clock drives the picture.
void GxMovieReader::Start(GxMovieRenderer* renderer, GxMovieAudioOut* audio) {
    StopThread();
    m_Renderer = renderer;
    m_AudioOut = m_Audio ? audio : nullptr;
    m_Quit = false;
    m_DataEnded = false;
    m_Finished = false;
    m_SkipBefore = 0;
    m_AudioAligned = false;
    m_UseWallClock = m_AudioOut == nullptr;
    m_WallBase = 0;
    m_WallStart = gx::NowMicroseconds();
    if (m_AudioOut)
        m_AudioOut->Reset(0);
    m_Thread = std::thread([this] { Run(); });
}

// m_Quit is set under the lock so that Run's checks and its wait predicate see it. It stays true
// until the next Start, and WaitUntilCaughtUp treats that as done.
void GxMovieReader::StopThread() {
    {
        std::lock_guard lock(m_Lock);
        m_Quit = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
    m_Running = false;
}

void GxMovieReader::ClearVideoQueue() {
    for (QueuedFrame& queued : m_VideoQueue)
        av_frame_free(&queued.frame);
    m_VideoQueue.clear();
}

// For example, pts 900 in a 1/90000 time base is 10000 µs, from which the file's start time is
// taken.
GxS64 GxMovieReader::FrameTime(GxS64 pts, int streamIndex) const {
    return av_rescale_q(pts, m_Format->streams[streamIndex]->time_base,
                        AVRational{1, AV_TIME_BASE}) -
           m_StartTime;
}

double GxMovieReader::GetPosition() {
    return static_cast<double>(ClockMicroseconds()) / 1e6;
}

// Checked in order: a pending seek reports its target, so the position jumps at once; then the
// sound's position; then the frozen base while paused. Otherwise it is the base plus scaled
// elapsed time: base 3 s, 0.5 s elapsed at rate 2.0 gives 4 s.
GxS64 GxMovieReader::ClockMicroseconds() {
    std::lock_guard lock(m_Lock);
    if (m_SeekRequest)
        return *m_SeekRequest;
    if (!m_UseWallClock && m_AudioOut)
        return static_cast<GxS64>(m_AudioOut->GetPositionFrames() * 1'000'000 /
                                  GxMovieAudioOut::kRate);
    if (!m_Running)
        return m_WallBase;
    const double elapsed = static_cast<double>(gx::NowMicroseconds() - m_WallStart) * m_Rate;
    return m_WallBase + static_cast<GxS64>(elapsed);
}

// The negated test also rejects NaN. Elapsed time at the old rate is folded into the base before
// the switch, so the clock does not jump. The sound changes speed through its output frequency.
void GxMovieReader::SetRate(double rate) {
    if (!(rate > 0.0))
        return;
    {
        std::lock_guard lock(m_Lock);
        if (m_Running && m_UseWallClock) {
            const GxU64 now = gx::NowMicroseconds();
            m_WallBase += static_cast<GxS64>(static_cast<double>(now - m_WallStart) * m_Rate);
            m_WallStart = now;
        }
        m_Rate = rate;
    }
    if (m_AudioOut)
        m_AudioOut->SetFrequency(static_cast<GxU32>(std::lround(GxMovieAudioOut::kRate * rate)));
}

// Does nothing while running or before Start. The wait lets the frame for the position be decoded
// before the clock moves; its result is ignored.
void GxMovieReader::Resume() {
    if (m_Running || !m_Thread.joinable())
        return;
    WaitUntilCaughtUp(kResumeWaitMs);
    {
        std::lock_guard lock(m_Lock);
        m_WallStart = gx::NowMicroseconds();
        m_Running = true;
    }
    if (m_AudioOut)
        m_AudioOut->Resume();
    m_Wake.notify_all();
}

// The clock is read before taking m_Lock because ClockMicroseconds locks it too. The reading
// becomes the frozen wall base.
void GxMovieReader::Pause() {
    if (!m_Running)
        return;
    const GxS64 now = ClockMicroseconds();
    {
        std::lock_guard lock(m_Lock);
        m_WallBase = now;
        m_Running = false;
    }
    if (m_AudioOut)
        m_AudioOut->Pause();
    m_Wake.notify_all();
}

// The target is clamped to [0, length] when the length is known: 12.5 s into a 10 s movie targets
// 10'000'000 µs. Clearing m_CaughtUp makes waiters wait for the new position, and clearing
// m_Completion drops an end event not yet taken.
void GxMovieReader::Seek(double seconds) {
    const bool wasRunning = m_Running;
    Pause();
    {
        std::lock_guard lock(m_Lock);
        const GxS64 end = static_cast<GxS64>(m_Duration * 1e6);
        GxS64 target = static_cast<GxS64>(std::max(seconds, 0.0) * 1e6);
        if (end > 0)
            target = std::min(target, end);
        m_SeekRequest = target;
        m_CaughtUp = false;
        m_Completion = false;
    }
    m_Wake.notify_all();
    if (wasRunning)
        Resume();
}

// The clock is read before locking, since it locks m_Lock itself. Caught up means a pass of Run
// ended with no seek pending, at a clock reading no earlier than this one. m_Settled fires after
// every such pass, hence the loop.
bool GxMovieReader::WaitUntilCaughtUp(GxU32 timeoutMs) {
    if (!m_Thread.joinable())
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const GxS64 now = ClockMicroseconds();
        std::unique_lock lock(m_Lock);
        if (m_Quit || (m_CaughtUp && !m_SeekRequest && m_CaughtUpAt >= now))
            return true;
        if (m_Settled.wait_until(lock, deadline) == std::cv_status::timeout)
            return false;
    }
}

// exchange reads and clears in one step, so each end event is taken once.
bool GxMovieReader::TakeCompletion() {
    return m_Completion.exchange(false);
}

bool GxMovieReader::TakeDamage() {
    return m_Damage.exchange(false);
}

// Works only after a successful Open and before Start. The queue is counted and emptied after each
// packet, so no frames are lost to the queue limit. A budget of 100 decodes up to 100 packets from
// the start, then 50 from half the length.
GxU64 GxMovieReader::DecodeWithoutThread(GxU32 packetBudget) {
    if (!m_Format || m_Thread.joinable())
        return 0;
    GxU64 frames = 0;
    auto decode = [&](GxU32 budget) {
        for (GxU32 i = 0; i < budget && DecodeStep(); ++i) {
            frames += m_VideoQueue.size();
            ClearVideoQueue();
        }
        FlushDecoders();
        frames += m_VideoQueue.size();
        ClearVideoQueue();
    };
    decode(packetBudget);
    DoSeek(static_cast<GxS64>(m_Duration * 1e6 / 2));
    decode(packetBudget / 2);
    return frames;
}

// Either stream's need keeps decoding going, so a badly interleaved file can fill the video queue
// until its limit drops frames.
bool GxMovieReader::NeedsMoreData() {
    const bool needVideo = m_Video && m_VideoQueue.size() < kVideoAhead;
    const bool needAudio = m_AudioOut && m_AudioOut->GetQueuedFrames() < kAudioAheadFrames;
    return needVideo || needAudio;
}

// Only errors other than EOF are remembered for the damage report. Packets of other streams are
// skipped. A failed send is counted, but the frames already decoded are still drained.
bool GxMovieReader::DecodeStep() {
    const int result = av_read_frame(m_Format, m_Packet);
    if (result < 0) {
        if (result != AVERROR_EOF)
            m_ReadError = true;
        return false;
    }
    if (m_Packet->stream_index == m_VideoStream && m_Video) {
        if (avcodec_send_packet(m_Video, m_Packet) < 0)
            ++m_DecodeErrors;
        ReceiveVideo();
    } else if (m_Packet->stream_index == m_AudioStream && m_Audio) {
        if (avcodec_send_packet(m_Audio, m_Packet) < 0)
            ++m_DecodeErrors;
        ReceiveAudio();
    }
    av_packet_unref(m_Packet);
    return true;
}

void GxMovieReader::ReceiveVideo() {
    for (;;) {
        const int result = avcodec_receive_frame(m_Video, m_Frame);
        if (result < 0) {
            if (result != AVERROR(EAGAIN) && result != AVERROR_EOF)
                ++m_DecodeErrors;
            return;
        }
        if (m_Frame->decode_error_flags || (m_Frame->flags & AV_FRAME_FLAG_CORRUPT))
            ++m_DecodeErrors;
        // After a seek, previous lies one frame before the target (m_LastVideoEnd was set to it),
        // and that value also fills in a missing stamp.
        const GxS64 previous =
            m_VideoQueue.empty() ? m_LastVideoEnd - m_FrameDuration : m_VideoQueue.back().time;
        GxS64 time = m_Frame->best_effort_timestamp != AV_NOPTS_VALUE
                         ? FrameTime(m_Frame->best_effort_timestamp, m_VideoStream)
                         : previous + m_FrameDuration;
        // Example: previous at 2 s and a stamp at 9 s is a 7 s jump, so the frame is counted as an
        // error and placed at 2.04 s at 25 frames a second. Frames before m_SkipBefore are not
        // checked, so the first frame after a start or seek may land anywhere.
        if (time > previous + kLargestTimeJump && previous >= m_SkipBefore) {
            ++m_DecodeErrors;
            time = previous + m_FrameDuration;
        }
        // The frame is moved into a new AVFrame so that m_Frame can be reused. If that allocation
        // fails, the picture is dropped.
        AVFrame* kept = av_frame_alloc();
        if (!kept) {
            av_frame_unref(m_Frame);
            return;
        }
        av_frame_move_ref(kept, m_Frame);
        m_VideoQueue.push_back({kept, time});
        m_LastVideoEnd = std::max(m_LastVideoEnd, time + m_FrameDuration);
        // The oldest frame goes first and is counted as dropped.
        if (m_VideoQueue.size() > kVideoQueueLimit) {
            av_frame_free(&m_VideoQueue.front().frame);
            m_VideoQueue.pop_front();
            ++m_DroppedFrames;
        }
    }
}

// Frames are discarded when there is no audio output. The resampler is built from the first
// frame's layout, format and rate, and is rebuilt after each seek.
void GxMovieReader::ReceiveAudio() {
    for (;;) {
        const int result = avcodec_receive_frame(m_Audio, m_Frame);
        if (result < 0) {
            if (result != AVERROR(EAGAIN) && result != AVERROR_EOF)
                ++m_DecodeErrors;
            return;
        }
        if (!m_AudioOut || m_Frame->nb_samples <= 0) {
            av_frame_unref(m_Frame);
            continue;
        }
        // When the frame has no layout, a default one is taken for the decoder's channel count,
        // with at least 1 channel.
        if (!m_Resampler) {
            AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
            AVChannelLayout in;
            if (m_Frame->ch_layout.nb_channels > 0)
                av_channel_layout_copy(&in, &m_Frame->ch_layout);
            else
                av_channel_layout_default(&in, std::max(m_Audio->ch_layout.nb_channels, 1));
            if (swr_alloc_set_opts2(&m_Resampler, &out, AV_SAMPLE_FMT_S16,
                                    static_cast<int>(GxMovieAudioOut::kRate), &in,
                                    static_cast<AVSampleFormat>(m_Frame->format),
                                    m_Frame->sample_rate, 0, nullptr) < 0 ||
                swr_init(m_Resampler) < 0) {
                swr_free(&m_Resampler);
            }
            av_channel_layout_uninit(&in);
        }
        if (!m_Resampler) {
            ++m_DecodeErrors;
            av_frame_unref(m_Frame);
            continue;
        }
        // swr_get_out_samples gives an upper bound. The buffer holds two samples per frame for
        // interleaved stereo.
        const int capacity = swr_get_out_samples(m_Resampler, m_Frame->nb_samples);
        m_Converted.resize(static_cast<size_t>(std::max(capacity, 0)) * 2);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(m_Converted.data())};
        const int made =
            swr_convert(m_Resampler, out, capacity,
                        const_cast<const uint8_t**>(m_Frame->extended_data), m_Frame->nb_samples);
        GxS64 skip = 0;
        // Both times are converted separately, so they round the same way as the Reset position
        // set in DoSeek. With a target of 10 s and sound starting at 10.1 s, the gap is positive
        // and that much silence is pushed. Sound starting at 9.2 s gives a negative gap, and that
        // many frames are skipped.
        if (!m_AudioAligned && made > 0) {
            // The first sound after the start or a seek lines up with the clock: sound before
            // the target is dropped, a late start is preceded by silence.
            const GxS64 pts = m_Frame->best_effort_timestamp;
            const GxS64 time = pts != AV_NOPTS_VALUE ? FrameTime(pts, m_AudioStream) : m_SkipBefore;
            const GxS64 gap = MicrosecondsToFrames(time) - MicrosecondsToFrames(m_SkipBefore);
            if (gap > 0 && time - m_SkipBefore <= kLongestAudioGap) {
                const std::vector<GxS16> silence(static_cast<size_t>(gap) * 2, 0);
                m_AudioOut->Push(silence.data(), static_cast<GxU32>(gap));
            }
            skip = std::max<GxS64>(-gap, 0);
            // When this whole block lies before the target, nothing is pushed and the next block
            // is aligned instead.
            m_AudioAligned = skip < made;
        }
        if (made > skip) {
            m_AudioOut->Push(m_Converted.data() + skip * 2, static_cast<GxU32>(made - skip));
        }
        av_frame_unref(m_Frame);
    }
}

// A null packet puts each decoder into draining, so the receive loops collect the frames it held
// back. MarkEnd then says that no more sound comes.
void GxMovieReader::FlushDecoders() {
    if (m_Video) {
        avcodec_send_packet(m_Video, nullptr);
        ReceiveVideo();
    }
    if (m_Audio) {
        avcodec_send_packet(m_Audio, nullptr);
        ReceiveAudio();
        // The resampler's buffered tail, up to 4096 frames, bypasses the skip, so it is pushed
        // only after the first sound was lined up.
        if (m_Resampler && m_AudioOut && m_AudioAligned) {
            m_Converted.resize(4096 * 2);
            uint8_t* out[1] = {reinterpret_cast<uint8_t*>(m_Converted.data())};
            const int made = swr_convert(m_Resampler, out, 4096, nullptr, 0);
            if (made > 0)
                m_AudioOut->Push(m_Converted.data(), static_cast<GxU32>(made));
        }
    }
    if (m_AudioOut)
        m_AudioOut->MarkEnd();
}

// Example: a target of 30 s seeks to 29 s, and a target of 0.4 s seeks to 0, both shifted by the
// file's start time.
void GxMovieReader::DoSeek(GxS64 target) {
    ClearVideoQueue();
    // Some formats land on the packet at the target rather than on the key frame before it:
    // decoding starts earlier and what comes before the target is not shown.
    const GxS64 timestamp = std::max<GxS64>(target - kSeekPreroll, 0) + m_StartTime;
    // max_ts equal to the timestamp asks for a landing at or before it; the backward av_seek_frame
    // is the fallback.
    if (avformat_seek_file(m_Format, -1, std::numeric_limits<GxS64>::min(), timestamp, timestamp,
                           0) < 0 &&
        av_seek_frame(m_Format, -1, timestamp, AVSEEK_FLAG_BACKWARD) < 0) {
        // From the first byte, decoding up to the target.
        avio_seek(m_Format->pb, 0, SEEK_SET);
        avformat_flush(m_Format);
    }
    if (m_Video)
        avcodec_flush_buffers(m_Video);
    if (m_Audio)
        avcodec_flush_buffers(m_Audio);
    // The resampler may hold samples from before the seek, so it is rebuilt from the next frame.
    swr_free(&m_Resampler);
    m_DataEnded = false;
    m_Finished = false;
    m_SkipBefore = target;
    m_AudioAligned = false;
    m_LastVideoEnd = target;
    // The sound's position restarts at the target, so its clock reads the target. The clock goes
    // back to the sound even if it had ended.
    if (m_AudioOut)
        m_AudioOut->Reset(static_cast<GxU64>(MicrosecondsToFrames(target)));
    {
        std::lock_guard lock(m_Lock);
        m_UseWallClock = m_AudioOut == nullptr;
        m_WallBase = target;
        m_WallStart = gx::NowMicroseconds();
    }
    // Playing on: normally the main thread waits for the seek and restarts the sound itself,
    // but not for ever; a restart it made too early must not leave the sound stopped.
    if (m_AudioOut && m_Running)
        m_AudioOut->Resume();
}

// Example: queued times 1.00, 1.04 and 1.08 s with now at 1.05 s. 1.00 is late because 1.04 is
// also due, so it is dropped. 1.04 is delivered, and 1.08 is returned. Frames before m_SkipBefore
// are dropped without being counted.
GxS64 GxMovieReader::PresentDue(GxS64 now) {
    while (!m_VideoQueue.empty()) {
        QueuedFrame& front = m_VideoQueue.front();
        if (front.time > now)
            return front.time;
        // A due frame with nothing decoded after it may be late too: decode on before
        // spending a conversion on it.
        if (m_VideoQueue.size() == 1 && !m_DataEnded && front.time + m_FrameDuration <= now)
            return kDecodeFirst;
        // A frame is late only when the next one is also due. A frame the renderer refuses is not
        // counted as shown.
        const bool late = m_VideoQueue.size() >= 2 && m_VideoQueue[1].time <= now;
        if (late) {
            if (front.time >= m_SkipBefore)
                ++m_DroppedFrames;
        } else if (m_Renderer && m_Renderer->Deliver(*front.frame)) {
            ++m_ShownFrames;
        }
        av_frame_free(&front.frame);
        m_VideoQueue.pop_front();
    }
    return -1;
}

// Once the sound is drained, the wall clock takes over from now. This happens once, and DoSeek
// switches it back.
void GxMovieReader::CheckFinished(GxS64 now) {
    if (m_AudioOut && m_AudioOut->IsDrained()) {
        std::lock_guard lock(m_Lock);
        if (!m_UseWallClock) {
            // The sound is over (or was cut short): the rest of the picture runs on the
            // engine clock instead of waiting for sound that never comes.
            m_WallBase = now;
            m_WallStart = gx::NowMicroseconds();
            m_UseWallClock = true;
        }
    }
    // The end needs all data read, no frame waiting, the wall clock in charge and the clock past
    // the last frame's end.
    if (m_Finished || !m_DataEnded || !m_VideoQueue.empty())
        return;
    bool wallClock = false;
    {
        std::lock_guard lock(m_Lock);
        wallClock = m_UseWallClock;
    }
    if (!wallClock || (m_Video && now < m_LastVideoEnd))
        return;
    // m_Finished keeps the completion from being raised again until DoSeek clears it.
    m_Finished = true;
    const GxS64 stated = static_cast<GxS64>(m_Duration * 1e6);
    const GxS64 reached = std::max(now, m_LastVideoEnd);
    // Example: a stated length of 60 s reached at 58 s gives 58.5 < 60, so the movie is marked
    // damaged.
    if (m_ReadError || m_DecodeErrors > 0 || (stated > 0 && reached + kEarlyEndTolerance < stated))
        m_Damage = true;
    // The error counters start over for the next play.
    m_ReadError = false;
    m_DecodeErrors = 0;
    m_Completion = true;
}

// The pass order is seek, decode ahead, present, end check, then wait.
void GxMovieReader::Run() {
    for (;;) {
        std::optional<GxS64> seek;
        {
            std::lock_guard lock(m_Lock);
            if (m_Quit)
                return;
            seek = m_SeekRequest;
        }
        if (seek) {
            DoSeek(*seek);
            std::lock_guard lock(m_Lock);
            // The request is cleared only if unchanged, so a newer Seek made during DoSeek is
            // served on the next pass.
            if (m_SeekRequest == seek)
                m_SeekRequest.reset();
            continue;
        }
        bool interrupted = false;
        // m_Quit and m_SeekRequest are checked after every packet, so a seek or stop does not wait
        // for the queues to fill.
        while (!m_DataEnded && NeedsMoreData()) {
            if (!DecodeStep()) {
                m_DataEnded = true;
                FlushDecoders();
            }
            std::lock_guard lock(m_Lock);
            if (m_Quit || m_SeekRequest) {
                interrupted = true;
                break;
            }
        }
        if (interrupted)
            continue;
        const GxS64 now = ClockMicroseconds();
        const GxS64 next = PresentDue(now);
        CheckFinished(now);
        if (next == kDecodeFirst)
            continue;  // the fill above decodes the next frame
        // Presenting may have emptied the video queue below its target, so it is refilled before
        // the pass counts as caught up.
        if (!m_DataEnded && NeedsMoreData())
            continue;
        std::unique_lock lock(m_Lock);
        m_CaughtUp = true;
        m_CaughtUpAt = now;
        m_Settled.notify_all();
        // Waits 4 ms while playing and 20 ms while paused. On the wall clock it waits until the
        // next frame, scaled by the rate and clamped to 1–4 ms: 10 ms at rate 2 gives 5 ms,
        // clamped to 4. A quit or seek wakes it early.
        GxS64 waitMicroseconds = m_Running ? 4000 : 20000;
        if (m_Running && m_UseWallClock && next > now)
            waitMicroseconds = std::clamp<GxS64>(
                static_cast<GxS64>(static_cast<double>(next - now) / m_Rate), 1000, 4000);
        m_Wake.wait_for(lock, std::chrono::microseconds(waitMicroseconds),
                        [this] { return m_Quit || m_SeekRequest.has_value(); });
    }
}
