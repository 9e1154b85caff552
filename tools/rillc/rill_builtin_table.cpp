/*
 * Builds, once, the table that maps each built-in name to the index it dispatches on, and answers
 * whether an index belongs to a general built-in. The fixed general entries come first, then the
 * game's ranges in the order the game supplies them, then the two block closers. The compiler
 * seeds both its model and each script's lexer names from this table.
 */
#include "rill_builtin_table.h"

#include <initializer_list>

#include "script/gx_rill_builtin_names.h"

namespace {

// Numbers the names one after another from `first`: with first = F, {a, b, c} get F, F+1 and F+2.
void AddRange(std::vector<RillBuiltinName>& out, GxS32 first,
              std::initializer_list<std::u16string_view> names) {
    for (std::u16string_view name : names)
        out.push_back({name, first++});
}

std::vector<RillBuiltinName> BuildTable() {
    std::vector<RillBuiltinName> out = {
        {u"int", 1},        {u"float", 2},      {u"str", 3},      {u"isarray", 4},
        {u"arraysize", 5},  {u"print", 6},      {u"debuglog", 7}, {u"errorlog", 8},
        {u"fileexists", 9}, {u"filesize", 10},  {u"strlen", 11},  {u"substr", 12},
        {u"tolower", 13},   {u"toupper", 14},   {u"strfind", 15}, {u"labelexists", 16},
        {u"vardump", 17},   {u"getlocale", 20}, {u"tzname", 21},  {u"tzbias", 22},
        {u"time", 23},      {u"year", 24},      {u"month", 25},   {u"day", 26},
        {u"hour", 27},      {u"minute", 28},    {u"second", 29},  {u"weekday", 30},
        {u"yearday", 31},   {u"getcurdir", 32}, {u"jump", 64},    {u"jumpif", 65},
        {u"call", 66},      {u"callif", 67},    {u"return", 68},  {u"returnif", 69},
        {u"stop", 70},      {u"result", 71},    {u"sign", 100},   {u"abs", 101},
        {u"fsign", 102},    {u"fabs", 103},     {u"fmod", 104},   {u"pow", 105},
        {u"sqrt", 106},     {u"exp", 107},      {u"log", 108},
    };
    // Each game range adds its names after all of the general entries.
    for (const GxRillGameBuiltinRange& range : gx::GetRillGameBuiltinRanges())
        AddRange(out, range.first, range.names);
    // The block closers take index 0. Statement rejects a built-in with index 0 as a closer
    // outside its block.
    out.push_back({u"endstand", 0});
    out.push_back({u"endtext", 0});
    return out;
}

}  // namespace

const std::vector<RillBuiltinName>& gx::GetRillBuiltinNames() {
    // Built on the first call and shared after that. A function-local static is initialised only
    // once, even when threads race on that first call.
    static const std::vector<RillBuiltinName> table = BuildTable();
    return table;
}

bool gx::IsRillGeneralBuiltinIndex(GxS32 index) {
    // The range test runs first and is cheap. The scan then rejects gaps such as 18, 19 or 33 to
    // 63, which lie in the range but have no entry in the table.
    if (index < 1 || index > 299)
        return false;
    for (const RillBuiltinName& entry : GetRillBuiltinNames()) {
        if (entry.index == index)
            return true;
    }
    return false;
}
