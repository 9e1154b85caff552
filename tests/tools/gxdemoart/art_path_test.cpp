#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_letters.h"
#include "art_path.h"

namespace {

// Strokes are the pen of every drawn line and letter: a round end reaches half the width past
// the end point, and joined segments leave no gap where they meet.
TEST(ArtStroke, CoversItsEndsAndJoints) {
    const struct {
        const char* what;
        GxArtPath path;
        int x, y;  // a pixel that must be fully covered
    } cases[] = {
        {"past the end", gx::Stroke({{20, 20.5f}, {60, 20.5f}}, 10, 10), 63, 20},
        {"before the start", gx::Stroke({{20, 20.5f}, {60, 20.5f}}, 10, 10), 16, 20},
        {"the end point", gx::Stroke({{20, 20.5f}, {60, 20.5f}}, 10, 10), 60, 20},
        {"past a thin end", gx::Stroke({{20, 20.5f}, {60, 20.5f}}, 2, 12), 64, 20},
        {"a corner", gx::StrokeSegments({{20, 30.5f}, {40.5f, 10}, {61, 30.5f}}, 6), 40, 10},
        {"a joint on a curve",
         gx::StrokeSegments({{20.5f, 10}, {24.5f, 12}, {26.5f, 16}, {26.5f, 24}}, 4), 24, 12},
    };
    for (const auto& c : cases) {
        const GxArtMask mask = gx::Rasterize(c.path, 100, 40);
        EXPECT_GT(mask.At(c.x, c.y), 0.95f) << c.what;
    }
}

// Page buttons carry numbers: every digit is drawn, and no two alike.
TEST(ArtLettering, DrawsEveryDigitDistinctly) {
    std::vector<std::vector<float>> digits;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const GxArtMask mask =
            gx::Rasterize(gx::Lettering(std::string(1, digit), 2, 26, 24, 3), 24, 28);
        float ink = 0.f;
        std::vector<float> pixels;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 24; ++x) {
                pixels.push_back(mask.At(x, y));
                ink += mask.At(x, y);
            }
        EXPECT_GT(ink, 40.f) << digit;
        for (size_t other = 0; other < digits.size(); ++other)
            EXPECT_NE(pixels, digits[other]) << digit << " looks like " << other;
        digits.push_back(pixels);
    }
}

}  // namespace
