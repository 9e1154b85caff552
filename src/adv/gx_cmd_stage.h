#pragma once

#include <vector>

#include "base/gx_string.h"
#include "base/gx_types.h"

class GxTaskLayer;

// What the scenario commands act on: the scene's layers and the scenario sequence's own
// operations. The scenario sequence provides it (gx_cmd_stage_seq.cpp); tests provide a
// scene of plain layers. A layer getter may return null: the command then skips that layer.
class GxCommandStage {
public:
    virtual ~GxCommandStage() = default;

    virtual GxTaskLayer* GetVisualLayer() = 0;
    virtual GxTaskLayer* GetBackgroundLayer() = 0;
    virtual GxTaskLayer* GetBackgroundThumbnailLayer() = 0;
    virtual GxTaskLayer* GetMovieLayer() = 0;
    virtual GxTaskLayer* GetFlashLayer() = 0;
    // The stand layer of a character by its local name; null when there is none.
    virtual GxTaskLayer* FindStandLayer(const GxString& name) = 0;
    virtual std::vector<GxTaskLayer*> GetStandLayers() = 0;
    // Any layer a script names: a name beginning with "$" is a layer's task name (such as
    // "$BGLAYER:SeqAvgMain"), any other a stand's local name; null when there is none.
    virtual GxTaskLayer* FindLayer(const GxString& name) = 0;

    virtual void CaptureScreen() = 0;
    // `rule` empty: a blank rule; `time` in milliseconds.
    virtual void StartBGTransition(const GxString& background, const GxString& rule, GxS32 time,
                                   bool hideStands) = 0;
    virtual void ScreenFadeIn(GxS32 time) = 0;
    virtual void ScreenFadeOut(GxS32 time) = 0;
    virtual void ShowMessage(const GxString& text, bool readed, bool ignoreKinsoku,
                             bool disableAutoNewline) = 0;
    virtual void ClearMessageAndName() = 0;
    virtual void SetName(const GxString& name, GxS32 mode) = 0;
    virtual void ClearName() = 0;
    virtual void ShowSelect() = 0;
};

// The system sequence's user dialog, as the dialog command sees it.
class GxCommandDialogs {
public:
    virtual ~GxCommandDialogs() = default;
    virtual bool IsUserDialogShown() = 0;
    virtual void OpenUserDialog(const GxString& text, GxS32 type) = 0;
};
