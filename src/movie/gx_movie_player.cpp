/*
 * Wraps one movie file: Open checks the extension, opens a GxMovieReader, builds a GxMovieRenderer
 * for the picture and a GxMovieAudioOut for the sound, and hands both to the reader's thread.
 * Play, Stop, seeking and rate all go to the reader. Update, called once per frame, polls the
 * reader for completion and either loops from m_LoopStart or stops and rewinds. Close tears down
 * in a fixed order, the reader's thread first, and every query falls back to zero or null while no
 * reader is open.
 */
#include "movie/gx_movie_player.h"

#include "base/gx_log.h"
#include "movie/gx_movie_audio.h"
#include "movie/gx_movie_reader.h"
#include "movie/gx_movie_renderer.h"
#include "movie/gx_texture_movie.h"

namespace {

// The codes the failure messages carry.
constexpr GxU32 kFailure = 0x80004005u;
constexpr GxU32 kBadFormat = 0x80040200u;

}  // namespace

GxMoviePlayerFile::GxMoviePlayerFile() = default;

GxMoviePlayerFile::~GxMoviePlayerFile() {
    Close();
}

// Returns every field to the closed state; the scales go back to 1 so GetTextureScale stays
// neutral until a video opens.
void GxMoviePlayerFile::ClearFields() {
    m_FileName.clear();
    m_Subtype = GxMovieSubtype::None;
    m_Playing = false;
    m_LoopCount = 0;
    m_Width = m_Height = m_Pitch = 0;
    m_ScaleU = m_ScaleV = 1.0f;
    m_LoopStart = 0.0;
    m_Volume = 0;
}

void GxMoviePlayerFile::Close() {
    // The thread goes first: after this nothing decodes into the texture or the sound.
    if (m_Reader)
        m_Reader->StopThread();
    m_Reader.reset();
    m_Audio.reset();
    m_Renderer.reset();
    ClearFields();
}

bool GxMoviePlayerFile::Open(std::u16string_view fileName, GxTextureMovie* texture,
                             bool renderAutomatically, bool dynamic) {
    // The object can be reopened, so the previous file's thread and outputs are stopped before
    // anything new is built.
    Close();
    const std::u16string name(fileName);
    m_Subtype = gx::GetMovieSubtype(name);
    // Rejected on the extension alone, before the reader touches the file.
    if (m_Subtype == GxMovieSubtype::None) {
        gx::LogError(
            u"GxMoviePlayerFile::この形式は再生できません。再生可能なのはavi,mpgのみです "
            u"(File=%s)\n",
            name);
        return false;
    }
    m_FileName = name;
    auto reader = std::make_unique<GxMovieReader>();
    int errorCode = 0;
    // On every failure the local reader is destroyed on return, while m_FileName and m_Subtype
    // stay set.
    switch (reader->Open(name, renderAutomatically, &errorCode)) {
        case GxMovieOpenResult::Ok:
            break;
        case GxMovieOpenResult::NotFound:
            gx::LogError(u"GxMoviePlayerFile::動画ファイルオープンに失敗 (File=%s)\n", name);
            return false;
        case GxMovieOpenResult::BadStream:
            gx::LogError(u"GxMoviePlayerFile::MovieReader作成失敗 (File=%s/HRESULT 0x%8.8X)\n",
                         name, errorCode ? static_cast<GxU32>(errorCode) : kBadFormat);
            return false;
        case GxMovieOpenResult::TooLarge:
            gx::LogError(
                u"Error/GxMovieRenderer 動画のサイズがテクスチャの上限を超えています "
                u"(File=%s Size:%d,%d Max:%d)\n",
                name, reader->GetVideoWidth(), reader->GetVideoHeight(),
                GxMovieRenderer::kMaxVideoSide);
            return false;
        case GxMovieOpenResult::NoDecoder:
            gx::LogError(u"Could not render source output pin!  hr=0x%x\n", kBadFormat);
            return false;
    }
    if (reader->HasVideo()) {
        auto renderer = std::make_unique<GxMovieRenderer>();
        if (!renderer->Create(texture, reader->GetVideoWidth(), reader->GetVideoHeight(),
                              dynamic)) {
            gx::LogError(u"Could not create texture renderer object!  hr=0x%x\n", kFailure);
            return false;
        }
        m_Renderer = std::move(renderer);
        m_Width = m_Renderer->GetVideoWidth();
        m_Height = m_Renderer->GetVideoHeight();
        m_Pitch = m_Renderer->GetPitch();
        const GxTextureMovie* target = m_Renderer->GetTexture();
        // The scale is video size over texture size: a 640×480 video in a 1024×512 texture gives u
        // = 0.625 and v = 0.9375; a zero texture side leaves the scale at 1 instead of dividing by
        // zero.
        if (target->GetWidth() && target->GetHeight()) {
            m_ScaleU = static_cast<float>(m_Width) / static_cast<float>(target->GetWidth());
            m_ScaleV = static_cast<float>(m_Height) / static_cast<float>(target->GetHeight());
        }
    }
    // The reader is kept only once the renderer succeeded; from here on Open returns true.
    m_Reader = std::move(reader);
    if (m_Reader->HasAudio()) {
        m_Audio = std::make_unique<GxMovieAudioOut>();
        // Without a sound device the picture runs on the engine clock.
        if (!m_Audio->Create())
            m_Audio.reset();
    }
    // Either pointer may be null: there is no renderer for a file without video, and no audio
    // without a sound track or a sound device.
    m_Reader->Start(m_Renderer.get(), m_Audio.get());
    return true;
}

