#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/gl_fixture.h"
#include "graphics/gx_image.h"
#include "nc/gx_nc_crammed_image_set.h"

namespace nctest {

// Compares the drawn frame with the source picture's frame placed with its top-left corner at
// (left, top): opaque source pixels exactly, transparent ones as the black background, and a
// border of two pixels around the frame as background too.
inline ::testing::AssertionResult FrameDrawnAt(const std::vector<std::uint32_t>& screen,
                                               const GxImage& source, const GxNcPattern& frame,
                                               int left, int top) {
    int wrong = 0;
    std::string first;
    for (int y = -2; y < frame.m_Height + 2; ++y) {
        for (int x = -2; x < frame.m_Width + 2; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < frame.m_Width && y < frame.m_Height;
            std::uint32_t expected = 0xFF000000u;
            if (inside) {
                const std::uint32_t pixel =
                    source.pixels[static_cast<size_t>(frame.m_Top + y) * source.width +
                                  frame.m_Left + x];
                if (pixel >> 24 == 0xFF)
                    expected = pixel;
            }
            const std::uint32_t actual =
                screen[static_cast<size_t>(top + y) * 1024 + static_cast<size_t>(left + x)];
            if (actual != expected && wrong++ == 0) {
                char text[96];
                std::snprintf(text, sizeof(text), "frame pixel %d,%d is %08X, expected %08X", x, y,
                              actual, expected);
                first = text;
            }
        }
    }
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " wrong pixels; first: " << first;
}

}  // namespace nctest
