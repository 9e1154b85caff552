/*
 * Turns scenario command arguments into values. Optional integers fall back to a default, a colour
 * gets an opaque alpha, a hold pair is read, levels are clamped, and stand positions are placed on
 * a fixed 1024 × 768 screen.
 */
#include "adv/gx_cmd_args.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kScreenWidth = 1024;
constexpr double kScreenHeight = 768;

bool IsNumber(const GxRillVariable& value) {
    return value.GetType() == GxRillVariable::TYPE_INT ||
           value.GetType() == GxRillVariable::TYPE_FLOAT;
}

// Matches only a string of exactly that one character, so "l" or "Left" falls through to the
// caller's default.
bool IsLetter(const GxRillVariable& value, char16_t letter) {
    return value.GetType() == GxRillVariable::TYPE_STR &&
           value.GetString() == std::u16string(1, letter);
}

}  // namespace

GxS32 gx::CommandIntOr(GxRillArgs& args, int i, GxS32 fallback) {
    return args.Present(i) ? args.Int32(i) : fallback;
}

GxS64 gx::CommandLongOr(GxRillArgs& args, int i, GxS64 fallback) {
    return args.Present(i) ? args.Int(i) : fallback;
}

GxFColor gx::CommandColor(GxRillArgs& args, int i) {
    if (!args.Present(i))
        return GxFColor{};
    // The argument's low 32 bits take an alpha of 0xFF, and each channel is scaled by 1/255:
    // 0x336699 gives 0.2, 0.4 and 0.6.
    const GxU32 argb = 0xFF000000u | static_cast<GxU32>(args.Int(i));
    return GxFColor{static_cast<GxF32>((argb >> 16) & 0xFF) / 255.0f,
                    static_cast<GxF32>((argb >> 8) & 0xFF) / 255.0f,
                    static_cast<GxF32>(argb & 0xFF) / 255.0f, 1.0f};
}

GxCommandHold gx::ReadCommandHold(GxRillArgs& args, int i) {
    GxCommandHold hold;
    hold.hideWindow = args.Present(i) && args.Int(i) != 0;
    // A given mask is made odd by | 1, so 4 becomes 5 and 0 becomes 1; an absent mask is 15.
    hold.mask = args.Present(i + 1) ? static_cast<GxS32>(args.Int(i + 1) | 1) : 15;
    return hold;
}

GxS32 gx::ClampCommandLevel(GxS64 level) {
    // Clamping happens in 64 bits before narrowing, so 5000000000 becomes 100 rather than a
    // wrapped value.
    return static_cast<GxS32>(std::clamp<GxS64>(level, 0, 100));
}

double gx::PlaceStandX(const GxRillVariable& argument, double fallback, double width) {
    if (IsNumber(argument))
        return argument.GetDouble();
    if (IsLetter(argument, u'L'))
        return 0;
    // Only the screen's spare width is truncated, and the halving can leave a fraction: width 300
    // gives 362, width 301 gives 361.5, and width 300.5 gives trunc(723.5) * 0.5 = 361.5.
    if (IsLetter(argument, u'M'))
        return std::trunc(kScreenWidth - width) * 0.5;
    if (IsLetter(argument, u'R'))
        return std::trunc(kScreenWidth - width);
    return fallback;
}

double gx::PlaceStandY(const GxRillVariable& argument, double height) {
    if (IsNumber(argument))
        return argument.GetDouble();
    if (IsLetter(argument, u'T'))
        return 0;
    if (IsLetter(argument, u'M'))
        return std::trunc(kScreenHeight - height) * 0.5;
    if (IsLetter(argument, u'B'))
        return std::trunc(kScreenHeight - height);
    // The default is not truncated, unlike "B", so a fractional height gives a fractional
    // position.
    return kScreenHeight - height;
}
