/*
 * Plays the configured opening movie on the background layer and moves to the title when the movie
 * stops or a click arrives. OnSequenceStart loads the movie, the first Update starts it, and later
 * updates watch for its end. Clicks are fired on the null_eventcaller widget made in the
 * constructor, so they come back as UI events.
 */
#include "frontend/gx_seq_opening.h"

#include "frontend/gx_background_layer.h"
#include "save/gx_user_config.h"
#include "ui/gx_task_ui_null.h"

namespace {
constexpr GxS32 kLeftClick = 1;
constexpr GxS32 kRightClick = 2;
constexpr GxS32 kMovieWidth = 1024;
constexpr GxS32 kMovieHeight = 768;

GxS32 MovieVolume() {
    const GxUserConfig* config = gx::GetFrontEndHost().config;
    return config ? config->GetMovieVolume() : 0;
}
}  // namespace

SeqOpening::SeqOpening(GxTaskBase* root) : GxFrontEndScreen(root, u"SeqOpening") {
    new GxTaskUINull(GetUIFolder(), GxString(), u"null_eventcaller", 0);
}

void SeqOpening::OnSequenceStart() {
    const GxFrontEndHost& host = Host();
    const GxString& movie = host.settings.openingMovie;
    if (!movie.empty()) {
        const GxString path = host.settings.movieFolder + movie;
        // The movie is loaded only when the host can check files and the file exists; otherwise
        // the layer gets no movie.
        if (host.fileExists && host.fileExists(path))
            gx::LoadLayerMovie(*GetBackgroundLayer(), path, kMovieWidth, kMovieHeight,
                               MovieVolume());
    }
    m_FrameCount = 0;
}

void SeqOpening::OnSequenceEnd() {
    GxFrontEndScreen::OnSequenceEnd();
    gx::StopLayerMovie(*GetBackgroundLayer());
    gx::ResetLayer(*GetBackgroundLayer());
}

GxS32 SeqOpening::Update(GxS32, GxS64) {
    const GxFrontEndHost& host = Host();
    if (m_FrameCount == 0 && !host.settings.openingMovie.empty()) {
        gx::PlayLayerMovie(*GetBackgroundLayer(), MovieVolume());
        // Loading and starting the movie may take long; resetting the frame timer keeps that time
        // from counting as a late frame.
        if (host.resetFrameTimer)
            host.resetFrameTimer();
    }
    // The end check starts on the second update, after PlayLayerMovie has had its one call.
    if (m_FrameCount > 0 && !gx::IsLayerMoviePlaying(*GetBackgroundLayer()))
        ChangeTo(u"SeqTitle");
    DispatchUIEvents();
    ++m_FrameCount;
    return 0;
}

GxS32 SeqOpening::FireClick(GxS32 type) {
    // Clicks are ignored while any dialog is open, and also when the caller widget cannot take
    // input.
    if (gx::GetOpenDialogCount() != 0)
        return 0;
    GxTaskUIBase* caller = Widget(u"null_eventcaller");
    if (!caller || !CanWidgetTakeInput(caller))
        return 0;
    caller->FireEvent(type);
    return 1;
}

GxS32 SeqOpening::OnLButtonDown(const GxVector2&, GxU32, bool) {
    return FireClick(kLeftClick);
}

GxS32 SeqOpening::OnRButtonDown(const GxVector2&, GxU32, bool) {
    return FireClick(kRightClick);
}

GxS32 SeqOpening::HandleClick(const GxUIEvent& event) {
    if (LocalNameOf(event) == u"null_eventcaller")
        ChangeTo(u"SeqTitle");
    // Every UI event is reported as handled, whether or not it came from the caller widget.
    return 1;
}

GxS32 SeqOpening::OnUIEvent0(GxS32 id, const GxUIEvent& event) {
    if (GxFrontEndScreen::OnUIEvent0(id, event))
        return 0;
    return HandleClick(event);
}

GxS32 SeqOpening::OnUIEvent1(GxS32, const GxUIEvent& event) {
    return HandleClick(event);
}
