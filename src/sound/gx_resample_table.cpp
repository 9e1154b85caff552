/*
 * Builds and caches Kaiser-windowed sinc tables for resampling. Build computes the weights of
 * every tap for each of the kPhases fractional positions, normalises each row to sum 1 and stores
 * each weight twice for interleaved stereo. GetResampleTable keeps one table per rate pair in a
 * process-wide map under a mutex, and every upward pair shares one key.
 */
#include "sound/gx_resample_table.h"

#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <utility>

namespace {

constexpr int kBaseTaps = 32;
constexpr double kCutoff = 0.97;
constexpr double kKaiserBeta = 9.0;

// Power series of the modified Bessel function I0. It stops when a term falls below 1e-12 of the
// sum, or after 49 terms.
double BesselI0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 50 && term > sum * 1e-12; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

std::shared_ptr<const GxResampleTable> Build(GxU32 fromRate, GxU32 toRate) {
    auto table = std::make_shared<GxResampleTable>();
    // Downward the filter widens with the ratio, so that it still cuts at the
    // output's Nyquist frequency.
    const double scale = fromRate > toRate ? double(toRate) / fromRate : 1.0;
    // Rounded up to an even count. For 48000 to 44100, 32 / 0.91875 = 34.83, which gives 35 and
    // then 36. Upward, (32 + 1) / 2 * 2 = 32.
    const int taps = (static_cast<int>(std::ceil(kBaseTaps / scale)) + 1) / 2 * 2;
    const int half = taps / 2;
    const double band = kCutoff * scale;
    const double windowNorm = BesselI0(kKaiserBeta);
    table->taps = taps;
    table->weights.resize(static_cast<size_t>(GxResampleTable::kPhases) * taps * 2);
    std::vector<double> row(static_cast<size_t>(taps));
    for (int p = 0; p < GxResampleTable::kPhases; ++p) {
        const double fraction = double(p) / GxResampleTable::kPhases;
        double sum = 0;
        for (int k = 0; k < taps; ++k) {
            // Distance from the output position to tap k. Tap half - 1 is the frame at or before
            // the output, so its distance is -fraction.
            const double x = k - (half - 1) - fraction;
            // The window is zero once |x| reaches half.
            const double edge = x / half;
            const double window =
                edge * edge < 1.0
                    ? BesselI0(kKaiserBeta * std::sqrt(1.0 - edge * edge)) / windowNorm
                    : 0.0;
            const double arg = std::numbers::pi * band * x;
            const double sinc = arg == 0.0 ? 1.0 : std::sin(arg) / arg;
            row[k] = band * sinc * window;
            sum += row[k];
        }
        float* out = table->weights.data() + static_cast<size_t>(p) * taps * 2;
        for (int k = 0; k < taps; ++k)
            out[2 * k] = out[2 * k + 1] = static_cast<float>(row[k] / sum);  // unity gain at 0 Hz
    }
    return table;
}

}  // namespace

namespace gx {

std::shared_ptr<const GxResampleTable> GetResampleTable(GxU32 fromRate, GxU32 toRate) {
    static std::mutex lock;
    static std::map<std::pair<GxU32, GxU32>, std::shared_ptr<const GxResampleTable>> tables;
    // Every upward ratio shares one filter: it cuts at the input's Nyquist frequency.
    const std::pair<GxU32, GxU32> key =
        fromRate <= toRate ? std::pair<GxU32, GxU32>{1, 1} : std::pair{fromRate, toRate};
    std::lock_guard guard(lock);
    // A new key inserts a null entry, which is then built while the lock is held. Concurrent
    // callers wait for it, and each ratio is built once.
    auto& table = tables[key];
    if (!table)
        table = Build(fromRate, toRate);
    return table;
}

}  // namespace gx
