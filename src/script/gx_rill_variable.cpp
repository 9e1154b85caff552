/*
 * Implements a script value that can be null, integer, float, string, reference name, opcode or
 * array, together with conversions between these kinds, the arithmetic and comparison operators,
 * and serialization. Conversions never fail: numbers saturate or truncate, and strings are read by
 * parsing their leading numeric text. Write and ReadNested carry a float through the same 64-bit
 * integer field as an integer. Array length is bounded by kMaxArraySize and array nesting by
 * kMaxNesting, both when building values and when reading them. The operators are static and
 * return new values instead of changing their operands.
 */
#include "script/gx_rill_variable.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "base/gx_string.h"

namespace gx {

// NaN gives 0, and values at or beyond ±2^63 clamp to the limits. Anything else truncates toward
// zero (-2.9 gives -2), so the cast only runs where its result is defined.
GxS64 DoubleToInt64(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<GxS64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<GxS64>::min();
    return static_cast<GxS64>(value);
}

// The bounds are asymmetric so that every double that truncates into range is still cast. For
// example, -2147483648.5 passes both checks and truncates to INT32_MIN.
GxS32 DoubleToInt32(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return std::numeric_limits<GxS32>::max();
    if (value <= -2147483649.0)
        return std::numeric_limits<GxS32>::min();
    return static_cast<GxS32>(value);
}

namespace {
bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}
}  // namespace

// Skips leading white space, takes one optional sign, then reads decimal digits up to the first
// non-digit; text with no digits gives 0. The limit is 2^63 for a negative number, so
// "-9223372036854775808" parses exactly instead of saturating.
GxS64 ParseInt64Prefix(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    const GxU64 limit = negative ? GxU64(1) << 63 : (GxU64(1) << 63) - 1;
    GxU64 value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        GxU64 digit = text[i] - u'0';
        // This test holds exactly when value*10+digit would pass the limit, and it is computed
        // without overflow. For example, with "9223372036854775808" the last step has value
        // 922337203685477580 against (limit-8)/10 = 922337203685477579, so the result saturates to
        // INT64_MAX. Once saturated, the value stays at the limit for any further digits.
        if (value > (limit - digit) / 10) {
            saturated = true;
            value = limit;
        } else if (!saturated) {
            value = value * 10 + digit;
        }
    }
    // The negation is done in unsigned arithmetic so that 2^63 maps to INT64_MIN without signed
    // overflow.
    return negative ? static_cast<GxS64>(GxU64(0) - value) : static_cast<GxS64>(value);
}

// Clamps the 64-bit result, so "3000000000" gives INT32_MAX.
GxS32 ParseInt32Prefix(std::u16string_view text) {
    GxS64 value = ParseInt64Prefix(text);
    if (value > std::numeric_limits<GxS32>::max())
        return std::numeric_limits<GxS32>::max();
    if (value < std::numeric_limits<GxS32>::min())
        return std::numeric_limits<GxS32>::min();
    return static_cast<GxS32>(value);
}

