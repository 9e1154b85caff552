/*
 * Shared helpers for actor actions: easing curves that turn linear progress into eased progress, a
 * process-wide seeded random source for shakes, and a saturating float-to-int conversion. The
 * random source is one function-local static, so seeding it changes the sequence for every actor
 * that uses the default.
 */
#include "task/gx_task_actor_types.h"

#include <cmath>
#include <limits>

namespace {

// The classic linear congruential generator with 15-bit results, so shakes
// look the same for a given seed on every platform.
class GxLcgActorRandom : public GxActorRandomSource {
public:
    GxS32 NextRandom() override {
        // The GxU32 arithmetic wraps modulo 2^32. From the initial state 1, the first call returns
        // 41.
        m_State = m_State * 214013u + 2531011u;
        return static_cast<GxS32>((m_State >> 16) & 0x7fff);
    }
    void Seed(GxU32 seed) { m_State = seed; }

private:
    GxU32 m_State = 1;
};

GxLcgActorRandom& DefaultRandom() {
    static GxLcgActorRandom random;
    return random;
}

// 1 - (1 - p)^(4b + 1) for b > 0, p^(1 - 4b) otherwise.
GxF32 PowerCurve(GxF32 p, GxF32 b) {
    if (b > 0)
        return 1.0f - std::pow(1.0f - p, 4.0f * b + 1.0f);
    return std::pow(p, 1.0f - 4.0f * b);
}

}  // namespace

GxF32 gx::EaseActionProgress(GxU32 interMode, GxF32 progress) {
    switch (interMode) {
        case GX_INTER_EASE_OUT:
            return PowerCurve(progress, 0.4f);
        case GX_INTER_EASE_IN:
            return PowerCurve(progress, -0.4f);
        case GX_INTER_SINE:
            // The constants are 2π and 1/(2π). The sine term vanishes at 0, 0.5 and 1, and p =
            // 0.25 gives about 0.091.
            return progress - std::sin(6.2831855f * progress) * 0.15915493866300567f;
        default:
            return progress;
    }
}

GxActorRandomSource& gx::GetDefaultActorRandom() {
    return DefaultRandom();
}

void gx::SeedDefaultActorRandom(GxU32 seed) {
    DefaultRandom().Seed(seed);
}

GxS32 gx::TruncToS32(GxF64 value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<GxF64>(std::numeric_limits<GxS32>::max()))
        return std::numeric_limits<GxS32>::max();
    if (value <= static_cast<GxF64>(std::numeric_limits<GxS32>::min()))
        return std::numeric_limits<GxS32>::min();
    // The value is in range here, so the cast truncates toward zero: -2.7 gives -2, while 3e9 was
    // already clamped to the maximum above.
    return static_cast<GxS32>(value);
}
