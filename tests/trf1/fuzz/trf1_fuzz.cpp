// SPDX-License-Identifier: MIT
// Randomized robustness run over all sixteen functions with arbitrary single bit patterns and
// handle times: no crash, no hang, no sanitizer report, no flag change seen by the caller,
// probabilities in {0} or [0.00001, 1], counts and traffics finite and not negative, and the
// staff with its measures from one pass bit for bit what the separate functions give.
// Arguments whose cost grows with their size (counts and loads) are redrawn below a cost bound;
// NaN, infinities and counts from 2^31 up cost nothing and stay in the mix.
// Usage: trf1_fuzz [iterations] [seed]. Prints a digest of every result, so two builds with
// different optimisation can be compared bit for bit.
#include "trf1/trf1.h"

#include <bit>
#include <cfenv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr float kCostBound = 3000; // largest count or load run through a recursion

class Fuzzer {
public:
    explicit Fuzzer(std::uint64_t seed)
        : random_(seed) {}

    void runOne() {
        switch (draw() % 16) {
        case 0: {
            const float v = any(), lo = any(), hi = any();
            check("ClampRange", call([&] { return trf1::ClampRange(v, lo, hi); }), v, lo, hi,
                  Kind::Any);
            break;
        }
        case 1: {
            const float n = count(), a = load();
            check("ErlangB", call([&] { return trf1::ErlangB(n, a); }), n, a, 0, Kind::Probability);
            break;
        }
        case 2: {
            const float n = count(), a = load();
            check("ErlangC", call([&] { return trf1::ErlangC(n, a); }), n, a, 0, Kind::Probability);
            break;
        }
        case 3: {
            const std::int32_t h = handleTime();
            const float target = any(), t = any(), c = calls(h);
            const float r =
                call([&] { return float(trf1::AgentsForServiceLevel(h, target, t, c)); });
            check("AgentsForServiceLevel", r, float(h), target, c, Kind::Count);
            break;
        }
        case 4: {
            const std::int32_t h = handleTime();
            const float target = any(), c = calls(h);
            const float r = call([&] { return float(trf1::AgentsForASA(h, target, c)); });
            check("AgentsForASA", r, float(h), target, c, Kind::Count);
            break;
        }
        case 5: {
            const std::int32_t h = handleTime();
            const float n = count(), c = calls(h);
            check("AverageSpeedOfAnswer", call([&] { return trf1::AverageSpeedOfAnswer(h, n, c); }),
                  float(h), n, c, Kind::Finite);
            break;
        }
        case 6: {
            const std::int32_t h = handleTime();
            const float n = count(), c = calls(h);
            check("ProbabilityDelayed", call([&] { return trf1::ProbabilityDelayed(h, n, c); }),
                  float(h), n, c, Kind::Probability);
            break;
        }
        case 7: {
            const std::int32_t h = handleTime();
            const float n = count(), t = any(), c = calls(h);
            check("ServiceLevel", call([&] { return trf1::ServiceLevel(h, n, t, c); }), float(h), n,
                  c, Kind::Probability);
            break;
        }
        case 8: {
            const std::int32_t h = handleTime();
            const float n = any(), c = any();
            check("AgentOccupancy", call([&] { return trf1::AgentOccupancy(h, n, c); }), float(h),
                  n, c, Kind::Probability);
            break;
        }
        case 9: {
            const float n = count(), a = any(), r = any();
            check("ErlangBRetry", call([&] { return trf1::ErlangBRetry(n, a, r); }), n, a, r,
                  Kind::Probability);
            break;
        }
        case 10: {
            const float a = load(), target = any();
            check("TrunksForBlocking", call([&] { return trf1::TrunksForBlocking(a, target); }), a,
                  target, 0, Kind::Count);
            break;
        }
        case 11: {
            const float n = count(), target = any();
            check("TrafficForBlocking", call([&] { return trf1::TrafficForBlocking(n, target); }),
                  n, target, 0, Kind::Count);
            break;
        }
        case 12: {
            const std::int32_t h = handleTime();
            const float n = count(), t = any(), c = calls(h);
            trf1::AgentMeasures m{};
            call([&] {
                m = trf1::MeasuresForStaff(h, n, t, c);
                return m.asa;
            });
            same("MeasuresForStaff", m, separateMeasures(h, n, t, c), float(h), n, c);
            break;
        }
        case 13: {
            const std::int32_t h = handleTime();
            const float target = any(), t = any(), c = calls(h), cap = occupancyCap(h, c);
            trf1::Staffing s{};
            call([&] {
                s = trf1::StaffForServiceLevel(h, target, t, c, cap);
                return float(s.agents);
            });
            const std::int32_t n = capped(trf1::AgentsForServiceLevel(h, target, t, c), h, c, cap);
            same("StaffForServiceLevel agents", float(s.agents), float(n), float(h), cap, c);
            same("StaffForServiceLevel", s.measures, separateMeasures(h, float(n), t, c), float(h),
                 cap, c);
            break;
        }
        case 14: {
            const std::int32_t h = handleTime();
            const float target = any(), t = any(), c = calls(h), cap = occupancyCap(h, c);
            trf1::Staffing s{};
            call([&] {
                s = trf1::StaffForASA(h, target, t, c, cap);
                return float(s.agents);
            });
            const std::int32_t n = capped(trf1::AgentsForASA(h, target, c), h, c, cap);
            same("StaffForASA agents", float(s.agents), float(n), float(h), cap, c);
            same("StaffForASA", s.measures, separateMeasures(h, float(n), t, c), float(h), cap, c);
            break;
        }
        default: {
            const float n = count(), target = any(), step = any(), start = any();
            check("SearchTraffic",
                  call([&] { return trf1::SearchTraffic(n, target, step, start); }), n, target,
                  step, Kind::Finite);
            break;
        }
        }
    }

