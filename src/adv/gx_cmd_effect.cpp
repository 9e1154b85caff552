// Screen effects: fin, fout, flash, shake, shake.end.
#include "adv/gx_cmd_args.h"
#include "adv/gx_cmd_handlers.h"
#include "adv/gx_cmd_stage.h"
#include "adv/gx_task_layer.h"

bool gx::cmd::FadeIn(GxCommandCall& call) {
    // Without a stage the fade is skipped but the command still succeeds. Argument 0 is the time,
    // which defaults to pictureTransitionTime (1000 unless configured).
    if (call.context.stage)
        call.context.stage->ScreenFadeIn(
            CommandIntOr(call.args, 0, call.context.settings.pictureTransitionTime));
    return true;
}

bool gx::cmd::FadeOut(GxCommandCall& call) {
    if (call.context.stage)
        call.context.stage->ScreenFadeOut(
            CommandIntOr(call.args, 0, call.context.settings.pictureTransitionTime));
    return true;
}

bool gx::cmd::Flash(GxCommandCall& call) {
    // Argument 0 is the fade-in time and argument 1 the fade-out time, both defaulting to
    // pictureTransitionTime. The colour starts at argument 2.
    GxTaskLayer* flash = call.context.stage ? call.context.stage->GetFlashLayer() : nullptr;
    if (!flash)
        return true;
    const GxFColor color = CommandColor(call.args, 2);
    const GxS32 defaultTime = call.context.settings.pictureTransitionTime;
    // The steps are queued in this order, so the colour is in place before the layer fades in and
    // then out again.
    flash->AddSetColor(GxVector4{color.r, color.g, color.b, color.a});
    flash->AddFadeIn(CommandIntOr(call.args, 0, defaultTime));
    flash->AddFadeOut(CommandIntOr(call.args, 1, defaultTime));
    return true;
}

bool gx::cmd::Shake(GxCommandCall& call) {
    if (GxTaskLayer* visual = call.context.stage ? call.context.stage->GetVisualLayer() : nullptr) {
        // Arguments 1 and 2 are the two shake amounts. Argument 0 is the duration, which defaults
        // to standTransitionTime (800 unless configured).
        visual->StartShake(static_cast<GxF32>(call.args.Int32(1)),
                           static_cast<GxF32>(call.args.Int32(2)), 0, 0,
                           CommandIntOr(call.args, 0, call.context.settings.standTransitionTime));
    }
    return true;
}

bool gx::cmd::ShakeEnd(GxCommandCall& call) {
    if (GxTaskLayer* visual = call.context.stage ? call.context.stage->GetVisualLayer() : nullptr)
        visual->StopShake();
    return true;
}
