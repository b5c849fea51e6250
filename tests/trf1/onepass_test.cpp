// SPDX-License-Identifier: MIT
// The one-pass solvers carry the Erlang B recursion from one candidate to the next; they must
// return exactly what calling ErlangB / ErlangC afresh for every candidate returns. The staff
// with its measures from one pass must be exactly what the separate functions return.
#include "bits.h"
#include "plain_solvers.h"
#include "trf1/recursion.h"
#include "trf1/trf1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using trf1test::SameBits;

// A mix of ordinary planner inputs and the awkward ones: fractional and zero loads, negative
// and zero handle times, targets at and beyond their ends, negative and huge answer times.
class Inputs {
public:
    explicit Inputs(std::uint32_t seed)
        : random_(seed) {}

    std::int32_t handleTime() {
        switch (pick(10)) {
        case 0:
            return 0;
        case 1:
            return -static_cast<std::int32_t>(1 + pick(600));
        case 2:
            return static_cast<std::int32_t>(1 + pick(5));
        default:
            return static_cast<std::int32_t>(1 + pick(900));
        }
    }
    // Calls per hour for a handle time, aiming at loads up to a few hundred Erlangs.
    float callsPerHour(std::int32_t handleTime) {
        const float erlangs = pick(8) == 0 ? uniform(0, 2) : uniform(0, 300);
        const float h = handleTime == 0 ? 180.0f : static_cast<float>(handleTime);
        switch (pick(12)) {
        case 0:
            return 0;
        case 1:
            return -uniform(0, 2000);
        default:
            return erlangs * 3600.0f / h;
        }
    }
    float serviceLevelTarget() {
        switch (pick(10)) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return uniform(1, 2);
        case 3:
            return -uniform(0, 1);
        case 4:
            return 0.99999f;
        default:
            return uniform(0, 1);
        }
    }
    float answerTime() {
        switch (pick(10)) {
        case 0:
            return 0;
        case 1:
            return -uniform(0, 60);
        case 2:
            return uniform(1e3f, 1e6f);
        default:
            return uniform(0, 120);
        }
    }
    float asaTarget() {
        switch (pick(8)) {
        case 0:
            return 0;
        case 1:
            return -uniform(0, 30);
        case 2:
            return uniform(1e3f, 1e5f);
        default:
            return uniform(0, 300);
        }
    }
    float blockingTarget() {
        switch (pick(10)) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return uniform(1, 2);
        case 3:
            return -uniform(0, 1);
        default:
            return uniform(0, 0.2f);
        }
    }
    float traffic() { return pick(6) == 0 ? uniform(0, 2) : uniform(0, 300); }
    // A staff for the measures: whole and fractional counts around the loads above, and the
    // awkward ones.
    float staff() {
        switch (pick(16)) {
        case 0:
            return 0;
        case 1:
            return -uniform(0, 50);
        case 2:
            return uniform(0, 1);
        case 3:
            return 2147483648.0f;
        case 4:
            return std::numeric_limits<float>::quiet_NaN();
        case 5:
            return std::numeric_limits<float>::infinity();
        case 6:
            return 1e-40f;
        case 7:
            return uniform(0, 400);
        default:
            return static_cast<float>(1 + pick(400));
        }
    }
    // An occupancy cap: none (1 or more), a fraction that often binds, and ones no staff meets.
    float occupancyCap() {
        switch (pick(10)) {
        case 0:
            return 1;
        case 1:
            return uniform(1, 2);
        case 2:
            return std::numeric_limits<float>::quiet_NaN();
        case 3:
            return -uniform(0, 1);
        default:
            return uniform(0.3f, 1);
        }
    }

private:
    std::uint32_t pick(std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_);
    }
    float uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    std::mt19937 random_;
};

TEST(OnePass, AgentsForServiceLevelMatchesFreshErlangCPerCandidate) {
    Inputs in(1);
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t h = in.handleTime();
        const float target = in.serviceLevelTarget();
        const float t = in.answerTime();
        const float c = in.callsPerHour(h);
        ASSERT_EQ(plain::AgentsForServiceLevel(h, target, t, c),
                  trf1::AgentsForServiceLevel(h, target, t, c))
            << "h=" << h << " target=" << target << " t=" << t << " c=" << c;
    }
}