double ParseDoublePrefix(std::u16string_view text) {
    // Decimal text only: white space, a sign, digits with one optional point and
    // an optional exponent. Hexadecimal, "inf" and "nan" are not numbers here.
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    // Collects an ASCII copy of the accepted text for from_chars, which only takes char ranges. A
    // plus sign is dropped because from_chars does not accept it.
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number.push_back('-');
        ++i;
    }
    auto isDigit = [&](size_t at) {
        return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
    };
    size_t digits = 0;
    long long magnitude = 0;  // decimal exponent of the leading digit, roughly
    bool seenNonZero = false;
    // Each integer digit from the first nonzero one raises magnitude by one, so "00123.4" gives 3.
    for (; isDigit(i); ++i, ++digits) {
        number.push_back(static_cast<char>(text[i]));
        seenNonZero = seenNonZero || text[i] != u'0';
        if (seenNonZero)
            ++magnitude;
    }
    if (i < text.size() && text[i] == u'.') {
        number.push_back('.');
        for (++i; isDigit(i); ++i, ++digits) {
            number.push_back(static_cast<char>(text[i]));
            // Each leading zero after the point, before any nonzero digit, lowers magnitude. For
            // example, "0.001" gives -2.
            if (!seenNonZero && text[i] == u'0')
                --magnitude;
            seenNonZero = seenNonZero || text[i] != u'0';
        }
    }
    // With no digits, or only zeros, the result is 0 before any exponent is looked at. This also
    // turns "-0.0" into +0.
    if (digits == 0 || !seenNonZero)
        return 0;
    // An 'e' that is not followed by digits (after an optional sign) is not consumed, so "1e"
    // reads as 1.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        size_t at = i + 1;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
            negativeExponent = text[at++] == u'-';
        if (isDigit(at)) {
            long long exponent = 0;
            for (; isDigit(at); ++at)
                exponent = std::min(exponent * 10 + (text[at] - u'0'), 100000LL);
            number += 'e';
            number += negativeExponent ? "-" : "";
            number += std::to_string(exponent);
            magnitude += negativeExponent ? -exponent : exponent;
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // If from_chars reports the value as out of range, the sign of magnitude picks the result. For
    // example, "1e400" gives magnitude 401 and returns HUGE_VAL, while "1e-400" gives -399 and
    // returns 0, with the sign kept in both cases.
    if (error == std::errc::result_out_of_range) {
        const bool negative = number.front() == '-';
        const double limit = magnitude > 0 ? HUGE_VAL : 0.0;
        return negative ? -limit : limit;
    }
    return error == std::errc() ? value : 0;
}

}  // namespace gx

GxRillVariable GxRillVariable::MakeInt(GxS64 value) {
    GxRillVariable v;
    v.SetInt(value);
    return v;
}

GxRillVariable GxRillVariable::MakeFloat(double value) {
    GxRillVariable v;
    v.SetFloat(value);
    return v;
}

GxRillVariable GxRillVariable::MakeStr(std::u16string_view text) {
    GxRillVariable v;
    v.SetStr(text);
    return v;
}

// There is no setter for opcodes, so the fields are set directly on a fresh null value.
GxRillVariable GxRillVariable::MakeOpcode(GxS64 code) {
    GxRillVariable v;
    v.m_Type = TYPE_OPCODE;
    v.m_Int = code;
    return v;
}

// A negative size gives an empty array, and a size above kMaxArraySize is clamped to it.
GxRillVariable GxRillVariable::MakeArray(GxS32 size) {
    GxRillVariable v;
    v.m_Type = TYPE_ARRAY;
    v.m_Array.resize(std::clamp(size, 0, kMaxArraySize));
    return v;
}

// Resets every member, so each setter starts from a blank value and a former array or string does
// not linger next to the new kind.
void GxRillVariable::Clear() {
    m_Type = TYPE_NULL;
    m_Int = 0;
    m_Str.clear();
    m_Array.clear();
}

void GxRillVariable::SetInt(GxS64 value) {
    Clear();
    m_Type = TYPE_INT;
    m_Int = value;
}

void GxRillVariable::SetFloat(double value) {
    Clear();
    m_Type = TYPE_FLOAT;
    m_Float = value;
}

void GxRillVariable::SetStr(std::u16string_view text) {
    std::u16string copy(text);  // `text` may point into this value
    Clear();
    m_Type = TYPE_STR;
    m_Str = std::move(copy);
}

// A string gives its leading integer ("12abc" gives 12, "abc" gives 0), and an array gives its
// element count. Null, reference and opcode values give 0.
GxS64 GxRillVariable::GetInt64() const {
    switch (m_Type) {
        case TYPE_INT:
            return m_Int;
        case TYPE_FLOAT:
            return gx::DoubleToInt64(m_Float);
        case TYPE_STR:
            return gx::ParseInt64Prefix(m_Str);
        case TYPE_ARRAY:
            return static_cast<GxS64>(m_Array.size());
        default:
            return 0;
    }
}

// An integer keeps only its low 32 bits, so 4294967297 gives 1. Strings instead saturate through
// ParseInt32Prefix.
GxS32 GxRillVariable::GetInt32() const {
    switch (m_Type) {
        case TYPE_INT:
            return static_cast<GxS32>(static_cast<GxU32>(m_Int));
        case TYPE_FLOAT:
            return gx::DoubleToInt32(m_Float);
        case TYPE_STR:
            return gx::ParseInt32Prefix(m_Str);
        case TYPE_ARRAY:
            return static_cast<GxS32>(m_Array.size());
        default:
            return 0;
    }
}

