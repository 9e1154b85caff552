/*
 * Checks how keyed motion tracks are sampled. NcSampleTrack interpolates between keys under each
 * interpolation mode, maps a layer's time onto its keys with and without looping, and holds or
 * resets values outside the keys; NcSamplePictureTrack steps between picture keys. Each sample
 * call takes the keys, a time and a GxNcTrackClock of period, loop mode and last time, fills an
 * output key and returns the index of the key the sample starts from, or -1 before the first key
 * or for an empty period. The last test calls the integer blend and the weight function directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nc/gx_nc_motion_track.h"
#include "project_builders.h"

namespace {

using gxtest::MakeKey;

constexpr float kPi = 3.14159265358979f;

// A two-key alpha track from A = 10 at time 0 to B = 20 at time 100 (no loop).
float AlphaAt(GxU32 mode, float param, GxS32 time) {
    // Only the first key's mode and parameter matter, because they govern the span from time 0 to
    // 100; the second key keeps MakeKey's defaults.
    const std::vector<GxNcAlphaKey> keys = {MakeKey<GxNcAlphaKey>(0, 10.0f, mode, param),
                                            MakeKey<GxNcAlphaKey>(100, 20.0f)};
    GxNcAlphaKey out;
    // Period 200 with loop 0 keeps the whole 0 to 100 span inside one period, so time t sits at
    // fraction s = t / 100 between A and B.
    gx::NcSampleTrack(keys, time, GxNcTrackClock{200, 0, 0}, out);
    return out.m_Value;
}

struct ModeCase {
    GxU32 mode;
    float param;
    // Fraction of the way from the key at 0 to the key at 100; the loop below turns it into a
    // frame by rounding s × 100.
    float s;
    float expected;  // with A = 10, B = 20
};

TEST(NcInterpolation, EachModeFollowsItsCurve) {
    // Maps a weight w to the value A + (B - A) w, so fromA(0.125f) is 11.25.
    const auto fromA = [](float w) { return 10 + 10 * w; };
    // Mode 3 with p = 1 gives weight 0.5 + 1/π ≈ 0.818 at s = 0.5. Mode 4 with p = 1 gives 0.25 +
    // 1/(2π) ≈ 0.409 at s = 0.25 and exactly 0.5 at the midpoint, so the value there is 15.
    const ModeCase cases[] = {
        {0, 0, 0.5f, 10},                                       // step
        {1, 0, 0.25f, 12.5f},                                   // linear
        {2, 0, 0.3f, 13},                                       // p = 0 is linear
        {2, -0.5f, 0.5f, fromA(0.125f)},                        // A + (B - A) s³
        {2, -0.5f, 0.8f, fromA(0.512f)},                        //
        {2, 0.5f, 0.5f, 20 - 10 * 0.125f},                      // B - (B - A)(1 - s)³
        {2, 0.5f, 0.2f, 20 - 10 * 0.512f},                      //
        {3, 1, 0.5f, fromA(0.5f + 1 / kPi)},                    // about 0.82 of the way
        {3, 1, 0.25f, fromA(0.25f + std::sin(kPi / 4) / kPi)},  //
        {4, 1, 0.25f, fromA(0.25f + 1 / (2 * kPi))},            //
        {4, 1, 0.5f, 15},                                       //
        {5, 1, 0.5f, 10},                                       // unknown modes hold A
        {77, 1, 0.5f, 10},                                      //
    };
    for (const ModeCase& c : cases) {
        // Prints the case on failure, since every case otherwise reports the same assertion line.
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " p " << c.param << " s " << c.s);
        EXPECT_NEAR(AlphaAt(c.mode, c.param, static_cast<GxS32>(std::lround(c.s * 100))),
                    c.expected, 1e-4);
    }
    // Checks the weight function on its own: 0.5 + 1/π = 0.8183, the weight behind the value
    // 18.183 expected above.
    EXPECT_NEAR(gx::NcInterpolationWeight(3, 1, 0.5f), 0.8183f, 1e-3);
}

TEST(NcInterpolation, EveryComponentOfAKeyFollowsTheMode) {
    const std::vector<GxNcVector4Key> keys = {
        MakeKey<GxNcVector4Key>(0, GxVector4{0, 10, -10, 100}, 2, -0.5f),
        MakeKey<GxNcVector4Key>(10, GxVector4{10, 20, 10, 0})};
    GxNcVector4Key out;
    // At time 5 of 10, s = 0.5, and mode 2 with p = -0.5 gives weight 0.125 for every component: x
    // is 0 + 10 × 0.125 = 1.25, z is -10 + 20 × 0.125 = -7.5, w is 100 - 100 × 0.125 = 87.5. The
    // returned 0 is the index of the key the span starts from.
    EXPECT_EQ(gx::NcSampleTrack(keys, 5, GxNcTrackClock{10, 0, 0}, out), 0);
    EXPECT_NEAR(out.m_Value.x, 1.25f, 1e-5);
    EXPECT_NEAR(out.m_Value.y, 11.25f, 1e-5);
    EXPECT_NEAR(out.m_Value.z, -7.5f, 1e-5);
    EXPECT_NEAR(out.m_Value.w, 87.5f, 1e-4);
    // The output carries the starting key's mode and time, not interpolated ones.
    EXPECT_EQ(out.m_InterMode, 2u);
    EXPECT_EQ(out.m_Time, 0);
}

struct TimeCase {
    GxS32 time;
    float expected;
    // Index the sampler should return: the key at or before the time, or -1 when no key has been
    // reached.
    int index;
};

TEST(NcLayerTime, WithoutLoopTheTrackHoldsItsEnds) {
    // Keys at 10 (value 1) and 30 (value 3) in a 60-frame motion.
    const std::vector<GxNcAlphaKey> keys = {MakeKey<GxNcAlphaKey>(10, 1.0f),
                                            MakeKey<GxNcAlphaKey>(30, 3.0f)};
    // Times before 10, including -5, give -1 and value 0. Past 30 the last value 3 holds, even at
    // 200, which is beyond the 60-frame period.
    const TimeCase cases[] = {{0, 0, -1}, {9, 0, -1}, {10, 1, 0},  {20, 2, 0},
                              {30, 3, 1}, {45, 3, 1}, {200, 3, 1}, {-5, 0, -1}};
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.time);
        GxNcAlphaKey out;
        EXPECT_EQ(gx::NcSampleTrack(keys, c.time, GxNcTrackClock{60, 0, 0}, out), c.index);
        EXPECT_FLOAT_EQ(out.m_Value, c.expected);
    }
}

TEST(NcLayerTime, ALoopingLayerReturnsToTheFirstKeyAfterTheLast) {
    // Keys at 0 (value 0) and 30 (value 30), period 60: from 30 to 60 the track
    // runs from the key at 30 back to the key at 0, taken as 60.
    const std::vector<GxNcAlphaKey> keys = {MakeKey<GxNcAlphaKey>(0, 0.0f),
                                            MakeKey<GxNcAlphaKey>(30, 30.0f)};
    // Times wrap into 0 to 59 first, so 75 and -15 become 15 and 45. At 45 the track is halfway
    // from 30 back to 0 (the key at 0 taken as 60), giving 15. At 59 it is 29/30 of the way back,
    // giving 1.
    const TimeCase cases[] = {{0, 0, 0},  {15, 15, 0}, {30, 30, 1},  {45, 15, 1}, {59, 1, 1},
                              {60, 0, 0}, {75, 15, 0}, {105, 15, 1}, {-15, 15, 1}};
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.time);
        GxNcAlphaKey out;
        EXPECT_EQ(gx::NcSampleTrack(keys, c.time, GxNcTrackClock{60, 1, 0}, out), c.index);
        EXPECT_NEAR(out.m_Value, c.expected, 1e-5);
    }
}

TEST(NcLayerTime, ALoopBeforeTheFirstKeyComesFromTheLastKeyOfThePeriodBefore) {
    // Keys at 20 (value 20) and 40 (value 40), period 60: at 0 the track is
    // between the key at 40 (taken as -20) and the key at 20.
    const std::vector<GxNcAlphaKey> keys = {MakeKey<GxNcAlphaKey>(20, 20.0f),
                                            MakeKey<GxNcAlphaKey>(40, 40.0f)};
    GxNcAlphaKey out;
    // The key at 40, taken as -20, and the key at 20 are 40 frames apart, so time 0 is halfway and
    // gives 30. The index returned is that of the key at 40, which is 1.
    EXPECT_EQ(gx::NcSampleTrack(keys, 0, GxNcTrackClock{60, 1, 0}, out), 1);
    EXPECT_NEAR(out.m_Value, 30, 1e-5);
}

TEST(NcLayerTime, LoopModeTwoLoopsAtTheLayersOwnLength) {
    const std::vector<GxNcAlphaKey> keys = {MakeKey<GxNcAlphaKey>(0, 0.0f),
                                            MakeKey<GxNcAlphaKey>(10, 10.0f)};
    GxNcAlphaKey out;
    // Loop mode 2 wraps by the last time 20 rather than the period 100, so time 25 samples the
    // track at 5.
    gx::NcSampleTrack(keys, 25, GxNcTrackClock{100, 2, 20}, out);
    EXPECT_NEAR(out.m_Value, 5, 1e-5);  // 25 mod 20 = 5
}

TEST(NcLayerTime, LoopModeTwoWithALastTimeBelowOneStaysAtTimeZero) {
    const std::vector<GxNcAlphaKey> keys = {MakeKey<GxNcAlphaKey>(0, 7.0f),
                                            MakeKey<GxNcAlphaKey>(10, 10.0f)};
    // Last times of 0 and below, down to the most negative 32-bit value, pin every time to 0, even
    // the 32-bit extremes. The sample therefore returns the first key's value 7 and index 0.
    for (GxS32 lastTime : {0, -1, -2147483647 - 1}) {
        for (GxS32 time : {0, 5, 2147483647, -2147483647 - 1}) {
            SCOPED_TRACE(testing::Message() << "last " << lastTime << " time " << time);
            GxNcAlphaKey out;
            EXPECT_EQ(gx::NcSampleTrack(keys, time, GxNcTrackClock{60, 2, lastTime}, out), 0);
            EXPECT_FLOAT_EQ(out.m_Value, 7);
        }
    }
}

TEST(NcLayerTime, AZeroFrameMotionGivesEveryTrackItsDefault) {
    const std::vector<GxNcAlphaKey> keys = {MakeKey<GxNcAlphaKey>(0, 7.0f)};
    for (GxU32 loop : {0u, 1u}) {
        GxNcAlphaKey out;
        out.m_Value = 99;
        // A period of 0 returns -1 and resets the output to value 0 and mode 1. It overwrites the
        // preset 99 even though a key sits at time 0, with loop on or off.
        EXPECT_EQ(gx::NcSampleTrack(keys, 0, GxNcTrackClock{0, loop, 0}, out), -1);
        EXPECT_EQ(out.m_Value, 0);
        EXPECT_EQ(out.m_InterMode, 1u);
    }
}

TEST(NcLayerTime, ExtremeTimesAndPeriodsDoNotOverflow) {
    // Key times span the whole 32-bit range and the period is the largest positive value, so a
    // 32-bit difference of these times would overflow. The test only asks for a finite value at 0
    // and at both extremes.
    const std::vector<GxNcAlphaKey> keys = {MakeKey<GxNcAlphaKey>(-2147483647 - 1, 0.0f),
                                            MakeKey<GxNcAlphaKey>(2147483647, 1.0f)};
    for (GxU32 loop : {0u, 1u}) {
        for (GxS32 time : {0, 2147483647, -2147483647 - 1}) {
            GxNcAlphaKey out;
            gx::NcSampleTrack(keys, time, GxNcTrackClock{2147483647, loop, 0}, out);
            EXPECT_TRUE(std::isfinite(out.m_Value));
        }
    }
}

TEST(NcLayerTime, ThePictureTrackTakesTheCurrentKeyWithoutInterpolating) {
    std::vector<GxNcPictureKey> keys(2);
    keys[0].m_Time = 0;
    keys[0].m_PatternIndex = 3;
    keys[1].m_Time = 10;
    keys[1].m_PatternIndex = 9;
    GxNcPictureKey out;
    // Time 9 lies between the keys at 0 and 10, but the pattern is key 0's 3, not a blend toward
    // 9. At 10, key 1 takes over.
    EXPECT_EQ(gx::NcSamplePictureTrack(keys, 9, GxNcTrackClock{20, 0, 0}, out), 0);
    EXPECT_EQ(out.m_PatternIndex, 3);
    EXPECT_EQ(gx::NcSamplePictureTrack(keys, 10, GxNcTrackClock{20, 0, 0}, out), 1);
    EXPECT_EQ(out.m_PatternIndex, 9);
    // Moving the first key to 5 puts time 2 before every key, so the sampler returns -1 and a
    // pattern index of 0.
    keys[0].m_Time = 5;
    EXPECT_EQ(gx::NcSamplePictureTrack(keys, 2, GxNcTrackClock{20, 0, 0}, out), -1);
    EXPECT_EQ(out.m_PatternIndex, 0);
}

TEST(NcInterpolation, IntegersAndNonFiniteParametersStayInRange) {
    // From 1 to 0 at 0.5, and from 0 to 10 at 0.55 (5.5), both land on the lower integer, so
    // fractions are dropped, not rounded. Weight 2 from 0 to 4 000 000 000 would give 8 000 000
    // 000, and the result is clamped to the largest 32-bit unsigned value.
    EXPECT_EQ(gx::NcBlend(GxU32{1}, GxU32{0}, 0.5f), 0u);
    EXPECT_EQ(gx::NcBlend(GxU32{0}, GxU32{10}, 0.55f), 5u);
    EXPECT_EQ(gx::NcBlend(GxU32{0}, GxU32{4000000000u}, 2.0f), 4294967295u);
    // A NaN or infinite parameter yields weight 0, so the value stays at the first key.
    EXPECT_EQ(gx::NcInterpolationWeight(2, std::nanf(""), 0.5f), 0.0f);
    EXPECT_EQ(gx::NcInterpolationWeight(3, INFINITY, 0.5f), 0.0f);
}

}  // namespace
