/*
 * Maps scenario command names to handler functions and runs them for the script interpreter.
 * GxRillBuiltinScenario::CallCommand looks the name up in a fixed table. It then wraps the
 * arguments, the worker, the frame entity and the dispatcher's own copy of the context into a
 * GxCommandCall and hands that to the handler. A name missing from the table returns false.
 * SetOwnedStage lets the dispatcher own a stage while its context points at it, so every handler
 * reaches that stage through the context.
 */
#include "adv/gx_cmd_dispatcher.h"

#include <array>
#include <utility>

#include "adv/gx_cmd_handlers.h"
#include "script/gx_rill_builtin_default.h"

namespace {

using namespace gx::cmd;

// Several names share one handler: bg.color and ev.color both go to BackgroundColor, and se and
// se_0 to se_3 all go to SoundEffect. A handler that must tell them apart has to read the name
// from the call. Names must be unique, because only the first matching entry is ever reached.
const std::pair<std::u16string_view, GxCommandHandler> kCommands[] = {
    {u"bg", Background},
    {u"ev", EventPicture},
    {u"bg.color", BackgroundColor},
    {u"ev.color", BackgroundColor},
    {u"bg.act_move", BackgroundMove},
    {u"ev.act_move", BackgroundMove},
    {u"bg.wa", WaitBackground},
    {u"ev.wa", WaitBackground},
    {u"sp.lcg", StandPicture},
    {u"sp.lnc", StandProject},
    {u"stand", StandBlock},
    {u"sp.color", StandColor},
    {u"sp.alpha", StandAlpha},
    {u"sp.blend", StandBlend},
    {u"sp.shake", StandShake},
    {u"sp.shake_end", StandShakeEnd},
    {u"sp.wa", StandWait},
    {u"sp.sub", StandSubLayer},
    {u"sp.lis", LayerImageSet},
    {u"fin", FadeIn},
    {u"fout", FadeOut},
    {u"flash", Flash},
    {u"flash.wa", WaitFlash},
    {u"shake", Shake},
    {u"shake.end", ShakeEnd},
    {u"mv", Movie},
    {u"mv.wa", WaitMovie},
    {u"mv.autostop", MovieAutoStop},
    {u"wa.layer", WaitLayers},
    {u"wa.click", WaitClick},
    {u"wa.time", WaitTime},
    {u"bgm", Music},
    {u"bgm.wa", WaitMusic},
    {u"bgv", Ambient},
    {u"bgv.wa", WaitAmbient},
    {u"se", SoundEffect},
    {u"se_0", SoundEffect},
    {u"se_1", SoundEffect},
    {u"se_2", SoundEffect},
    {u"se_3", SoundEffect},
    {u"se.wa", WaitSoundEffects},
    {u"vo", Voice},
    {u"vo_0", Voice},
    {u"vo_1", Voice},
    {u"vo_2", Voice},
    {u"vo_3", Voice},
    {u"vo.wa", WaitVoices},
    {u"dlg", Dialog},
    {u"msg", Message},
    {u"msgn", NamedMessage},
    {u"msg.show", ShowWindows},
    {u"msg.hide", HideWindows},
    {u"msg.clear", ClearMessage},
    {u"text", TextBlock},
    {u"sel", Select},
    {u"sel.go", SelectGo},
    {u"sel.gosub", SelectGosub},
    {u"sel.visible", SelectVisible},
    {u"sel.enable", SelectEnable},
    {u"sel.cancel", SelectCancel},
    {u"sel.hash", SelectHash},
    {u"rp.set", ReplaySet},
    {u"rp.unset", ReplayUnset},
    {u"rp.setall", ReplaySetAll},
    {u"rp.unsetall", ReplayUnsetAll},
    {u"rp.end", ReplayEnd},
    {u"cg.set", GallerySet},
    {u"cg.setgroup", GallerySetGroup},
    {u"cg.setall", GallerySetAll},
    {u"cg.unsetall", GalleryUnsetAll},
};

}  // namespace

GxCommandHandler gx::FindScenarioCommand(std::u16string_view name) {
    // A linear scan over the table; the first exact, case-sensitive match wins.
    for (const auto& [commandName, handler] : kCommands) {
        if (commandName == name)
            return handler;
    }
    return nullptr;
}

bool GxRillBuiltinScenario::CallCommand(std::u16string_view name, GxS32, GxRillVariable& arguments,
                                        GxRillEvalWorker* worker, GxRillEvalFrame* frame,
                                        GxRillVariable&) {
    // An unknown name returns false before any argument is wrapped or any handler runs.
    const GxCommandHandler handler = gx::FindScenarioCommand(name);
    if (!handler)
        return false;
    GxRillArgs args(arguments);
    // The call is built over m_Context, so handlers see whatever stage SetOwnedStage last
    // installed.
    GxCommandCall call{name, args, gx::GetRillWorker(worker), gx::GetRillFrameEntity(worker, frame),
                       m_Context};
    // The handler's own result is returned, so a command that fails also reports false, just as an
    // unknown name does.
    return handler(call);
}

void GxRillBuiltinScenario::SetOwnedStage(std::unique_ptr<GxCommandStage> stage) {
    m_OwnedStage = std::move(stage);
    // The context's raw pointer stays valid only while m_OwnedStage holds the stage. Replacing the
    // stage repoints the context at the new one, and passing null leaves the context's stage null.
    m_Context.stage = m_OwnedStage.get();
}