    std::uint64_t digest() const { return digest_; }

private:
    enum class Kind { Any, Finite, Count, Probability };

    std::uint32_t draw() { return static_cast<std::uint32_t>(random_()); }

    // Arbitrary bit pattern, with the common small values mixed in.
    float any() {
        switch (draw() % 8) {
        case 0:
            return static_cast<float>(draw() % 64) / 8.0f - 1.0f;
        case 1:
            return static_cast<float>(draw() % 2000);
        default:
            return std::bit_cast<float>(draw());
        }
    }
    // A count or load: any pattern, redrawn while it would run a long recursion.
    float bounded() {
        float x = any();
        while (std::isfinite(x) && x >= kCostBound && x < 0x1p31f)
            x = any();
        return x;
    }
    float count() { return bounded(); }
    float load() { return bounded(); }
    std::int32_t handleTime() {
        switch (draw() % 6) {
        case 0:
            return static_cast<std::int32_t>(draw());
        case 1:
            return static_cast<std::int32_t>(draw() % 5) - 2;
        default:
            return static_cast<std::int32_t>(1 + draw() % 1200);
        }
    }
    // Calls per hour whose load H C / 3600 stays within the cost bound, or arbitrary otherwise
    // when the load is harmless (non-finite, or beyond the solvers' staff limit).
    float calls(std::int32_t h) {
        for (;;) {
            const float c = any();
            const long double erlangs = std::fabs(static_cast<long double>(h) * c / 3600.0L);
            if (!std::isfinite(c) || erlangs < kCostBound || erlangs > 3e7L) return c;
        }
    }

    // An occupancy cap whose staff stays within the cost bound: no cap (1 or more), NaN, below
    // 0 (met by no staff), or a fraction that does not raise the staff beyond the bound.
    float occupancyCap(std::int32_t h, float c) {
        const long double erlangs = std::fabs(static_cast<long double>(h) * c / 3600.0L);
        for (;;) {
            const float cap = any();
            if (!(cap >= 0 && cap < 1) || erlangs == 0 || erlangs <= cap * kCostBound) return cap;
        }
    }

    // The solver's staff raised one agent at a time until its occupancy is within the cap.
    static std::int32_t capped(std::int32_t n, std::int32_t h, float c, float cap) {
        if (n == 0 || cap >= 1) return n;
        if (std::isnan(cap) || cap < 0) return 0;
        while (trf1::AgentOccupancy(h, float(n), c) > cap)
            ++n;
        return n;
    }

    static trf1::AgentMeasures separateMeasures(std::int32_t h, float n, float t, float c) {
        return {trf1::ServiceLevel(h, n, t, c), trf1::AverageSpeedOfAnswer(h, n, c),
                trf1::ProbabilityDelayed(h, n, c), trf1::AgentOccupancy(h, n, c)};
    }

    void same(const char *name, float r, float expected, float x, float y, float z) {
        if (std::bit_cast<std::uint32_t>(r) != std::bit_cast<std::uint32_t>(expected)) {
            std::fprintf(stderr, "%s(%a, %a, %a ...) = %a, separately %a\n", name, double(x),
                         double(y), double(z), double(r), double(expected));
            std::exit(1);
        }
        check(name, r, x, y, z, Kind::Any);
    }
    void same(const char *name, const trf1::AgentMeasures &m, const trf1::AgentMeasures &expected,
              float x, float y, float z) {
        same(name, m.serviceLevel, expected.serviceLevel, x, y, z);
        same(name, m.asa, expected.asa, x, y, z);
        same(name, m.delayed, expected.delayed, x, y, z);
        same(name, m.occupancy, expected.occupancy, x, y, z);
    }

    template <class F> float call(F f) {
        const int preset = static_cast<int>(draw()) & FE_ALL_EXCEPT;
        feclearexcept(FE_ALL_EXCEPT);
        feraiseexcept(preset);
        volatile float result = f();
        const int after = fetestexcept(FE_ALL_EXCEPT);
        feclearexcept(FE_ALL_EXCEPT);
        if (after != preset) {
            std::fprintf(stderr, "flags changed: preset %#x, after %#x\n", preset, after);
            failed_ = true;
        }
        return result;
    }

    void check(const char *name, float r, float x, float y, float z, Kind kind) {
        bool ok = !failed_;
        switch (kind) {
        case Kind::Any:
            break;
        case Kind::Finite:
            ok = ok && std::isfinite(r);
            break;
        case Kind::Count:
            ok = ok && std::isfinite(r) && r >= 0;
            break;
        case Kind::Probability:
            ok = ok && (r == 0 || (r >= 0.00001f && r <= 1));
            break;
        }
        digest_ = (digest_ ^ std::bit_cast<std::uint32_t>(r)) * 0x100000001b3ULL;
        if (!ok) {
            std::fprintf(stderr, "%s(%a, %a, %a ...) = %a\n", name, double(x), double(y), double(z),
                         double(r));
            std::exit(1);
        }
    }

    std::mt19937_64 random_;
    std::uint64_t digest_ = 0xcbf29ce484222325ULL;
    bool failed_ = false;
};

} // namespace

int main(int argc, char **argv) {
    const long iterations = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261215;
    Fuzzer fuzzer(seed);
    for (long i = 0; i < iterations; ++i)
        fuzzer.runOne();
    std::printf("%ld calls, digest %016" PRIx64 "\n", iterations, fuzzer.digest());
    return 0;
}
