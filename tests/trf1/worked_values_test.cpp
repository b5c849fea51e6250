// SPDX-License-Identifier: MIT
// The documented worked values of every function: each row must round to its six-digit figure
// and match the model's result to the last bit.
#include "bits.h"
#include "trf1/trf1.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>

namespace {

using namespace trf1;
using trf1test::RoundsTo;
using trf1test::SameBits;

// Runs tables of named calls through one shared test body, one table for each function under test.
// A row pairs a call with two expected results, and the instantiation after the table feeds its
// rows to the body, which makes the call and checks the result against both. The calls sit in
// lambdas, so they run inside the test and not while the tables are being initialised. Many rows
// use the same load, 200 calls an hour of 180 seconds or 10 Erlangs, so figures in one table can
// be checked against another.
struct WorkedValue {
    // Becomes the last part of the test name, so it must be unique within its table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char *name;
    // A plain function pointer, so a row's lambda must capture nothing. Solvers that return an
    // integer are cast to float in their rows to fit the same signature.
    float (*call)();
    // A double, so that a decimal such as 0.0183846 is not first rounded to a single.
    double rounded; // the figure as documented, to six significant digits
    // Written as a hexadecimal literal so that no decimal conversion can move the last bit:
    // 0x1.cp+3f is 1.75 * 8 = 14.
    float exact;    // the model's single, bit for bit
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WorkedValue. Without it a failure would print the raw bytes of the row.
void PrintTo(const WorkedValue &row, std::ostream *out) {
    *out << row.name;
}

// Empty because a test needs no state beyond its row, which GetParam() supplies.
class Worked : public testing::TestWithParam<WorkedValue> {};

// Each documented case: its six-digit figure, and the model's single bit for bit.
TEST_P(Worked, MatchesFigureAndModelBits) {
    // Called once, so both checks judge the same result.
    const float computed = GetParam().call();
    // EXPECT rather than ASSERT lets the bit check run as well, so a failure tells a wrong figure
    // from a difference in the last bits alone.
    EXPECT_TRUE(RoundsTo(GetParam().rounded, computed));
    EXPECT_TRUE(SameBits(GetParam().exact, computed));
}

// Without this generator GoogleTest would number the rows, and inserting one would rename the
// tests after it.
std::string rowName(const testing::TestParamInfo<WorkedValue> &info) {
    return info.param.name;
}

// The snap rows pin that a value under 0.00001 becomes 0. The single nearest to 0.00001 lies just
// below it, so that row gives 0 too. The last two rows cross the bounds, low 2 and high 1: the
// high bound decides, and both 5 and 1.5 end at 1.
const WorkedValue kClampRange[] = {
    {"Half", [] { return static_cast<float>(ClampRange(0.5f, 0, 1)); }, 0.5, 0x1p-1f},
    {"BelowSnap", [] { return static_cast<float>(ClampRange(0.000009f, 0, 1)); }, 0, 0.0f},
    {"SingleNearestSnap", [] { return static_cast<float>(ClampRange(0.00001f, 0, 1)); }, 0, 0.0f},
    {"AboveHigh", [] { return static_cast<float>(ClampRange(1.5f, 0, 1)); }, 1, 0x1p+0f},
    {"Negative", [] { return static_cast<float>(ClampRange(-3, 0, 1)); }, 0, 0.0f},
    {"HighWinsOverLow", [] { return static_cast<float>(ClampRange(5, 2, 1)); }, 1, 0x1p+0f},
    {"HighWinsAfterLow", [] { return static_cast<float>(ClampRange(1.5f, 2, 1)); }, 1, 0x1p+0f},
};
// The first argument prefixes the test names, as in
// ClampRange/Worked.MatchesFigureAndModelBits/Half, and must differ between the instantiations of
// Worked. A new table runs only once it has an instantiation of its own.
INSTANTIATE_TEST_SUITE_P(ClampRange, Worked, testing::ValuesIn(kClampRange), rowName);

const WorkedValue kErlangB[] = {
    {"OneOne", [] { return static_cast<float>(ErlangB(1, 1)); }, 0.5, 0x1p-1f},
    {"TwoOne", [] { return static_cast<float>(ErlangB(2, 1)); }, 0.2, 0x1.99999ap-3f},
    {"FractionalTruncated", [] { return static_cast<float>(ErlangB(2.9f, 1)); }, 0.2,
     0x1.99999ap-3f},
    {"Ten5", [] { return static_cast<float>(ErlangB(10, 5)); }, 0.0183846, 0x1.2d367ap-6f},
    {"Ten10", [] { return static_cast<float>(ErlangB(10, 10)); }, 0.214582, 0x1.b776f2p-3f},
    {"Hundred80", [] { return static_cast<float>(ErlangB(100, 80)); }, 0.00399203, 0x1.059f2p-8f},
    {"AboveSnap25", [] { return static_cast<float>(ErlangB(25, 10)); }, 0.0000292696,
     0x1.eb1016p-16f},
    {"AboveSnap26", [] { return static_cast<float>(ErlangB(26, 10)); }, 0.0000112574,
     0x1.79bc84p-17f},
    {"BelowSnap27", [] { return static_cast<float>(ErlangB(27, 10)); }, 0, 0.0f},
    {"ZeroTrunks", [] { return static_cast<float>(ErlangB(0, 5)); }, 0, 0.0f},
    {"HalfTrunk", [] { return static_cast<float>(ErlangB(0.5f, 5)); }, 0, 0.0f},
    {"ZeroTraffic", [] { return static_cast<float>(ErlangB(10, 0)); }, 0, 0.0f},
    {"NegativeTrunks", [] { return static_cast<float>(ErlangB(-1, 5)); }, 0, 0.0f},
    {"NegativeTraffic", [] { return static_cast<float>(ErlangB(5, -1)); }, 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(ErlangB, Worked, testing::ValuesIn(kErlangB), rowName);

// With fractional agents the Erlang B part uses the whole agents but the occupancy uses the full
// number. For 10.5 agents and 10 Erlangs, B(10, 10) = 0.214582 and the occupancy is 10 / 10.5 =
// 0.952381, so C = 0.214582 / (1 - 0.952381 * 0.785418) = 0.851574. Traffic equal to or above the
// agents gives 1, while less than one agent gives 0 even when overloaded.
const WorkedValue kErlangC[] = {
    {"OneHalf", [] { return static_cast<float>(ErlangC(1, 0.5f)); }, 0.5, 0x1p-1f},
    {"Ten8", [] { return static_cast<float>(ErlangC(10, 8)); }, 0.409180, 0x1.a3001ep-2f},
    {"Eleven10", [] { return static_cast<float>(ErlangC(11, 10)); }, 0.682118, 0x1.5d3e98p-1f},
    {"Twelve10", [] { return static_cast<float>(ErlangC(12, 10)); }, 0.449388, 0x1.cc2c6cp-2f},
    {"FiveHalf", [] { return static_cast<float>(ErlangC(5, 0.5f)); }, 0.000175500, 0x1.700cf2p-13f},
    {"FractionalAgents", [] { return static_cast<float>(ErlangC(10.5f, 10)); }, 0.851574,
     0x1.b40184p-1f},
    {"Saturated", [] { return static_cast<float>(ErlangC(10, 10)); }, 1, 0x1p+0f},
    {"Overloaded", [] { return static_cast<float>(ErlangC(10, 12)); }, 1, 0x1p+0f},
    {"ZeroAgents", [] { return static_cast<float>(ErlangC(0, 5)); }, 0, 0.0f},
    {"BelowOneAgent", [] { return static_cast<float>(ErlangC(0.5f, 2)); }, 0, 0.0f},
    {"ZeroTraffic", [] { return static_cast<float>(ErlangC(20, 0)); }, 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(ErlangC, Worked, testing::ValuesIn(kErlangC), rowName);

// The reference load is 10 Erlangs. The search starts from 10 agents, raised to 11 because the
// occupancy must be below 1, which is the answer for a target of 0. Thirteen agents reach only
// 0.795595, so a target of 0.8 needs 14. A target above 1 is cut to 1, hence 25 in both rows.
// Without calls the search still starts at 1 agent, while a handle time of 0 divides by zero and
// gives 0.
const WorkedValue kAgentsForServiceLevel[] = {
    {"Reference", [] { return static_cast<float>(AgentsForServiceLevel(180, 0.8f, 20, 200)); }, 14,
     0x1.cp+3f},
    {"Target90", [] { return static_cast<float>(AgentsForServiceLevel(180, 0.9f, 20, 200)); }, 15,
     0x1.ep+3f},
    {"TargetZeroStartingStaff",
     [] { return static_cast<float>(AgentsForServiceLevel(180, 0, 20, 200)); }, 11, 0x1.6p+3f},
    {"TargetOne", [] { return static_cast<float>(AgentsForServiceLevel(180, 1, 20, 200)); }, 25,
     0x1.9p+4f},
    {"TargetAboveOne", [] { return static_cast<float>(AgentsForServiceLevel(180, 1.5f, 20, 200)); },
     25, 0x1.9p+4f},
    {"AnswerTimeZero", [] { return static_cast<float>(AgentsForServiceLevel(180, 0.8f, 0, 200)); },
     14, 0x1.cp+3f},
    {"RoundsHalfUp", [] { return static_cast<float>(AgentsForServiceLevel(180, 0.8f, 20, 190)); },
     13, 0x1.ap+3f},
    {"SmallLoad", [] { return static_cast<float>(AgentsForServiceLevel(180, 0.8f, 20, 10)); }, 2,
     0x1p+1f},
    {"NoCalls", [] { return static_cast<float>(AgentsForServiceLevel(180, 0.8f, 20, 0)); }, 1,
     0x1p+0f},
    {"HandleTimeZero", [] { return static_cast<float>(AgentsForServiceLevel(0, 0.8f, 20, 200)); },
     0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(AgentsForServiceLevel, Worked, testing::ValuesIn(kAgentsForServiceLevel),
                         rowName);

// Twelve agents answer in about 40.4 seconds and thirteen in 17.1, so a target of 20 needs 13. A
// negative target is replaced by 1 second, but 0 is kept: it is met only when the delay itself is
// 0, which at 10 Erlangs first happens with 27 agents. A target of 1000 is already met by the
// starting staff of 11.
const WorkedValue kAgentsForASA[] = {
    {"Reference", [] { return static_cast<float>(AgentsForASA(180, 20, 200)); }, 13, 0x1.ap+3f},
    {"TargetZero", [] { return static_cast<float>(AgentsForASA(180, 0, 200)); }, 27, 0x1.bp+4f},
    {"NegativeTargetIsOneSecond", [] { return static_cast<float>(AgentsForASA(180, -5, 200)); }, 17,
     0x1.1p+4f},
    {"TargetOne", [] { return static_cast<float>(AgentsForASA(180, 1, 200)); }, 17, 0x1.1p+4f},
    {"Target1000", [] { return static_cast<float>(AgentsForASA(180, 1000, 200)); }, 11, 0x1.6p+3f},
    {"NoCalls", [] { return static_cast<float>(AgentsForASA(180, 20, 0)); }, 1, 0x1p+0f},
    {"HandleTimeZero", [] { return static_cast<float>(AgentsForASA(0, 20, 200)); }, 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(AgentsForASA, Worked, testing::ValuesIn(kAgentsForASA), rowName);

// Thirteen by hand: the delay 0.285270 over 13 * 20 * (1 - 10/13) = 60 is the wait in hours, and
// times 3600 it is 17.1162 seconds. An occupancy of 1 or more gives the fixed 999999. Zero staff
// counts as one agent: 10 calls an hour are 0.5 Erlang, the delay is 0.5, and 0.5 / (20 * 0.5)
// hours is 180 seconds.
const WorkedValue kAverageSpeedOfAnswer[] = {
    {"Thirteen", [] { return static_cast<float>(AverageSpeedOfAnswer(180, 13, 200)); }, 17.1162,
     0x1.11dc12p+4f},
    {"Eleven", [] { return static_cast<float>(AverageSpeedOfAnswer(180, 11, 200)); }, 122.781,
     0x1.eb201p+6f},
    {"TwelveHalf", [] { return static_cast<float>(AverageSpeedOfAnswer(180, 12.5f, 200)); },
     29.1463, 0x1.d2573ap+4f},
    {"TenHalf", [] { return static_cast<float>(AverageSpeedOfAnswer(180, 10.5f, 200)); }, 306.567,
     0x1.329112p+8f},
    {"SaturatedTen", [] { return static_cast<float>(AverageSpeedOfAnswer(180, 10, 200)); }, 999999,
     0x1.e847ep+19f},
    {"OverloadedEight", [] { return static_cast<float>(AverageSpeedOfAnswer(180, 8, 200)); },
     999999, 0x1.e847ep+19f},
    {"ZeroStaffIsOne", [] { return static_cast<float>(AverageSpeedOfAnswer(180, 0, 10)); }, 180,
     0x1.68p+7f},
    {"NoCalls", [] { return static_cast<float>(AverageSpeedOfAnswer(180, 5, 0)); }, 0, 0.0f},
    {"HandleTimeZero", [] { return static_cast<float>(AverageSpeedOfAnswer(0, 13, 200)); }, 0,
     0.0f},
};
INSTANTIATE_TEST_SUITE_P(AverageSpeedOfAnswer, Worked, testing::ValuesIn(kAverageSpeedOfAnswer),
                         rowName);

// Here zero staff gives 0 and is not replaced by one agent as in AverageSpeedOfAnswer. The row for
// 12.5 agents keeps the fraction in the occupancy, 10 / 12.5 = 0.8.
const WorkedValue kProbabilityDelayed[] = {
    {"Thirteen", [] { return static_cast<float>(ProbabilityDelayed(180, 13, 200)); }, 0.285270,
     0x1.241dfp-2f},
    {"TwelveHalf", [] { return static_cast<float>(ProbabilityDelayed(180, 12.5f, 200)); }, 0.404810,
     0x1.9e866ap-2f},
    {"Overloaded", [] { return static_cast<float>(ProbabilityDelayed(180, 8, 200)); }, 1, 0x1p+0f},
    {"ZeroStaff", [] { return static_cast<float>(ProbabilityDelayed(180, 0, 200)); }, 0, 0.0f},
    {"HandleTimeZero", [] { return static_cast<float>(ProbabilityDelayed(0, 13, 200)); }, 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(ProbabilityDelayed, Worked, testing::ValuesIn(kProbabilityDelayed),
                         rowName);

// Thirteen by hand: 1 - 0.285270 * e^((10 - 13) * 20 / 180) = 0.795595. With an answer time of 0
// the exponential is 1, which leaves 1 - 0.285270 = 0.714730. Overload makes the formula negative,
// and it is clamped to 0. Half an agent gives 1 because Erlang C is 0 below one agent, so nothing
// is subtracted.
const WorkedValue kServiceLevel[] = {
    {"Thirteen", [] { return static_cast<float>(ServiceLevel(180, 13, 20, 200)); }, 0.795595,
     0x1.975834p-1f},
    {"AnswerTimeZero", [] { return static_cast<float>(ServiceLevel(180, 13, 0, 200)); }, 0.714730,
     0x1.6df108p-1f},
    {"Thirty", [] { return static_cast<float>(ServiceLevel(180, 30, 20, 200)); }, 1, 0x1p+0f},
    {"Saturated", [] { return static_cast<float>(ServiceLevel(180, 10, 20, 200)); }, 0, 0.0f},
    {"Overloaded", [] { return static_cast<float>(ServiceLevel(180, 8, 20, 200)); }, 0, 0.0f},
    {"ZeroStaff", [] { return static_cast<float>(ServiceLevel(180, 0, 20, 200)); }, 0, 0.0f},
    {"HalfAgent", [] { return static_cast<float>(ServiceLevel(180, 0.5f, 20, 200)); }, 1, 0x1p+0f},
    {"HandleTimeZero", [] { return static_cast<float>(ServiceLevel(0, 13, 20, 200)); }, 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(ServiceLevel, Worked, testing::ValuesIn(kServiceLevel), rowName);

// Traffic over staff, clamped: 10 / 13 = 0.769231, and 10 / 8 = 1.25 becomes 1. Ten million agents
// give 0.000001, which is under the snap and so 0.
const WorkedValue kAgentOccupancy[] = {
    {"Thirteen", [] { return static_cast<float>(AgentOccupancy(180, 13, 200)); }, 0.769231,
     0x1.89d89ep-1f},
    {"Overloaded", [] { return static_cast<float>(AgentOccupancy(180, 8, 200)); }, 1, 0x1p+0f},
    {"ZeroStaff", [] { return static_cast<float>(AgentOccupancy(180, 0, 200)); }, 0, 0.0f},
    {"TenMillionBelowSnap", [] { return static_cast<float>(AgentOccupancy(180, 10000000, 200)); },
     0, 0.0f},
    {"HandleTimeZero", [] { return static_cast<float>(AgentOccupancy(0, 13, 200)); }, 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(AgentOccupancy, Worked, testing::ValuesIn(kAgentOccupancy), rowName);

// OneTrunk by hand: the plain blocking is 1/2, retries raise the traffic to 1 / (1 - 1/2) = 2, and
// the blocking becomes 2 / (1 + 2) = 0.666667. The rows with more trunks fit this correction made
// at every step of the recursion, not once at the end. With 34000000 Erlangs the first blocking,
// 34000000 / 34000001, rounds to 1 as a single, so a retry share of 1 divides by zero and gives 0,
// while 0.99 does not.
const WorkedValue kErlangBRetry[] = {
    {"RetryZeroIsErlangB", [] { return static_cast<float>(ErlangBRetry(10, 5, 0)); }, 0.0183846,
     0x1.2d367ap-6f},
    {"RetryNegativeIsZero", [] { return static_cast<float>(ErlangBRetry(10, 5, -1)); }, 0.0183846,
     0x1.2d367ap-6f},
    {"RetryHalf", [] { return static_cast<float>(ErlangBRetry(10, 5, 0.5f)); }, 0.0267440,
     0x1.b62c5ap-6f},
    {"RetryOne", [] { return static_cast<float>(ErlangBRetry(10, 5, 1)); }, 0.0436972,
     0x1.65f7a2p-5f},
    {"RetryAboveOneIsOne", [] { return static_cast<float>(ErlangBRetry(10, 5, 1.5f)); }, 0.0436972,
     0x1.65f7a2p-5f},
    {"OneTrunk", [] { return static_cast<float>(ErlangBRetry(1, 1, 1)); }, 0.666667,
     0x1.555556p-1f},
    {"FiveFive", [] { return static_cast<float>(ErlangBRetry(5, 5, 0.3f)); }, 0.336741477,
     0x1.58d2c2p-2f},
    {"TenTen", [] { return static_cast<float>(ErlangBRetry(10, 10, 0.5f)); }, 0.303987,
     0x1.37487p-2f},
    {"Eighteen", [] { return static_cast<float>(ErlangBRetry(18, 10, 0.5f)); }, 0.0110015,
     0x1.687edcp-7f},
    {"ZeroTrunks", [] { return static_cast<float>(ErlangBRetry(0, 5, 0.5f)); }, 0, 0.0f},
    {"DivisionByZero", [] { return static_cast<float>(ErlangBRetry(10, 34000000, 1)); }, 0, 0.0f},
    {"NearlyAllRetry", [] { return static_cast<float>(ErlangBRetry(10, 34000000, 0.99f)); }, 1,
     0x1p+0f},
    {"NegativeTrunks", [] { return static_cast<float>(ErlangBRetry(-1, 5, 0.5f)); }, 0, 0.0f},
    {"NegativeTraffic", [] { return static_cast<float>(ErlangBRetry(10, -5, 0.5f)); }, 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(ErlangBRetry, Worked, testing::ValuesIn(kErlangBRetry), rowName);

// The answer is the least number of trunks whose blocking does not exceed the target. A target of
// 0 is met at 27 trunks, where ErlangB(27, 10) snaps to 0. No traffic and a target of 1 both give
// the minimum of 1, while negative input gives 0.
const WorkedValue kTrunksForBlocking[] = {
    {"Ten1Percent", [] { return static_cast<float>(TrunksForBlocking(10, 0.01f)); }, 18, 0x1.2p+4f},
    {"Ten2Percent", [] { return static_cast<float>(TrunksForBlocking(10, 0.02f)); }, 17, 0x1.1p+4f},
    {"Hundred1Percent", [] { return static_cast<float>(TrunksForBlocking(100, 0.01f)); }, 117,
     0x1.d4p+6f},
    {"HalfErlang", [] { return static_cast<float>(TrunksForBlocking(0.5f, 0.01f)); }, 4, 0x1p+2f},
    {"TargetZero", [] { return static_cast<float>(TrunksForBlocking(10, 0)); }, 27, 0x1.bp+4f},
    {"NoTraffic", [] { return static_cast<float>(TrunksForBlocking(0, 0.01f)); }, 1, 0x1p+0f},
    {"TargetOne", [] { return static_cast<float>(TrunksForBlocking(10, 1)); }, 1, 0x1p+0f},
    {"NegativeTraffic", [] { return static_cast<float>(TrunksForBlocking(-1, 0.01f)); }, 0, 0.0f},
    {"NegativeTarget", [] { return static_cast<float>(TrunksForBlocking(10, -0.01f)); }, 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(TrunksForBlocking, Worked, testing::ValuesIn(kTrunksForBlocking), rowName);

// The search has a finite step: for one trunk A / (1 + A) = 0.01 solves to 0.010101, but 0.0101 is
// expected. Its result need not be equally fine for similar sizes, as 990 trunks give the whole
// number 961 and 1000 give 971.204. Blocking cannot exceed 1, so a target of 1.1 is never met and
// gives 0. A target of exactly 1 is met only through rounding, so that figure depends on the
// single-precision arithmetic.
const WorkedValue kTrafficForBlocking[] = {
    {"Ten", [] { return static_cast<float>(TrafficForBlocking(10, 0.01f)); }, 4.46110,
     0x1.1d82aep+2f},
    {"TrunksTruncated", [] { return static_cast<float>(TrafficForBlocking(10.9f, 0.01f)); },
     4.46110, 0x1.1d82aep+2f},
    {"TwentyFour", [] { return static_cast<float>(TrafficForBlocking(24, 0.01f)); }, 15.2949,
     0x1.e96fdep+3f},
    {"Hundred", [] { return static_cast<float>(TrafficForBlocking(100, 0.01f)); }, 84.0641,
     0x1.5041a6p+6f},
    {"Fifty5Percent", [] { return static_cast<float>(TrafficForBlocking(50, 0.05f)); }, 44.5330,
     0x1.64438ep+5f},
    {"TenHalfPercent", [] { return static_cast<float>(TrafficForBlocking(10, 0.005f)); }, 3.96060,
     0x1.faf4e4p+1f},
    {"Ten50Percent", [] { return static_cast<float>(TrafficForBlocking(10, 0.5f)); }, 18.2726,
     0x1.245c8ep+4f},
    {"OneTrunkFinestStep", [] { return static_cast<float>(TrafficForBlocking(1, 0.01f)); },
     0.0101000, 0x1.4af4fp-7f},
    {"BudgetKeepsCoarseGrid", [] { return static_cast<float>(TrafficForBlocking(990, 0.01f)); },
     961, 0x1.e08p+9f},
    {"FullyRefined", [] { return static_cast<float>(TrafficForBlocking(1000, 0.01f)); }, 971.204,
     0x1.e59a1cp+9f},
    {"TargetZero", [] { return static_cast<float>(TrafficForBlocking(10, 0)); }, 0, 0.0f},
    {"NegativeTarget", [] { return static_cast<float>(TrafficForBlocking(10, -0.01f)); }, 0, 0.0f},
    {"BelowOneTrunk", [] { return static_cast<float>(TrafficForBlocking(0.5f, 0.01f)); }, 0, 0.0f},
    {"TargetAboveOneOverflows", [] { return static_cast<float>(TrafficForBlocking(10, 1.1f)); }, 0,
     0.0f},
    {"TargetOne", [] { return static_cast<float>(TrafficForBlocking(10, 1)); }, 990000000,
     0x1.d8119cp+29f},
};
INSTANTIATE_TEST_SUITE_P(TrafficForBlocking, Worked, testing::ValuesIn(kTrafficForBlocking),
                         rowName);

} // namespace
