#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/gx_types.h"
#include "movie/gx_movie_format.h"

class GxMovieAudioOut;
class GxMovieReader;
class GxMovieRenderer;
class GxTextureMovie;

// The event the player raises when the movie reaches its end.
constexpr GxS32 kMovieEventComplete = 0x01;

// One movie file opened for playing into a texture. Main thread only; the
// decoding runs on the reader's thread.
class GxMoviePlayerFile {
public:
    GxMoviePlayerFile();
    virtual ~GxMoviePlayerFile();
    GxMoviePlayerFile(const GxMoviePlayerFile&) = delete;
    GxMoviePlayerFile& operator=(const GxMoviePlayerFile&) = delete;

    // `texture` null: the player makes a texture of the video's size; a given texture stays its
    // owner's and must outlive the player (close the movie first). With `renderAutomatically`
    // the sound plays too; without, only the picture. Every failure is reported once and leaves
    // a player that plays nothing.
    bool Open(std::u16string_view fileName, GxTextureMovie* texture, bool renderAutomatically,
              bool dynamic);

    // Stops the decoding thread (joined before anything is freed) and clears everything.
    virtual void Close();
    // `loopCount`: 0 plays once, n > 0 repeats n times from the loop start, negative for ever.
    // `volume` in hundredths of a decibel, 0 full level.
    virtual bool Play(GxS32 loopCount, GxS32 volume);
    virtual bool Stop();
    virtual void SetVolume(GxS32 volume);
    virtual void SetRate(double rate);
    virtual void SetLoopStart(double seconds) { m_LoopStart = seconds; }
    virtual double GetLoopStart() { return m_LoopStart; }
    virtual double GetStopTime();
    virtual double GetDuration();
    virtual double GetCurrentPosition();
    // Repeats left while playing, else 0.
    virtual GxS32 GetLoopCount() { return m_Playing ? m_LoopCount : 0; }
    virtual void SetCurrentPosition(double seconds);
    virtual void GetTextureScale(float* u, float* v);
    virtual GxU32 GetWidth() { return m_Width; }
    virtual GxU32 GetHeight() { return m_Height; }
    virtual GxU32 GetPitch() { return m_Pitch; }
    // Takes one pending event without waiting (the time-out is not used): true with the
    // event's code when there was one.
    virtual bool GetEvent(GxS32* code, GxS64* parameter1, GxS64* parameter2, GxU32 timeoutMs);
    // Once per frame: at the end the movie restarts from the loop start while repeats are
    // left, otherwise it stops at position 0.
    virtual void Update();
    virtual bool IsPlaying() { return m_Playing; }
    // The device texture in front (uploaded when it changed); 0 without a picture.
    virtual GxU32 GetFrameTexture();
    virtual GxTextureMovie* GetTexture();

    bool HasAudio() const;
    // Tests and tools: the reader's thread has shown what is due and decoded ahead.
    bool WaitUntilCaughtUp(GxU32 timeoutMs);
    GxU64 GetShownFrames() const;
    GxU64 GetDroppedFrames() const;

private:
    void ClearFields();

    std::unique_ptr<GxMovieReader> m_Reader;
    std::unique_ptr<GxMovieRenderer> m_Renderer;
    std::unique_ptr<GxMovieAudioOut> m_Audio;
    std::u16string m_FileName;
    GxMovieSubtype m_Subtype = GxMovieSubtype::None;
    bool m_Playing = false;
    GxS32 m_LoopCount = 0;
    GxU32 m_Width = 0;
    GxU32 m_Height = 0;
    GxU32 m_Pitch = 0;
    float m_ScaleU = 1.0f;
    float m_ScaleV = 1.0f;
    double m_LoopStart = 0.0;
    GxS32 m_Volume = 0;
};
