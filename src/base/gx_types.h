#pragma once

#include <cstdint>

// The engine's fixed-width scalar names, as used in persisted data and messages.
using GxS8 = std::int8_t;
using GxU8 = std::uint8_t;
using GxS16 = std::int16_t;
using GxU16 = std::uint16_t;
using GxS32 = std::int32_t;
using GxU32 = std::uint32_t;
// The 64-bit types are `long long` on every platform, so that `long` (32 bits on
// some systems, 64 on others) stays a type of its own that persisted data refuses.
using GxS64 = long long;
using GxU64 = unsigned long long;
using GxF32 = float;
using GxF64 = double;