// Strings go through ParseDoublePrefix, so "1e400" gives HUGE_VAL and "0x10" gives 0.
double GxRillVariable::GetDouble() const {
    switch (m_Type) {
        case TYPE_INT:
            return static_cast<double>(m_Int);
        case TYPE_FLOAT:
            return m_Float;
        case TYPE_STR:
            return gx::ParseDoublePrefix(m_Str);
        case TYPE_ARRAY:
            return static_cast<double>(m_Array.size());
        default:
            return 0;
    }
}

// Floats are always printed with %f, so 1.5 becomes "1.500000". The largest double prints as 309
// integer digits plus a sign, a point and six decimals, which fits in the 400-byte buffer. A
// reference value returns its stored name, an array its count as text, and every other type an
// empty string.
std::u16string GxRillVariable::GetString() const {
    switch (m_Type) {
        case TYPE_INT:
            return gx::ToU16(m_Int);
        case TYPE_FLOAT: {
            char buffer[400];
            std::snprintf(buffer, sizeof buffer, "%f", m_Float);
            return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
        }
        case TYPE_STR:
        case TYPE_REFVAR:
            return m_Str;
        case TYPE_ARRAY:
            return gx::ToU16(static_cast<long long>(m_Array.size()));
        default:
            return {};
    }
}

// Only grows the array, never shrinks it, and never checks or changes m_Type. An index outside [0,
// kMaxArraySize) returns false and leaves the array unchanged.
bool GxRillVariable::GrowArray(GxS32 index) {
    if (index < 0 || index >= kMaxArraySize)
        return false;
    if (m_Array.size() < static_cast<size_t>(index) + 1)
        m_Array.resize(index + 1);
    return true;
}

