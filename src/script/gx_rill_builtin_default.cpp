/*
 * Implements the general built-in functions as a switch on their index, using GxRillArgs to
 * convert the argument array and writing the answer into result. The indexes that need a running
 * worker (printing, label checks, dumps, jumps, calls, returns and stops) return false when the
 * evaluator's view is not a GxRillWorker. An index missing from the switch also returns false.
 * Cases that only act, such as logging, leave result untouched.
 */
#include "script/gx_rill_builtin_default.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "file/gx_file.h"
#include "platform/gx_atomic_file.h"
#include "platform/gx_environment.h"
#include "platform/gx_folders.h"
#include "script/gx_rill_builtin_args.h"
#include "script/gx_rill_worker.h"

GxRillWorker* gx::GetRillWorker(GxRillEvalWorker* worker) {
    // dynamic_cast yields null for an evaluator view of any other type.
    return dynamic_cast<GxRillWorker*>(worker);
}

GxRillScriptEntity* gx::GetRillFrameEntity(GxRillEvalWorker* worker, GxRillEvalFrame* frame) {
    GxRillWorker* rillWorker = GetRillWorker(worker);
    if (!rillWorker || !frame)
        return nullptr;
    // The frame is taken to be an exec stack element of that worker; only the worker's type is
    // checked.
    return rillWorker->ResolveEntity(static_cast<GxRillExecStackElement&>(*frame));
}

namespace {

using V = GxRillVariable;

// A Windows locale identifier for the user's locale settings.
GxS32 DefaultLocaleId() {
    // The first non-empty variable in this order wins, so LC_ALL overrides LANG; with none set,
    // the fallback id at the end is returned.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* name : names) {
        std::optional<std::string> value = gx::GetEnvironmentVariable(name);
        if (value && !value->empty()) {
            locale = std::move(*value);
            break;
        }
    }
    static const struct {
        const char* prefix;
        GxS32 id;
    } kLocales[] = {{"ja", 0x0411}, {"en_GB", 0x0809}, {"zh_TW", 0x0404}, {"zh", 0x0804},
                    {"ko", 0x0412}, {"fr", 0x040C},    {"de", 0x0407}};
    // Prefixes are tried in table order, so "zh_TW" must stay ahead of "zh". A value such as
    // "en_US" matches none and gets the fallback.
    for (const auto& entry : kLocales) {
        if (locale.rfind(entry.prefix, 0) == 0)
            return entry.id;
    }
    return 0x0409;
}

// A field of the local calendar time; 0 when the time cannot be represented.
GxS64 LocalTimeField(GxS64 seconds, GxS32 index) {
    gx::GxCalendarTime local;
    if (!gx::GetLocalCalendarTime(seconds, local))
        return 0;
    // The index is the built-in's own: 24 to 30 select the named fields, and anything else, 31 in
    // practice, gives the day of the year.
    switch (index) {
        case 24:
            return local.year;
        case 25:
            return local.month;
        case 26:
            return local.day;
        case 27:
            return local.hour;
        case 28:
            return local.minute;
        case 29:
            return local.second;
        case 30:
            return local.weekDay;
        default:
            return local.yearDay;
    }
}

void WriteVariableDump(std::u16string_view fileName, GxRillWorker& worker) {
    std::u16string text;
    // The engine's dump goes first at level 0, then the worker's at level 1, into one text.
    worker.GetEngine()->Dump(text, 0);
    worker.Dump(text, 1);
    // Each UTF-16 unit is written low byte first, after the leading two-byte mark.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    std::string error;
    if (!gx::WriteFileAtomically(fileName, bytes.data(), bytes.size(), &error))
        gx::LogErrorNarrow("vardump: %s\n", error);
}

