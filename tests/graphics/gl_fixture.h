/*
 * Shared fixtures for the graphics tests. GLEnvironment configures one hidden 1024 × 768 device in
 * its SetUp and shuts it down in TearDown. GLTest, before each test, checks that the device
 * exists, restores the default draw states and clears the frame to opaque black, so each test
 * starts from the same picture. Tests read the frame back with Frame, index it with At, compare
 * colours with ColorNear and search captured log lines with LogContains.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/gx_log.h"
#include "graphics/gx_draw_state.h"
#include "graphics/gx_graphics.h"
#include "support/log_capture.h"

namespace gxtest {

// Returns true when any captured line contains part as a substring; an empty capture gives false.
inline bool LogContains(const LogCapture& log, std::u16string_view part) {
    for (const auto& line : log.lines) {
        if (line.find(part) != std::u16string::npos)
            return true;
    }
    return false;
}

// One device for the whole test program, 1024 × 768 off-screen, as the game sets it up.
class GLEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        GxScreenSettings& settings = GxGraphics::GetSettings();
        settings.windowWidth = settings.backBufferWidth = 1024;
        settings.windowHeight = settings.backBufferHeight = 768;
        settings.lockableBackBuffer = 0;
        settings.swapEffect = 2;
        settings.vsyncInterval = 0;
        ASSERT_TRUE(GxGraphics::InitializeHidden());
    }
    void TearDown() override { GxGraphics::Shutdown(); }
};

// Starts each test from the default 2D state on a cleared frame.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GxGraphics::IsInitialized());
        GxGraphics::SetSwapChain(nullptr, nullptr);
        gx::InitializeDrawStates();
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
    }
    // Reads the back buffer into a row-major vector. A failed read is reported, but the test goes
    // on with whatever pixels holds.
    std::vector<std::uint32_t> Frame() {
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(GxGraphics::ReadBackBuffer(pixels));
        return pixels;
    }
    static std::uint32_t At(const std::vector<std::uint32_t>& frame, int x, int y) {
        // The row length 1024 matches the back-buffer width set by GLEnvironment; At(frame, 2, 1)
        // reads index 1026.
        return frame[static_cast<size_t>(y) * 1024 + x];
    }
};

inline int Channel(std::uint32_t c, int shift) {
    // A shift of 0, 8, 16 or 24 picks one byte; Channel(0xFF336699, 8) is 0x66.
    return static_cast<int>(c >> shift & 0xFF);
}

// Compares two colours channel by channel within `tolerance`.
inline ::testing::AssertionResult ColorNear(std::uint32_t actual, std::uint32_t expected,
                                            int tolerance = 1) {
    // All four bytes, alpha included, must lie within tolerance. At 1, 0xFF80007F against
    // 0xFF7F007F passes, but one byte off by 2 fails.
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof(text), "got %08X, expected %08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace gxtest
