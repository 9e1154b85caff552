#pragma once

#include <cstdint>

// Deterministic noise: the same numbers on every run and every machine.
namespace gx {

std::uint32_t HashInts(std::int32_t x, std::int32_t y, std::uint32_t seed);
// A value from 0 to 1 for an integer lattice point.
float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Smooth value noise from 0 to 1.
float ValueNoise(float x, float y, std::uint32_t seed);
// Several octaves of value noise, from 0 to 1.
float FractalNoise(float x, float y, int octaves, std::uint32_t seed);

}  // namespace gx

// A small random number generator (xorshift) for placing things.
class GxArtRandom {
public:
    explicit GxArtRandom(std::uint32_t seed) : m_State(seed * 2654435761u + 1u) {}
    std::uint32_t Next();
    // From `low` to `high`.
    float Range(float low, float high);

private:
    std::uint32_t m_State;
};
