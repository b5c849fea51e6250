// SPDX-License-Identifier: MIT
// Properties over many inputs: probability ranges, monotonicity, the caller's floating-point
// flags, bad input (NaN, infinities, negative values) and the 32-bit count limits.
#include "bits.h"
#include "trf1/trf1.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace trf1;
using trf1test::describe;
using trf1test::SameBits;

// The quiet kind passes through plain arithmetic without raising FE_INVALID, while an ordered
// comparison or a conversion to integer does raise it. That makes it a strict argument for the
// flag tests below.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Accepts exactly 0 or a value from 0.00001 to 1, so 0.000005 fails although it lies between 0 and
// 1. NaN fails too, because each comparison with it is false; -0 passes, because it equals 0.
testing::AssertionResult IsReportedProbability(float p) {
    if (p == 0 || (p >= 0.00001f && p <= 1)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "probability " << describe(p);
}

TEST(Probabilities, InZeroOneAndNeverJustAboveZero) {
    for (int n = 0; n <= 60; ++n) {
        // Both n and a start at 0 and run to about 60, so the grid holds empty groups, zero load
        // and overload, where a exceeds n.
        for (float a = 0; a <= 60; a += 0.37f) {
            const float trunks = static_cast<float>(n);
            // The failure message prints only the probability, so the trace has to supply the grid
            // point that produced it.
            SCOPED_TRACE("n=" + std::to_string(n) + " a=" + std::to_string(a));
            EXPECT_TRUE(IsReportedProbability(ErlangB(trunks, a)));
            // The extra quarter makes the count fractional, so the range must hold between whole
            // counts too; at n = 0 ErlangC gets 0.25 agents, not 0.
            EXPECT_TRUE(IsReportedProbability(ErlangC(trunks + 0.25f, a)));
            EXPECT_TRUE(IsReportedProbability(ErlangBRetry(trunks, a, 0.7f)));
            // With a handle time of 180 seconds, 20 calls per hour make one Erlang (180 * 20 /
            // 3600), so the call-based functions see the same load a.
            const float calls = a * 20;
            EXPECT_TRUE(IsReportedProbability(ProbabilityDelayed(180, trunks, calls)));
            EXPECT_TRUE(IsReportedProbability(ServiceLevel(180, trunks, 15, calls)));
            // Forty times the staff brings in small occupancies: 0.37 Erlangs over 2400 agents is
            // about 0.00015, still above the 0.00001 limit.
            EXPECT_TRUE(IsReportedProbability(AgentOccupancy(180, trunks * 40, calls)));
        }
    }
}

TEST(Monotonic, ErlangBFallsWithTrunksAndRisesWithTraffic) {
    for (float a = 0.5f; a < 120; a *= 1.3f) {
        // 1 is the largest probability, so the first count passes with any valid result. The value
        // restarts for each load because the fall is required only within one load.
        float previous = 1;
        for (int n = 1; n < 200; ++n) {
            const float b = ErlangB(static_cast<float>(n), a);
            // Equality must be allowed: blocking too small to report comes back as 0, so with many
            // trunks neighbouring counts give the same value.
            ASSERT_LE(b, previous) << "n=" << n << " a=" << a;
            // The next representable load is the smallest increase there is, so a rounding dip
            // that reaches the result fails here.
            ASSERT_LE(b, ErlangB(static_cast<float>(n), std::nextafter(a, kInf)));
            previous = b;
        }
    }
}

TEST(Monotonic, ErlangCFallsWithAgentsAndRisesWithTraffic) {
    for (float a = 0.5f; a < 120; a *= 1.3f) {
        float previous = 1;
        for (int n = 1; n < 200; ++n) {
            // Overloaded groups take part as well: a function that gave 0 for n below the load
            // would fail at the first larger n with a positive delay.
            const float c = ErlangC(static_cast<float>(n), a);
            ASSERT_LE(c, previous) << "n=" << n << " a=" << a;
            // The load grows by one percent here, not by one float step as for Erlang B, so order
            // is required only across that wider gap.
            ASSERT_LE(c, ErlangC(static_cast<float>(n), a * 1.01f)) << "n=" << n << " a=" << a;
            previous = c;
        }
    }
}

TEST(Monotonic, ServiceLevelRisesWithStaff) {
    // At 180 seconds these are loads from 0.5 to about 101 Erlangs (calls / 20), so the 119 staffs
    // reach past the load in each case.
    for (float calls = 10; calls < 3000; calls *= 1.7f) {
        float previous = 0;
        for (int n = 1; n < 120; ++n) {
            const float sl = ServiceLevel(180, static_cast<float>(n), 20, calls);
            ASSERT_GE(sl, previous) << "n=" << n << " calls=" << calls;
            previous = sl;
        }
    }
}

TEST(Monotonic, StaffRisesWithCallsAndServiceLevelTarget) {
    // The solver reports failure as 0, so one that gave up on a later load after a positive answer
    // would fail the same check.
    std::int32_t previousForCalls = 0;
    for (float calls = 0; calls < 5000; calls += 37) {
        const std::int32_t n = AgentsForServiceLevel(180, 0.8f, 20, calls);
        ASSERT_GE(n, previousForCalls) << "calls=" << calls;
        previousForCalls = n;
    }
    std::int32_t previousForTarget = 0;
    // 2000 calls are 100 Erlangs. The 0.01f steps add up their rounding, so the last target need
    // not be exactly 1.
    for (float target = 0; target <= 1; target += 0.01f) {
        const std::int32_t n = AgentsForServiceLevel(180, target, 20, 2000);
        ASSERT_GE(n, previousForTarget) << "target=" << target;
        previousForTarget = n;
    }
}

TEST(Monotonic, StaffFallsWithLongerASATarget) {
    // Starts at the top of the range so that the first answer, the one for target 0, passes. If
    // that target were refused with 0, the next positive staff would fail the check.
    std::int32_t previous = std::numeric_limits<std::int32_t>::max();
    for (float target = 0; target < 400; target += 2.5f) {
        const std::int32_t n = AgentsForASA(180, target, 2000);
        ASSERT_LE(n, previous) << "target=" << target;
        previous = n;
    }
}

TEST(Monotonic, TrunksRiseWithTrafficAndFallWithTarget) {
    float previous = 0;
    for (float a = 0; a < 500; a += 3.3f) {
        const float n = TrunksForBlocking(a, 0.01f);
        ASSERT_GE(n, previous) << "a=" << a;
        // Feeds the answer back into ErlangB at the same load, so a count that merely grows
        // without meeting the target is caught.
        ASSERT_LE(ErlangB(n, a), 0.01f) << "a=" << a;
        previous = n;
    }
    // The second loop runs in the falling direction, so the variable must restart at the top; the
    // count left from the first loop belongs to another load.
    previous = std::numeric_limits<float>::max();
    for (float target = 0; target < 0.5f; target += 0.005f) {
        const float n = TrunksForBlocking(120, target);
        ASSERT_LE(n, previous) << "target=" << target;
        previous = n;
    }
}

TEST(Search, TrafficFoundMeetsItsTarget) {
    for (int n = 1; n < 400; n += 7) {
        for (const float target : {0.001f, 0.01f, 0.05f, 0.3f}) {
            const float a = TrafficForBlocking(static_cast<float>(n), target);
            // 0 is the failure value and could pass the blocking check below, so it is ruled out
            // first. That check is one-sided: it shows that the load found meets the target, not
            // that it is the largest that does.
            ASSERT_GT(a, 0) << "n=" << n << " target=" << target;
            ASSERT_LE(ErlangB(static_cast<float>(n), a), target) << "n=" << n;
        }
    }
}

// Each function runs with the caller's flags preset: none of them may raise a new flag or
// clear one the caller had, whether or not it meets a fault inside.
struct FlagCase {
    const char *name;
    // Runs only when the test invokes it, after the flags are preset. Staff counts and measures
    // are reduced to one float, since the value itself is not checked.
    std::function<float()> call;
};

// Rows pair paths that fault inside with ordinary ones. In the ExpOverflow rows, 7200 calls of 1
// second are 2 Erlangs, so the plain solver starts at 3 agents; (2 - 3) * -1e30 / 1 gives an
// exponent of 1e30, which overflows even a long double. In the Capped row, 200 calls of 180
// seconds are 10 Erlangs, and a cap of 0.6 needs 17 agents, as 10 / 16 is 0.625. The table is
// built on the first call and lives until the program ends.
const std::vector<FlagCase> &flagCases() {
    static const std::vector<FlagCase> cases = {
        {"ClampRangeNaN", [] { return ClampRange(kNaN, 0, 1); }},
        {"ClampRangeTiny", [] { return ClampRange(1e-30f, 0, 1); }},
        {"ErlangBInfiniteTraffic", [] { return ErlangB(10, kInf); }},
        {"ErlangBTinyTraffic", [] { return ErlangB(40, 1e-30f); }},
        {"ErlangCZeroAgents", [] { return ErlangC(0, 5); }},
        {"ErlangCZeroBoth", [] { return ErlangC(0, 0); }},
        {"ErlangCOrdinary", [] { return ErlangC(12, 10); }},
        {"AgentsForServiceLevelHandleTimeZero",
         [] { return float(AgentsForServiceLevel(0, 0.8f, 20, 200)); }},
        {"AgentsForServiceLevelOrdinary",
         [] { return float(AgentsForServiceLevel(180, 0.8f, 20, 200)); }},
        {"AgentsForServiceLevelExpOverflow",
         [] { return float(AgentsForServiceLevel(1, 0.8f, -1e30f, 7200)); }},
        {"AgentsForASANaN", [] { return float(AgentsForASA(180, kNaN, 200)); }},
        {"AgentsForASAOrdinary", [] { return float(AgentsForASA(180, 20, 200)); }},
        {"AverageSpeedOfAnswerOverloaded", [] { return AverageSpeedOfAnswer(180, 8, 200); }},
        {"AverageSpeedOfAnswerHandleTimeZero", [] { return AverageSpeedOfAnswer(0, 8, 200); }},
        {"ProbabilityDelayedZeroStaff", [] { return ProbabilityDelayed(180, 0, 200); }},
        {"ServiceLevelZeroStaff", [] { return ServiceLevel(180, 0, 20, 200); }},
        {"ServiceLevelOrdinary", [] { return ServiceLevel(180, 13, 20, 200); }},
        {"AgentOccupancyOverflow", [] { return AgentOccupancy(180, 1e-40f, 3e38f); }},
        {"MeasuresForStaffHandleTimeZero", [] { return MeasuresForStaff(0, 13, 20, 200).asa; }},
        {"MeasuresForStaffZeroStaff", [] { return MeasuresForStaff(180, 0, 20, 200).asa; }},
        {"MeasuresForStaffOrdinary",
         [] { return MeasuresForStaff(180, 13, 20, 200).serviceLevel; }},
        {"StaffForServiceLevelCapped",
         [] { return StaffForServiceLevel(180, 0.8f, 20, 200, 0.6f).measures.asa; }},
        {"StaffForServiceLevelNaNCap",
         [] { return StaffForServiceLevel(180, 0.8f, 20, 200, kNaN).measures.asa; }},
        {"StaffForServiceLevelExpOverflow",
         [] { return float(StaffForServiceLevel(1, 0.8f, -1e30f, 7200).agents); }},
        {"StaffForASAHandleTimeZero", [] { return float(StaffForASA(0, 20, 20, 200).agents); }},
        {"StaffForASACapNoStaffMeets",
         [] { return StaffForASA(180, 20, 20, 200, -0.5f).measures.serviceLevel; }},
        {"ErlangBRetryDivisionByZero", [] { return ErlangBRetry(10, 34e6f, 1); }},
        {"ErlangBRetryNaNRetry", [] { return ErlangBRetry(10, 5, kNaN); }},
        {"TrunksForBlockingOrdinary", [] { return TrunksForBlocking(10, 0.01f); }},
        {"TrunksForBlockingInfinite", [] { return TrunksForBlocking(kInf, 1); }},
        {"TrafficForBlockingOverflow", [] { return TrafficForBlocking(10, 1.1f); }},
        {"TrafficForBlockingOrdinary", [] { return TrafficForBlocking(24, 0.01f); }},
        {"SearchTrafficNaNTrunks", [] { return SearchTraffic(kNaN, 0.01f, 1, 0); }},
        {"SearchTrafficOverflow", [] { return SearchTraffic(10, 2, 3e38f, 3e38f); }},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FlagCase.
void PrintTo(const FlagCase &row, std::ostream *out) {
    *out << row.name;
}

class CallerFlags : public testing::TestWithParam<FlagCase> {};

TEST_P(CallerFlags, NothingRaisedNothingCleared) {
    const int all = FE_ALL_EXCEPT;
    // Preset 0 exposes a flag that is raised, the full set one that is cleared, and the two
    // between can show both.
    for (const int preset : {0, FE_INEXACT, FE_DIVBYZERO | FE_UNDERFLOW, all}) {
        feclearexcept(all);
        if (preset != 0) feraiseexcept(preset);
        // The volatile store keeps the result in use, so the call cannot be dropped as dead code.
        volatile float sink = GetParam().call();
        (void)sink;
        // The flags are read before any assertion code can touch them, then cleared so that
        // neither the reporting nor the next preset inherits them.
        const int after = fetestexcept(all);
        feclearexcept(all);
        EXPECT_EQ(after, preset) << "flags preset " << preset;
    }
}

// The row names become part of the test names, so they must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(All, CallerFlags, testing::ValuesIn(flagCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// Bad input ends in the failure value, except where a callee catches the fault itself and the
// caller goes on: ClampRange turns a NaN retry fraction into 0, ErlangB a NaN trunk count.
struct BadInput {
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    float (*call)();
    // Compared by bits, so a row with 0 demands +0 and rejects -0. Some rows compute this value
    // with another library function, which ties the two results together instead of fixing a
    // number.
    float expected;
};

// Some rows sit at a limit. 2147483648 is 2^31, one past the largest 32-bit count; ErlangC gives 0
// there, so nobody waits and ServiceLevel is 1. For trunks, the plain solver refuses at once when
// traffic * (1 - target) exceeds 10,000,000: 1.02e7 * 0.99 is 10,098,000. With 1e7 and target 0
// the product only equals the limit, so the search runs through its candidates before giving 0.
// Infinite traffic with target 1 skips that test, and ErlangB's 0 accepts the first trunk.
const BadInput kBadInputs[] = {
    {"ClampRangeNaNValue", [] { return ClampRange(kNaN, 0, 1); }, 0},
    {"ClampRangeNaNLow", [] { return ClampRange(0.5f, kNaN, 1); }, 0},
    {"ClampRangeNaNHigh", [] { return ClampRange(0.5f, 0, kNaN); }, 0},
    {"ClampRangeInfinite", [] { return ClampRange(kInf, 0, 1); }, 1},
    {"ErlangBNaNTrunks", [] { return ErlangB(kNaN, 5); }, 0},
    {"ErlangBNaNTraffic", [] { return ErlangB(10, kNaN); }, 0},
    {"ErlangBInfiniteTrunks", [] { return ErlangB(kInf, 5); }, 0},
    {"ErlangBInfiniteTraffic", [] { return ErlangB(10, kInf); }, 0},
    {"ErlangBCountLimit", [] { return ErlangB(2147483648.0f, 5); }, 0},
    {"ErlangCNaN", [] { return ErlangC(kNaN, 5); }, 0},
    {"ErlangCInfiniteTraffic", [] { return ErlangC(10, kInf); }, 0},
    {"ErlangCCountLimit", [] { return ErlangC(2147483648.0f, 5); }, 0},
    {"ServiceLevelCountLimitIsOne", [] { return ServiceLevel(180, 2147483648.0f, 20, 200); }, 1},
    {"AgentsForServiceLevelNaNTarget",
     [] { return float(AgentsForServiceLevel(180, kNaN, 20, 200)); }, 0},
    {"AgentsForServiceLevelNaNAnswerTime",
     [] { return float(AgentsForServiceLevel(180, 0.8f, kNaN, 200)); }, 0},
    {"AgentsForServiceLevelNaNCalls",
     [] { return float(AgentsForServiceLevel(180, 0.8f, 20, kNaN)); }, 0},
    {"AgentsForServiceLevelInfiniteCalls",
     [] { return float(AgentsForServiceLevel(180, 0.8f, 20, kInf)); }, 0},
    {"AgentsForServiceLevelAboveStaffLimit",
     [] { return float(AgentsForServiceLevel(3600, 0.8f, 20, 21474837)); }, 0},
    {"AgentsForServiceLevelRaisedAboveStaffLimit",
     [] { return float(AgentsForServiceLevel(3600, 0.8f, 20, 21474836)); }, 0},
    {"AgentsForASAAboveStaffLimit", [] { return float(AgentsForASA(3600, 20, 21474837)); }, 0},
    {"AgentsForASANaNCalls", [] { return float(AgentsForASA(180, 20, kNaN)); }, 0},
    {"AverageSpeedOfAnswerNaNStaff", [] { return AverageSpeedOfAnswer(180, kNaN, 200); }, 0},
    {"AverageSpeedOfAnswerNaNCalls", [] { return AverageSpeedOfAnswer(180, 13, kNaN); }, 0},
    {"ProbabilityDelayedInfiniteStaff", [] { return ProbabilityDelayed(180, kInf, 200); }, 0},
    {"ServiceLevelNaNAnswerTime", [] { return ServiceLevel(180, 13, kNaN, 200); }, 0},
    {"AgentOccupancyNaNStaff", [] { return AgentOccupancy(180, kNaN, 200); }, 0},
    {"MeasuresForStaffNaNStaffAsa", [] { return MeasuresForStaff(180, kNaN, 20, 200).asa; }, 0},
    {"StaffForServiceLevelNaNCap",
     [] { return float(StaffForServiceLevel(180, 0.8f, 20, 200, kNaN).agents); }, 0},
    {"StaffForServiceLevelCapNoStaffMeets",
     [] { return float(StaffForServiceLevel(180, 0.8f, 20, 200, -0.5f).agents); }, 0},
    {"StaffForServiceLevelFailedMeasuresZeroStaff",
     [] { return StaffForServiceLevel(180, kNaN, 20, 200).measures.asa; },
     AverageSpeedOfAnswer(180, 0, 200)},
    {"StaffForASAAboveStaffLimit", [] { return float(StaffForASA(3600, 20, 20, 21474837).agents); },
     0},
    {"ErlangBRetryNaNTrunks", [] { return ErlangBRetry(kNaN, 5, 0.5f); }, 0},
    {"ErlangBRetryInfiniteTraffic", [] { return ErlangBRetry(10, kInf, 0.5f); }, 0},
    {"ErlangBRetryNaNRetryCountsAsZero", [] { return ErlangBRetry(10, 5, kNaN); }, ErlangB(10, 5)},
    {"TrunksForBlockingNaNTarget", [] { return TrunksForBlocking(10, kNaN); }, 0},
    {"TrunksForBlockingNaNTraffic", [] { return TrunksForBlocking(kNaN, 0.01f); }, 0},
    {"TrunksForBlockingInfiniteTraffic", [] { return TrunksForBlocking(kInf, 0.01f); }, 0},
    {"TrunksForBlockingInfiniteTrafficTargetOne", [] { return TrunksForBlocking(kInf, 1); }, 1},
    {"TrunksForBlockingBeyondTrunkCap", [] { return TrunksForBlocking(1.02e7f, 0.01f); }, 0},
    {"TrunksForBlockingSearchPassesTrunkCap", [] { return TrunksForBlocking(1e7f, 0); }, 0},
    {"TrafficForBlockingNaNTrunks", [] { return TrafficForBlocking(kNaN, 0.01f); }, 0},
    {"TrafficForBlockingInfiniteTrunks", [] { return TrafficForBlocking(kInf, 0.01f); }, 0},
    {"TrafficForBlockingNaNTarget", [] { return TrafficForBlocking(10, kNaN); }, 0},
    {"TrafficForBlockingBeyondCountLimit", [] { return TrafficForBlocking(1e10f, 0.01f); }, 0},
    {"SearchTrafficNaNTarget", [] { return SearchTraffic(10, kNaN, 1, 0); }, 0},
    {"SearchTrafficNaNStep", [] { return SearchTraffic(10, 0.01f, kNaN, 0); }, 0},
    {"SearchTrafficNaNTrunksWalksOn", [] { return SearchTraffic(kNaN, 0.01f, 1, 0); }, 99},
    {"SearchTrafficNaNStart", [] { return SearchTraffic(10, 0, 1, kNaN); }, 0},
    {"SearchTrafficInfiniteStart", [] { return SearchTraffic(10, 0.01f, 1, kInf); }, 0},
    {"SearchTrafficInfiniteStep", [] { return SearchTraffic(10, 0.01f, kInf, 0); }, 0},
    {"SearchTrafficCandidateOverflow", [] { return SearchTraffic(10, 2, 3e38f, 3e38f); }, 0},
};

void PrintTo(const BadInput &row, std::ostream *out) {
    *out << row.name;
}

// The last load whose starting staff fits the candidate budget is still solved.
TEST(Limits, StartingStaffAtLimitIsSolved) {
    // One-hour calls make the load equal to the calls. As a float, 21474833 becomes 21474832; the
    // plain solver starts there, finds a / n equal to 1 and raises n to 21474833. Its budget of
    // 100 * n must fit in 32 bits: 21474836 * 100 is 2147483600, just under 2147483647, which is
    // why starting staffs end at 21474836. The answer must exceed the starting staff, so the
    // search has to take at least one step here.
    EXPECT_GT(AgentsForServiceLevel(3600, 0.8f, 20, 21474833), 21474833);
    EXPECT_GT(AgentsForASA(3600, 20, 21474833), 21474833);
}

class BadInputs : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, GiveTheirDefinedResult) {
    // Only the value is checked here; what the same kinds of input do to the floating-point flags
    // is the business of CallerFlags.
    EXPECT_TRUE(SameBits(GetParam().expected, GetParam().call()));
}

INSTANTIATE_TEST_SUITE_P(All, BadInputs, testing::ValuesIn(kBadInputs),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
