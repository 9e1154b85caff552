/*
 * Turns integer lattice points and a seed into repeatable pseudo-random values, smooths them into
 * value noise, and sums octaves of that noise. A separate xorshift generator gives a repeatable
 * number sequence from one seed.
 */
#include "art_noise.h"

#include <cmath>

namespace gx {

std::uint32_t HashInts(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    // The top 24 bits divided by 2^24 give a value from 0 up to, but not including, 1.
    return static_cast<float>(HashInts(x, y, seed) >> 8) / 16777216.f;
}

float ValueNoise(float x, float y, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    float tx = x - fx, ty = y - fy;
    // The smoothstep fade 3t² − 2t³ turns t = 0.25 into 0.15625. Its slope is zero at both lattice
    // lines, so neighbouring cells join without creases.
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    const float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    const float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1.f - ty) + (c + (d - c) * tx) * ty;
}

float FractalNoise(float x, float y, int octaves, std::uint32_t seed) {
    float sum = 0.f, weight = 0.5f, total = 0.f;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
        total += weight;
        x *= 2.03f;
        y *= 2.03f;
        weight *= 0.5f;
    }
    // Dividing by the summed weights keeps the result between 0 and 1. octaves must be at least 1.
    return sum / total;
}

}  // namespace gx

std::uint32_t GxArtRandom::Next() {
    m_State ^= m_State << 13;
    m_State ^= m_State >> 17;
    m_State ^= m_State << 5;
    return m_State;
}

float GxArtRandom::Range(float low, float high) {
    return low + (high - low) * (static_cast<float>(Next() >> 8) / 16777216.f);
}