// Walks the nested arrays with an explicit stack instead of recursion, so very deep input cannot
// exhaust the call stack. A non-array gives 0, a flat array 1, and an array holding an array 2.
// The walk stops as soon as the depth passes kMaxNesting, so callers should only compare the
// result against that limit.
int GxRillVariable::GetArrayNesting() const {
    if (!IsArray())
        return 0;
    int deepest = 0;
    std::vector<std::pair<const GxRillVariable*, int>> pending{{this, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        if (deepest > kMaxNesting)
            break;
        for (const GxRillVariable& element : value->m_Array) {
            if (element.IsArray())
                pending.emplace_back(&element, depth + 1);
        }
    }
    return deepest;
}

// A value whose nesting is already kMaxNesting or more is refused, which keeps the new element
// plus this level within the limit. A target that is not an array is first cleared into an empty
// array, so its old value is lost. Any gap left by growing the array is filled with default
// elements.
bool GxRillVariable::SetElement(GxS32 index, const GxRillVariable& value) {
    if (index < 0 || index >= kMaxArraySize || value.GetArrayNesting() >= kMaxNesting)
        return false;
    GxRillVariable copy(value);  // `value` may be an element of this array
    if (m_Type != TYPE_ARRAY) {
        Clear();
        m_Type = TYPE_ARRAY;
    }
    GrowArray(index);
    m_Array[index] = std::move(copy);
    return true;
}

// A value nested too deeply is replaced in the stream by a default value, so a reader still finds
// exactly one value here; false is returned in that case.
bool GxRillVariable::Write(GxContentWriterBase& writer) const {
    if (GetArrayNesting() > kMaxNesting) {
        GxRillVariable().WriteChecked(writer);
        return false;
    }
    WriteChecked(writer);
    return writer.GetErrorCount() == 0;
}

// Recurses into arrays without checking depth; Write does that check before calling. The per-type
// field layout must match ReadNested. Unknown types write only the type number.
void GxRillVariable::WriteChecked(GxContentWriterBase& writer) const {
    writer.WriteValue("m_ValueType", m_Type);
    switch (m_Type) {
        case TYPE_INT:
        case TYPE_FLOAT:
            writer.WriteValue("m_IntOfFloat", m_Int);
            break;
        case TYPE_STR:
        case TYPE_REFVAR:
            writer.WriteValue("m_Str", m_Str);
            break;
        case TYPE_ARRAY:
            writer.WriteValue("m_ArraySize", static_cast<GxS32>(m_Array.size()));
            for (const GxRillVariable& element : m_Array)
                element.WriteChecked(writer);
            break;
        case TYPE_OPCODE:
            writer.WriteValue("m_Int", m_Int);
            break;
        default:
            break;
    }
}

bool GxRillVariable::Read(GxContentReaderBase& reader) {
    // Reading starts at depth 0. A top-level array therefore counts as the first of at most
    // kMaxNesting nested levels.
    return ReadNested(reader, 0);
}

// Nesting is limited so that a damaged or hostile file cannot exhaust the stack.
bool GxRillVariable::ReadNested(GxContentReaderBase& reader, int depth) {
    // Clearing first means an early return leaves a null value, not a mix of old and new fields.
    Clear();
    GxU32 type = reader.ReadU32("m_ValueType");
    if (reader.GetErrorCount() != 0)
        return false;
    // Any type number is accepted. An unknown one keeps its number and has no payload, which
    // matches what WriteChecked writes for it.
    m_Type = type;
    switch (type) {
        case TYPE_INT:
        case TYPE_FLOAT:
            m_Int = reader.ReadS64("m_IntOfFloat");
            break;
        case TYPE_STR:
        case TYPE_REFVAR:
            m_Str = reader.ReadWString("m_Str");
            break;
        case TYPE_OPCODE:
            m_Int = reader.ReadS64("m_Int");
            break;
        case TYPE_ARRAY: {
            GxS32 size = reader.ReadS32("m_ArraySize");
            // The count and the depth are both checked before any element is read. Arrays are
            // refused at depth kMaxNesting, so a value that is read never has a GetArrayNesting
            // above kMaxNesting, and Write accepts it again.
            if (reader.GetErrorCount() != 0 || size < 0 || size > kMaxArraySize ||
                depth >= kMaxNesting) {
                Clear();
                return false;
            }
            for (GxS32 i = 0; i < size; ++i) {
                GxRillVariable element;
                // If any element fails, the whole array is discarded, so a partly read array is
                // never kept.
                if (!element.ReadNested(reader, depth + 1)) {
                    Clear();
                    return false;
                }
                m_Array.push_back(std::move(element));
            }
            break;
        }
        default:
            break;
    }
    return reader.GetErrorCount() == 0;
}

// ---- operators ----

namespace {

using V = GxRillVariable;

// When either operand is a float, the operator works in double, so int plus float gives a float.
bool EitherFloat(const V& l, const V& r) {
    return l.GetType() == V::TYPE_FLOAT || r.GetType() == V::TYPE_FLOAT;
}

// The arithmetic is done in GxU64 and then converted here, so overflow wraps modulo 2^64 instead
// of being undefined; INT64_MAX + 1 gives INT64_MIN.
GxS64 Wrap(GxU64 value) {
    return static_cast<GxS64>(value);
}

// The tolerance is an absolute DBL_EPSILON, not a relative one. For values well above 1 this
// amounts to exact equality.
bool NearlyEqual(double a, double b) {
    return std::fabs(a - b) <= DBL_EPSILON;
}

// Null against null compares 0 with 0, and null against a number acts as a zero of that number's
// kind. Two integers compare exactly, and any other numeric pair compares as doubles. Two strings
// compare by code unit. Every other mix compares the GetString texts, so Less(10, "9") is true
// because "10" sorts before "9".
template <class Op>
bool Compare(const V& l, const V& r, Op op) {
    const auto lt = l.GetType(), rt = r.GetType();
    const bool lNum = lt == V::TYPE_INT || lt == V::TYPE_FLOAT;
    const bool rNum = rt == V::TYPE_INT || rt == V::TYPE_FLOAT;
    if (lt == V::TYPE_NULL && rt == V::TYPE_NULL)
        return op(GxS64(0), GxS64(0));
    if (lt == V::TYPE_NULL && rNum) {
        return rt == V::TYPE_INT ? op(GxS64(0), r.GetRawInt()) : op(0.0, r.GetRawFloat());
    }
    if (rt == V::TYPE_NULL && lNum) {
        return lt == V::TYPE_INT ? op(l.GetRawInt(), GxS64(0)) : op(l.GetRawFloat(), 0.0);
    }
    if (lt == V::TYPE_INT && rt == V::TYPE_INT)
        return op(l.GetRawInt(), r.GetRawInt());
    if (lNum && rNum)
        return op(l.GetDouble(), r.GetDouble());
    if (lt == V::TYPE_STR && rt == V::TYPE_STR)
        return op(l.GetStr(), r.GetStr());
    return op(l.GetString(), r.GetString());
}

}  // namespace

// Non-float operands of any kind are read through GetInt64, so "3" + 4 gives 7 and an array adds
// its count.
V V::Add(const V& l, const V& r) {
    if (EitherFloat(l, r))
        return MakeFloat(l.GetDouble() + r.GetDouble());
    return MakeInt(Wrap(GxU64(l.GetInt64()) + GxU64(r.GetInt64())));
}

V V::Sub(const V& l, const V& r) {
    if (EitherFloat(l, r))
        return MakeFloat(l.GetDouble() - r.GetDouble());
    return MakeInt(Wrap(GxU64(l.GetInt64()) - GxU64(r.GetInt64())));
}

V V::Mul(const V& l, const V& r) {
    if (EitherFloat(l, r))
        return MakeFloat(l.GetDouble() * r.GetDouble());
    return MakeInt(Wrap(GxU64(l.GetInt64()) * GxU64(r.GetInt64())));
}

// A divisor within DBL_EPSILON of zero gives a null value instead of infinity. Integer division
// truncates toward zero, and a divisor of -1 is handled apart because INT64_MIN / -1 overflows.
V V::Div(const V& l, const V& r) {
    if (EitherFloat(l, r)) {
        double divisor = r.GetDouble();
        if (std::fabs(divisor) <= DBL_EPSILON)
            return V();
        return MakeFloat(l.GetDouble() / divisor);
    }
    GxS64 divisor = r.GetInt64();
    if (divisor == 0)
        return V();
    GxS64 dividend = l.GetInt64();
    if (divisor == -1)
        return MakeInt(Wrap(GxU64(0) - GxU64(dividend)));  // INT64_MIN wraps
    return MakeInt(dividend / divisor);
}

// fmod and integer % both keep the dividend's sign, so -7 % 3 gives -1. A divisor of -1 returns 0
// directly because INT64_MIN % -1 overflows.
V V::Mod(const V& l, const V& r) {
    if (EitherFloat(l, r)) {
        double divisor = r.GetDouble();
        if (std::fabs(divisor) <= DBL_EPSILON)
            return V();
        return MakeFloat(std::fmod(l.GetDouble(), divisor));
    }
    GxS64 divisor = r.GetInt64();
    if (divisor == 0)
        return V();
    if (divisor == -1)
        return MakeInt(0);
    return MakeInt(l.GetInt64() % divisor);
}

// Both operands go through GetString, so 1 and 2.5 give "12.500000".
V V::Concat(const V& l, const V& r) {
    return MakeStr(l.GetString() + r.GetString());
}

V V::BitAnd(const V& l, const V& r) {
    return MakeInt(l.GetInt64() & r.GetInt64());
}
V V::BitOr(const V& l, const V& r) {
    return MakeInt(l.GetInt64() | r.GetInt64());
}
V V::BitXor(const V& l, const V& r) {
    return MakeInt(l.GetInt64() ^ r.GetInt64());
}

// Only the low 8 bits of the count are used, so 257 shifts by 1, -1 becomes 255, and any count
// from 64 to 255 gives 0.
V V::ShiftLeft(const V& l, const V& r) {
    GxU64 count = GxU64(r.GetInt64()) & 0xFF;
    return MakeInt(count >= 64 ? 0 : Wrap(GxU64(l.GetInt64()) << count));
}

// The shift runs on the unsigned value, so it fills with zeros: -8 shifted right by 1 gives a
// large positive number.
V V::ShiftRight(const V& l, const V& r) {
    GxU64 count = GxU64(r.GetInt64()) & 0xFF;
    return MakeInt(count >= 64 ? 0 : Wrap(GxU64(l.GetInt64()) >> count));
}

// A string is parsed and then negated. Arrays, null and every other type give 0, not the negated
// count.
V V::Negate(const V& v) {
    switch (v.m_Type) {
        case TYPE_INT:
        case TYPE_STR:
            return MakeInt(Wrap(GxU64(0) - GxU64(v.GetInt64())));
        case TYPE_FLOAT:
            return MakeFloat(-v.m_Float);
        default:
            return MakeInt(0);
    }
}

// A float is truncated before the complement. Any other type acts as ~0, which is -1.
V V::BitNot(const V& v) {
    switch (v.m_Type) {
        case TYPE_INT:
        case TYPE_FLOAT:
        case TYPE_STR:
            return MakeInt(~v.GetInt64());
        default:
            return MakeInt(-1);
    }
}

// A float is truncated first, so !0.5 gives 1. Any other type, even a non-empty array, also gives
// 1.
V V::LogicalNot(const V& v) {
    switch (v.m_Type) {
        case TYPE_INT:
        case TYPE_FLOAT:
        case TYPE_STR:
            return MakeInt(v.GetInt64() == 0 ? 1 : 0);
        default:
            return MakeInt(1);
    }
}

// Null equals null, integer 0, float exactly 0.0 and the empty string, and nothing else. Values of
// the same type compare exactly, while an integer and a float may differ by up to DBL_EPSILON.
// Other mixes compare their text, so 1 == "1" is true but 1.5 == "1.5" is false, because the float
// prints as "1.500000".
bool V::Equal(const V& l, const V& r) {
    if (l.m_Type == TYPE_NULL || r.m_Type == TYPE_NULL) {
        const V& other = l.m_Type == TYPE_NULL ? r : l;
        switch (other.m_Type) {
            case TYPE_NULL:
                return true;
            case TYPE_INT:
                return other.m_Int == 0;
            case TYPE_FLOAT:
                return other.m_Float == 0.0;
            case TYPE_STR:
                return other.m_Str.empty();
            default:
                return false;
        }
    }
    if (l.m_Type == TYPE_INT && r.m_Type == TYPE_INT)
        return l.m_Int == r.m_Int;
    if (l.m_Type == TYPE_FLOAT && r.m_Type == TYPE_FLOAT)
        return l.m_Float == r.m_Float;
    if (l.m_Type == TYPE_STR && r.m_Type == TYPE_STR)
        return l.m_Str == r.m_Str;
    if ((l.m_Type == TYPE_INT && r.m_Type == TYPE_FLOAT) ||
        (l.m_Type == TYPE_FLOAT && r.m_Type == TYPE_INT)) {
        return NearlyEqual(l.GetDouble(), r.GetDouble());
    }
    return l.GetString() == r.GetString();
}

// Ordering uses no tolerance, unlike Equal. For example, for the integer 1 and the float
// 1+DBL_EPSILON, Equal is true while GreaterEqual(1, x) is false.
bool V::Less(const V& l, const V& r) {
    return Compare(l, r, [](const auto& a, const auto& b) { return a < b; });
}
bool V::LessEqual(const V& l, const V& r) {
    return Compare(l, r, [](const auto& a, const auto& b) { return a <= b; });
}
bool V::Greater(const V& l, const V& r) {
    return Compare(l, r, [](const auto& a, const auto& b) { return a > b; });
}
bool V::GreaterEqual(const V& l, const V& r) {
    return Compare(l, r, [](const auto& a, const auto& b) { return a >= b; });
}

// Any type number not listed gives "Unknown".
std::u16string_view gx::GetRillVariableTypeName(GxU32 type) {
    switch (type) {
        case V::TYPE_INT:
            return u"Int";
        case V::TYPE_FLOAT:
            return u"Float";
        case V::TYPE_STR:
            return u"Str";
        case V::TYPE_ARRAY:
            return u"Array";
        case V::TYPE_REFVAR:
            return u"RefVar";
        case V::TYPE_OPCODE:
            return u"Opcode";
        case V::TYPE_NULL:
            return u"Null";
        default:
            return u"Unknown";
    }
}
