#pragma once

#include <atomic>
#include <cstdint>

#include "platform/gx_clock.h"

// The clock of a run that repeats exactly: it stands still until the main loop moves it on
// by one frame, and sleeping to a deadline jumps there at once. Other threads may read it.
class GxVirtualClock final : public GxClock {
public:
    std::uint64_t NowMicroseconds() override { return m_Now.load(std::memory_order_acquire); }
    void SleepUntilMicroseconds(std::uint64_t deadline) override {
        std::uint64_t now = m_Now.load(std::memory_order_acquire);
        while (deadline > now && !m_Now.compare_exchange_weak(now, deadline)) {
        }
    }
    void Advance(std::uint64_t microseconds) { m_Now.fetch_add(microseconds); }

private:
    std::atomic<std::uint64_t> m_Now{1'000'000};
};
