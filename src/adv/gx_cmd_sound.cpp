// Sound: bgm, bgv, se / se_0 to se_3, vo / vo_0 to vo_3.
#include <optional>

#include "adv/gx_cmd_args.h"
#include "adv/gx_cmd_files.h"
#include "adv/gx_cmd_game_sound.h"
#include "adv/gx_cmd_handlers.h"
#include "save/gx_user_data.h"

namespace {

// The channel number n of se_n and vo_n; se and vo are channel 0.
int ChannelOf(std::u16string_view name) {
    // Reads the single character after the last underscore: "vo_3" gives u'3' - u'0' = 3. "se" and
    // a trailing "se_" both give channel 0.
    const size_t underscore = name.rfind(u'_');
    if (underscore == std::u16string_view::npos || underscore + 1 >= name.size())
        return 0;
    return name[underscore + 1] - u'0';
}

// The sound path of argument 0 in `folder`; nothing after reporting when missing with the
// switch on, nothing quietly with it off.
std::optional<std::u16string> ResolveSound(GxCommandCall& call, std::u16string_view folder,
                                           bool errorStop, std::u16string_view message,
                                           bool& failed) {
    // For example, folder "bgms/" and argument "title" give "bgms/title".
    const std::u16string path = std::u16string(folder) + call.args.Str(0);
    std::optional<std::u16string> resolved =
        gx::ResolveCommandFile(call.context, path, GxCommandFileKind::Sound);
    // A failure is reported only when the file is missing and the switch is on. With the switch
    // off, the caller gets no path, plays nothing and still succeeds.
    failed = !resolved && errorStop;
    if (failed)
        call.Fail(message, path);
    return resolved;
}

// Argument i, converted to unsigned, is passed as the loop start position.
GxU32 LoopPosition(GxCommandCall& call, int i) {
    return static_cast<GxU32>(call.args.Int(i));
}

}  // namespace

// A GxGameSound is built per call over the context and user data. An absent argument 0 stops the
// music, using the fade time from argument 1 (default 0). Arguments 2 to 4 are forwarded to
// PlayBGM, argument 4 as a bool.
bool gx::cmd::Music(GxCommandCall& call) {
    if (!call.context.userData)
        return true;
    GxGameSound sound(call.context, *call.context.userData);
    const GxS32 fadeTime = static_cast<GxS32>(CommandLongOr(call.args, 1, 0));
    if (!call.args.Present(0)) {
        sound.StopBGM(fadeTime);
        return true;
    }
    bool failed = false;
    const std::optional<std::u16string> path =
        ResolveSound(call, u"bgms/", call.context.settings.errorStopNotFoundBGM,
                     u"BGMファイルが見つかりません[%s]", failed);
    if (path) {
        sound.PlayBGM(*path, call.args.Int32(2), 0, fadeTime, LoopPosition(call, 3),
                      call.args.Int32(4) != 0);
    }
    // False only when ResolveSound reported a missing file.
    return !failed;
}

// Same shape as Music, with files under "sounds/bgvs/" and no argument 4.
bool gx::cmd::Ambient(GxCommandCall& call) {
    if (!call.context.userData)
        return true;
    GxGameSound sound(call.context, *call.context.userData);
    const GxS32 fadeTime = static_cast<GxS32>(CommandLongOr(call.args, 1, 0));
    if (!call.args.Present(0)) {
        sound.StopBGV(fadeTime);
        return true;
    }
    bool failed = false;
    const std::optional<std::u16string> path =
        ResolveSound(call, u"sounds/bgvs/", call.context.settings.errorStopNotFoundBGV,
                     u"BGVファイルが見つかりません[%s]", failed);
    if (path)
        sound.PlayBGV(*path, call.args.Int32(2), 0, fadeTime, LoopPosition(call, 3));
    return !failed;
}

// The channel comes from the command's own name, so "se_2" plays or stops on channel 2. Argument 2
// defaults to 1 and the fade is read as an int instead of a long.
bool gx::cmd::SoundEffect(GxCommandCall& call) {
    if (!call.context.userData)
        return true;
    GxGameSound sound(call.context, *call.context.userData);
    const int channel = ChannelOf(call.name);
    const GxS32 fadeTime = CommandIntOr(call.args, 1, 0);
    if (!call.args.Present(0)) {
        sound.StopSE(channel, fadeTime);
        return true;
    }
    bool failed = false;
    const std::optional<std::u16string> path =
        ResolveSound(call, u"sounds/se/", call.context.settings.errorStopNotFoundSE,
                     u"SEファイルが見つかりません[%s]", failed);
    if (path) {
        sound.PlaySE(*path, channel, CommandIntOr(call.args, 2, 1), 0, fadeTime,
                     LoopPosition(call, 3));
    }
    return !failed;
}

// There is no fade for voices. FindVoiceFile returns 0 when it finds nothing, and otherwise a
// character number that is passed to PlayVoice. With errorStopNotFoundVO off, a missing voice
// plays nothing and the command still succeeds.
bool gx::cmd::Voice(GxCommandCall& call) {
    if (!call.context.userData)
        return true;
    GxGameSound sound(call.context, *call.context.userData);
    const int channel = ChannelOf(call.name);
    if (!call.args.Present(0)) {
        sound.StopVoice(channel);
        return true;
    }
    std::u16string voice = call.args.Str(0);
    const GxS32 character = FindVoiceFile(call.context, voice);
    if (character != 0) {
        sound.PlayVoice(voice, channel, character);
    } else if (call.context.settings.errorStopNotFoundVO) {
        return call.Fail(u"ボイスファイルが見つかりません[%s]", voice);
    }
    return true;
}
