/*
 * Routes a built-in call by its index. Indices 6 and 7 run through the default dispatcher only in
 * debug mode, and the rest of 1–299 always do. Higher indices are accepted only when the name
 * belongs to the game range that holds the index. Within the game ranges, rand and
 * getdebugmodeflag are answered here, host queries go through CallQuery, and every remaining name
 * falls through to CallCommand.
 */
#include "script/gx_rill_builtin_ex.h"

#include <algorithm>

#include "base/gx_log.h"
#include "script/gx_rill_builtin_args.h"
#include "script/gx_rill_builtin_names.h"
#include "script/gx_rill_random.h"
#include "script/gx_rill_worker.h"

namespace {

using V = GxRillVariable;

}  // namespace

// The table's ranges do not overlap, so the first range that contains the index is the only
// candidate. For example, index 1405 lies in 1400–1499, so "mv.wa" matches there but "bg" does
// not.
bool gx::IsRillGameBuiltinOfRange(std::u16string_view name, GxS32 index) {
    for (const GxRillGameBuiltinRange& range : GetRillGameBuiltinRanges()) {
        if (index >= range.first && index <= range.last)
            return std::find(range.names.begin(), range.names.end(), name) != range.names.end();
    }
    // Negative indices, indices below 300 and indices in a gap such as 1600–1999 match no range.
    return false;
}

bool GxRillBuiltinEx::Call(std::u16string_view name, GxS32 index, GxRillVariable& arguments,
                           GxRillEvalWorker* worker, GxRillEvalFrame* frame, V& result) {
    if (index == 6 || index == 7) {
        // With debug mode off the call succeeds and leaves the result Null, so the script goes on
        // without output.
        if (!m_DebugMode)
            return true;
        return m_Default.Call(name, index, arguments, worker, frame, result);
    }
    // This check comes after the 6/7 test so that the debug gate cannot be skipped.
    if (index >= 1 && index <= 299)
        return m_Default.Call(name, index, arguments, worker, frame, result);
    // A name used with an index outside its own range is refused, and the evaluator then stops
    // with an error.
    if (!gx::IsRillGameBuiltinOfRange(name, index))
        return false;
    if (name == u"rand") {
        GxRillArgs args(arguments);
        result = V::MakeInt(gx::GetRillRandom().Draw(args.Int(0), args.Int(1)));
        return true;
    }
    if (name == u"getdebugmodeflag") {
        result = V::MakeInt(m_DebugMode ? 1 : 0);
        return true;
    }
    // Without a host, the query names are passed on to CallCommand like any scenario command.
    if (m_pHost && CallQuery(name, arguments, worker, frame, result))
        return true;
    // With a host, CallQuery returns false for getpassedlabel only after it has reported the
    // missing label, so the name must not go on to CallCommand.
    if (m_pHost && name == u"getpassedlabel")
        return false;  // reported by the query
    return CallCommand(name, index, arguments, worker, frame, result);
}

// The queries that the host answers; false for other names (and a failed query).
bool GxRillBuiltinEx::CallQuery(std::u16string_view name, GxRillVariable& arguments,
                                GxRillEvalWorker* worker, GxRillEvalFrame* frame, V& result) {
    GxRillArgs args(arguments);
    GxRillGameHost& host = *m_pHost;
    if (name == u"getsavedir" || name == u"getcurseqname" || name == u"getprevseqname" ||
        name == u"getgamedatatitle") {
        // name[3] is 'p' for the getprev… names and 'c' for the getcur… names, which selects the
        // previous or the current sequence.
        result = V::MakeStr(name == u"getsavedir"         ? host.GetSaveDir()
                            : name == u"getgamedatatitle" ? host.GetGameDataTitle()
                                                          : host.GetSequenceName(name[3] == u'p'));
        return true;
    }
    if (name.starts_with(u"getcurseqparam") || name.starts_with(u"getprevseqparam")) {
        // The last character chooses parameter 1 for the …param1 names and parameter 0 for the
        // …param0 names.
        result = V::MakeInt(host.GetSequenceParam(name[3] == u'p', name.back() == u'1' ? 1 : 0));
        return true;
    }
    if (name == u"getlastselect") {
        result = V::MakeInt(host.GetLastSelect());
    } else if (name == u"getdialogresult") {
        result = V::MakeInt(host.GetLastDialogResult());
    } else if (name == u"setgamedatatitle") {
        host.SetGameDataTitle(args.Str(0));
    } else if (name == u"getreplaymode") {
        result = V::MakeInt(host.IsReplayMode() ? 1 : 0);
    } else if (name == u"getpassedlabel") {
        if (!args.Present(0)) {
            if (GxRillWorker* rillWorker = gx::GetRillWorker(worker)) {
                rillWorker->ReportError(name, gx::GetRillFrameEntity(worker, frame),
                                        u"ラベル名を指定してください");
            }
            return false;
        }
        result = V::MakeInt(host.IsPassedReplayLabel(args.Str(0)) ? 1 : 0);
    } else if (name == u"setnameidentifymode") {
        host.SetNameIdentifyMode(args.Int32(0));
    } else if (name == u"jumptotitle") {
        // A failed jump is only logged, and the call still returns true.
        if (!host.JumpToTitle())
            gx::LogError(u"遷移先のシーケンスが見つかりません(%s)\n", u"SeqTitle");
    } else if (name == u"setextraoption" || name == u"getextraoption") {
        // The option number is masked to 0–31 so the shift stays within 32 bits. For example, 33
        // selects bit 1 (value 2), and -1 becomes 31.
        const GxU32 bit = GxU32(1) << (static_cast<GxU64>(args.Int(0)) & 31);
        if (name == u"getextraoption") {
            result = V::MakeInt((host.GetExtraOption() & bit) ? 1 : 0);
        } else {
            const GxU32 bits = host.GetExtraOption();
            // A nonzero second argument sets the bit and zero clears it; all other option bits are
            // kept.
            host.SetExtraOption(args.Int(1) != 0 ? (bits | bit) : (bits & ~bit));
        }
    } else {
        // An unknown name returns false so that Call tries CallCommand.
        return false;
    }
    return true;
}