TEST(OnePass, AgentsForASAMatchesFreshErlangCPerCandidate) {
    Inputs in(2);
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t h = in.handleTime();
        const float target = in.asaTarget();
        const float c = in.callsPerHour(h);
        ASSERT_EQ(plain::AgentsForASA(h, target, c), trf1::AgentsForASA(h, target, c))
            << "h=" << h << " target=" << target << " c=" << c;
    }
}

TEST(OnePass, TrunksForBlockingMatchesFreshErlangBPerCandidate) {
    Inputs in(3);
    for (int i = 0; i < 2000; ++i) {
        const float a = in.traffic();
        const float target = in.blockingTarget();
        ASSERT_TRUE(
            SameBits(plain::TrunksForBlocking(a, target), trf1::TrunksForBlocking(a, target)))
            << "traffic=" << a << " target=" << target;
    }
}

trf1::AgentMeasures SeparateMeasures(std::int32_t h, float n, float t, float c) {
    return {trf1::ServiceLevel(h, n, t, c), trf1::AverageSpeedOfAnswer(h, n, c),
            trf1::ProbabilityDelayed(h, n, c), trf1::AgentOccupancy(h, n, c)};
}

// A solver's staff raised one agent at a time until its occupancy is within the cap; a NaN cap
// and one below 0, which no occupancy meets, give 0.
std::int32_t Capped(std::int32_t n, std::int32_t h, float c, float cap) {
    if (n == 0 || cap >= 1) return n;
    if (std::isnan(cap) || cap < 0) return 0;
    while (trf1::AgentOccupancy(h, static_cast<float>(n), c) > cap)
        ++n;
    return n;
}

testing::AssertionResult SameMeasures(const trf1::AgentMeasures &expected,
                                      const trf1::AgentMeasures &actual) {
    const std::pair<const char *, std::pair<float, float>> pairs[] = {
        {"service level", {expected.serviceLevel, actual.serviceLevel}},
        {"ASA", {expected.asa, actual.asa}},
        {"delayed", {expected.delayed, actual.delayed}},
        {"occupancy", {expected.occupancy, actual.occupancy}}};
    for (const auto &[name, values] : pairs)
        if (const auto same = SameBits(values.first, values.second); !same)
            return testing::AssertionFailure() << name << ": " << same.message();
    return testing::AssertionSuccess();
}

TEST(OnePass, MeasuresForStaffMatchSeparateCalls) {
    Inputs in(4);
    for (int i = 0; i < 5000; ++i) {
        const std::int32_t h = in.handleTime();
        const float n = in.staff();
        const float t = in.answerTime();
        const float c = in.callsPerHour(h);
        ASSERT_TRUE(SameMeasures(SeparateMeasures(h, n, t, c), trf1::MeasuresForStaff(h, n, t, c)))
            << "h=" << h << " n=" << n << " t=" << t << " c=" << c;
    }
}

TEST(OnePass, StaffForServiceLevelMatchesSolverCapAndSeparateMeasures) {
    Inputs in(5);
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t h = in.handleTime();
        const float target = in.serviceLevelTarget();
        const float t = in.answerTime();
        const float c = in.callsPerHour(h);
        const float cap = in.occupancyCap();
        const trf1::Staffing s = trf1::StaffForServiceLevel(h, target, t, c, cap);
        const std::int32_t n = Capped(trf1::AgentsForServiceLevel(h, target, t, c), h, c, cap);
        ASSERT_EQ(n, s.agents) << "h=" << h << " target=" << target << " t=" << t << " c=" << c
                               << " cap=" << cap;
        ASSERT_TRUE(SameMeasures(SeparateMeasures(h, static_cast<float>(n), t, c), s.measures))
            << "h=" << h << " target=" << target << " t=" << t << " c=" << c << " cap=" << cap;
    }
}

TEST(OnePass, StaffForASAMatchesSolverCapAndSeparateMeasures) {
    Inputs in(6);
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t h = in.handleTime();
        const float target = in.asaTarget();
        const float t = in.answerTime();
        const float c = in.callsPerHour(h);
        const float cap = in.occupancyCap();
        const trf1::Staffing s = trf1::StaffForASA(h, target, t, c, cap);
        const std::int32_t n = Capped(trf1::AgentsForASA(h, target, c), h, c, cap);
        ASSERT_EQ(n, s.agents) << "h=" << h << " target=" << target << " t=" << t << " c=" << c
                               << " cap=" << cap;
        ASSERT_TRUE(SameMeasures(SeparateMeasures(h, static_cast<float>(n), t, c), s.measures))
            << "h=" << h << " target=" << target << " t=" << t << " c=" << c << " cap=" << cap;
    }
}