bool GxMoviePlayerFile::Play(GxS32 loopCount, GxS32 volume) {
    // The loop count is stored even when no reader is open.
    m_LoopCount = loopCount;
    if (!m_Reader)
        return false;
    SetVolume(volume);
    m_Reader->Resume();
    // m_Playing follows whether the reader is running after Resume, not merely that Play was
    // called.
    m_Playing = m_Reader->IsRunning();
    return m_Playing;
}

bool GxMoviePlayerFile::Stop() {
    m_Playing = false;
    if (!m_Reader)
        return false;
    m_Reader->Pause();
    return true;
}

void GxMoviePlayerFile::SetVolume(GxS32 volume) {
    m_Volume = volume;
    if (m_Audio)
        m_Audio->SetVolume(volume);
}

void GxMoviePlayerFile::SetRate(double rate) {
    if (m_Reader)
        m_Reader->SetRate(rate);
}

// Returns the same value as GetDuration.
double GxMoviePlayerFile::GetStopTime() {
    return GetDuration();
}

double GxMoviePlayerFile::GetDuration() {
    return m_Reader ? m_Reader->GetDuration() : 0.0;
}

double GxMoviePlayerFile::GetCurrentPosition() {
    return m_Reader ? m_Reader->GetPosition() : 0.0;
}

void GxMoviePlayerFile::SetCurrentPosition(double seconds) {
    if (m_Reader)
        m_Reader->Seek(seconds);
}

void GxMoviePlayerFile::GetTextureScale(float* u, float* v) {
    if (u)
        *u = m_ScaleU;
    if (v)
        *v = m_ScaleV;
}

// Reports kMovieEventComplete with zero parameters when the reader's TakeCompletion returns true,
// and false otherwise; the timeout is ignored, so the call never waits.
bool GxMoviePlayerFile::GetEvent(GxS32* code, GxS64* parameter1, GxS64* parameter2,
                                 GxU32 /*timeoutMs*/) {
    if (!m_Reader || !m_Reader->TakeCompletion())
        return false;
    if (code)
        *code = kMovieEventComplete;
    if (parameter1)
        *parameter1 = 0;
    if (parameter2)
        *parameter2 = 0;
    return true;
}

void GxMoviePlayerFile::Update() {
    GxS32 code = 0;
    if (!GetEvent(&code, nullptr, nullptr, 0) || code != kMovieEventComplete)
        return;
    if (m_Reader->TakeDamage()) {
        gx::LogError(
            u"Error/GxMoviePlayerFile::動画データが壊れているか途中で終わっています (File=%s)\n",
            m_FileName);
    }
    // Only positive counts are decremented, so a negative count loops forever; a count of 2 plays
    // the file, loops twice from m_LoopStart, and then stops.
    if (m_LoopCount != 0) {
        m_Reader->Seek(m_LoopStart);
        m_Reader->Resume();
        if (m_LoopCount > 0)
            --m_LoopCount;
        return;
    }
    // Out of loops: pauses and rewinds to 0, so a later Play starts from the beginning, not from
    // m_LoopStart.
    m_Playing = false;
    m_Reader->Pause();
    m_Reader->Seek(0.0);
}

GxU32 GxMoviePlayerFile::GetFrameTexture() {
    GxTextureMovie* texture = GetTexture();
    // Returns 0 when there is no video renderer.
    return texture ? texture->GetFrontTexture() : 0;
}

GxTextureMovie* GxMoviePlayerFile::GetTexture() {
    return m_Renderer ? m_Renderer->GetTexture() : nullptr;
}

bool GxMoviePlayerFile::HasAudio() const {
    return m_Audio != nullptr;
}

bool GxMoviePlayerFile::WaitUntilCaughtUp(GxU32 timeoutMs) {
    // With no reader there is nothing to wait for, so it reports true.
    return m_Reader ? m_Reader->WaitUntilCaughtUp(timeoutMs) : true;
}

GxU64 GxMoviePlayerFile::GetShownFrames() const {
    return m_Reader ? m_Reader->GetShownFrames() : 0;
}

GxU64 GxMoviePlayerFile::GetDroppedFrames() const {
    return m_Reader ? m_Reader->GetDroppedFrames() : 0;
}