std::u16string Substring(const std::u16string& text, GxS64 start, bool toEnd, GxS64 length) {
    // A start below zero or past the end gives an empty string. A length past the end, or toEnd,
    // takes the rest. "abcdef" from 2 with length 10 gives "cdef"; from 6 it gives "".
    if (start < 0 || start > static_cast<GxS64>(text.size()))
        return u"";
    const GxS64 rest = static_cast<GxS64>(text.size()) - start;
    if (toEnd || length > rest)
        length = rest;
    if (length <= 0)
        return u"";
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

GxS64 FindText(const std::u16string& text, const std::u16string& part, GxS64 start) {
    // The start may equal the length, where an empty part is found at the end. A start out of
    // range gives -1, the same as a miss.
    if (start < 0 || start > static_cast<GxS64>(text.size()))
        return -1;
    const size_t at = text.find(part, static_cast<size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<GxS64>(at);
}

// Jumps and calls (64 to 67) with the argument "_".
bool JumpOrCall(GxRillWorker& worker, GxRillEvalWorker* view, GxRillEvalFrame* frame,
                std::u16string_view name, bool call, const std::u16string& label,
                const V& argument) {
    // Only calls grow the stack, so only they are checked against the depth limit; reaching the
    // limit stops the engine with an error.
    if (call && worker.IsCallDepthReached()) {
        worker.ReportError(name, gx::GetRillFrameEntity(view, frame),
                           u"呼び出しの深さが上限 %d に達したので停止します",
                           static_cast<GxS32>(GxRillWorker::kMaxExecStackDepth));
        worker.GetEngine()->SetErrorStop(true);
        return false;
    }
    // The target receives the extra argument under the name "_".
    const GxRillArgument underscore{u"_", argument};
    const bool ok = call ? worker.Call(label, &underscore) : worker.Jump(label, &underscore);
    if (!ok) {
        worker.ReportError(name, gx::GetRillFrameEntity(view, frame),
                           u"飛び先のラベルが見つかりません[%s]", label);
        worker.GetEngine()->SetErrorStop(true);
    }
    return ok;
}

}  // namespace

bool GxRillBuiltinDefault::Call(std::u16string_view name, GxS32 index, GxRillVariable& arguments,
                                GxRillEvalWorker* view, GxRillEvalFrame* frame, V& result) {
    GxRillArgs args(arguments);
    GxRillWorker* worker = gx::GetRillWorker(view);
    switch (index) {
        case 1:
            result = V::MakeInt(args.Int(0));
            return true;
        case 2:
            result = V::MakeFloat(args.Num(0));
            return true;
        case 3:
            result = V::MakeStr(args.Str(0));
            return true;
        case 4:
            result = V::MakeInt(args[0].IsArray() ? 1 : 0);
            return true;
        case 5:
            result =
                V::MakeInt(args[0].IsArray() ? static_cast<GxS64>(args[0].GetArray().size()) : 0);
            return true;
        case 6:
            if (!worker)
                return false;
            // Passing the text as an argument keeps any % in it from being read as a format.
            worker->GetEngine()->Print(u"%s", args.Str(0));
            return true;
        case 7:
            gx::LogDebug(u"%s\n", args.Str(0));
            return true;
        case 8:
            gx::LogError(u"%s\n", args.Str(0));
            return true;
        case 9:
            result = V::MakeInt(gx::FileExists(args.Str(0)));
            return true;
        case 10: {
            // The file layer answers loose files first, then the open archives.
            const std::u16string path = args.Str(0);
            // A missing file gives 0, the same as an empty one.
            result = V::MakeInt(gx::FileExists(path) == 0 ? 0 : GxS64(gx::GetFileSizeByName(path)));
            return true;
        }
        case 11:
            result = V::MakeInt(static_cast<GxS64>(args.Str(0).size()));
            return true;
        case 12:
            result = V::MakeStr(Substring(args.Str(0), args.Int(1), args[2].IsNull(), args.Int(2)));
            return true;
        case 13:
            result = V::MakeStr(gx::ToLowerAscii(args.Str(0)));
            return true;
        case 14:
            result = V::MakeStr(gx::ToUpperAscii(args.Str(0)));
            return true;
        case 15:
            result = V::MakeInt(FindText(args.Str(0), args.Str(1), args.Int(2)));
            return true;
        case 16:
            if (!worker)
                return false;
            result = V::MakeInt(
                worker->GetEngine()->LabelExists(args.Str(0), gx::ToLowerAscii(args.Str(1))) ? 1
                                                                                             : 0);
            return true;
        case 17:
            if (!worker)
                return false;
            WriteVariableDump(args.Str(0), *worker);
            return true;
        case 20:
            result = V::MakeInt(DefaultLocaleId());
            return true;
        case 21:
            result = V::MakeStr(gx::Utf8ToUtf16(gx::GetLocalTimeZone().name));
            return true;
        case 22:
            result = V::MakeInt(gx::GetLocalTimeZone().biasMinutes);
            return true;
        case 23:
            result = V::MakeInt(gx::GetUnixTime());
            return true;
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
        case 31:
            result = V::MakeInt(LocalTimeField(args.Int(0), index));
            return true;
        case 32:
            result = V::MakeStr(gx::GetInstallFolder());
            return true;
        case 64:
        case 66:
            if (!worker)
                return false;
            return JumpOrCall(*worker, view, frame, name, index == 66, args.Str(0), args[1]);
        case 65:
        case 67: {
            if (!worker)
                return false;
            // The first argument picks the label: nonzero takes the second argument, zero the
            // third. An empty chosen label does nothing and succeeds.
            const std::u16string label = args.Int(0) != 0 ? args.Str(1) : args.Str(2);
            if (label.empty())
                return true;
            return JumpOrCall(*worker, view, frame, name, index == 67, label, args[3]);
        }
        case 68:
        case 69:
            if (!worker)
                return false;
            // Index 68 always returns with its argument; 69 returns with its second argument only
            // when the first is nonzero.
            if (index == 68) {
                worker->Return(&args[0]);
            } else if (args.Int(0) != 0) {
                worker->Return(&args[1]);
            }
            return true;
        case 70:
            if (!worker)
                return false;
            worker->Stop(&args[0]);
            return true;
        case 71:
            if (!worker)
                return false;
            result = worker->GetResult();
            return true;
        case 100: {
            const GxS64 v = args.Int(0);
            result = V::MakeInt(v > 0 ? 1 : (v < 0 ? -1 : 0));
            return true;
        }
        case 101: {
            const GxS64 v = args.Int(0);
            // The negation is done in unsigned arithmetic to avoid signed overflow; the most
            // negative value comes back unchanged.
            result = V::MakeInt(v < 0 ? static_cast<GxS64>(GxU64(0) - GxU64(v)) : v);
            return true;
        }
        case 102: {
            const double v = args.Num(0);
            // A NaN fails both comparisons and gives 0.0.
            result = V::MakeFloat(v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0));
            return true;
        }
        case 103:
            result = V::MakeFloat(std::fabs(args.Num(0)));
            return true;
        case 104:
            // These follow the C library: a domain error, such as fmod by zero or the square root
            // of a negative, gives NaN rather than failing the call.
            result = V::MakeFloat(std::fmod(args.Num(0), args.Num(1)));
            return true;
        case 105:
            result = V::MakeFloat(std::pow(args.Num(0), args.Num(1)));
            return true;
        case 106:
            result = V::MakeFloat(std::sqrt(args.Num(0)));
            return true;
        case 107:
            result = V::MakeFloat(std::exp(args.Num(0)));
            return true;
        case 108:
            result = V::MakeFloat(std::log(args.Num(0)));
            return true;
        default:
            return false;
    }
}