// A cap equal to the occupancy of a staff is met by that staff; a cap just below it needs one
// agent more (at 100 Erlangs neighbouring staffs have distinct occupancies).
TEST(OnePass, CapEqualToAnOccupancyIsMet) {
    const std::int32_t h = 180;
    const float c = 2000;
    const std::int32_t solved = trf1::AgentsForServiceLevel(h, 0.8f, 20, c);
    for (std::int32_t k = solved; k < solved + 60; ++k) {
        const float cap = trf1::AgentOccupancy(h, static_cast<float>(k), c);
        EXPECT_EQ(k, trf1::StaffForServiceLevel(h, 0.8f, 20, c, cap).agents) << "k=" << k;
        EXPECT_EQ(k + 1,
                  trf1::StaffForServiceLevel(h, 0.8f, 20, c, std::nextafter(cap, 0.0f)).agents)
            << "k=" << k;
    }
}

// Large loads: the cap carries the pass far beyond the solver's answer, and above 2^24 agents
// the staff reaches the measures rounded to the nearest single.
TEST(OnePass, CappedStaffAtLargeLoadsMatchesSeparateCalls) {
    const std::int32_t h = 180;
    for (const float erlangs : {100'000.0f, 16'773'120.0f}) {
        const float c = erlangs * 3600 / 180;
        const float cap = erlangs > 1e6f ? 0.99f : 0.85f;
        const trf1::Staffing s = trf1::StaffForServiceLevel(h, 0.8f, 20, c, cap);
        const std::int32_t n = Capped(trf1::AgentsForServiceLevel(h, 0.8f, 20, c), h, c, cap);
        ASSERT_EQ(n, s.agents) << erlangs;
        ASSERT_GT(n, static_cast<std::int32_t>(erlangs / cap) - 2) << erlangs;
        EXPECT_TRUE(SameMeasures(SeparateMeasures(h, static_cast<float>(n), 20, c), s.measures))
            << erlangs;
    }
}

// Above 2^24 agents a candidate reaches ErlangC rounded to the nearest single: the carried
// recursion must stop at that rounded count and form rho from it. The plain solver is far too
// slow there, so the carried Erlang C is checked directly against fresh ErlangC calls at
// counts that round down, round up and are exact.
TEST(OnePass, CarriedErlangCFollowsSingleRoundingAbove2To24) {
    const float traffic = 16'773'120; // 2^24 - 4096: a delay well inside (0, 1) near 2^24
    trf1::detail::DelayForStaff carried(traffic);
    const std::int32_t checked[] = {16'777'215, 16'777'217, 16'777'219, 16'777'222};
    std::size_t next = 0;
    for (std::int32_t n = 16'777'200; n <= checked[3]; ++n) {
        const float p = carried(n);
        if (n != checked[next]) continue;
        ++next;
        const float fresh = trf1::ErlangC(static_cast<float>(n), traffic);
        ASSERT_GT(fresh, 0.001f);
        ASSERT_LT(fresh, 0.999f);
        EXPECT_TRUE(SameBits(fresh, p)) << "n=" << n;
    }
}

// The staffing solver at 20 million Erlangs: its answer meets the target with fresh ErlangC
// calls and the staff below it does not.
TEST(OnePass, StaffAt20MillionErlangsMeetsTargetWithFreshErlangC) {
    const std::int32_t h = 180;
    const float c = 20'000'000.0f * 3600 / 180;
    const float target = 0.8f;
    const float t = 20;
    const std::int32_t n = trf1::AgentsForServiceLevel(h, target, t, c);
    ASSERT_GT(n, 20'000'000);
    const float a = c / (3600.0f / 180);
    const auto serviceLevel = [&](std::int32_t staff) {
        const float p = trf1::ErlangC(static_cast<float>(staff), a);
        return static_cast<float>(1.0L -
                                  p * std::exp((static_cast<long double>(a) - staff) * t / h));
    };
    EXPECT_GE(serviceLevel(n), target) << n;
    EXPECT_LT(serviceLevel(n - 1), target) << n;
}

} // namespace
