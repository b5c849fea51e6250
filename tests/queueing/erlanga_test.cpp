// SPDX-License-Identifier: MIT
// Erlang A against the birth-death chain and high-precision figures, its three limits,
// monotonicity, fractional staff, overload, bad input and the caller's flags.
#include "reference.h"

#include "queueing/queueing.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using queueing::ErlangA;
using queueing::Measures;
using queueingtest::ChainMeasures;
using queueingtest::Describe;
using queueingtest::Near;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHandle = 180;

double callsFor(double erlangs) {
    return erlangs * 3600 / kHandle;
}

void ExpectMeasuresNear(const Measures &expected, const Measures &actual, double relative,
                        double absolute) {
    EXPECT_TRUE(Near(expected.probWait, actual.probWait, relative, absolute)) << "probWait";
    EXPECT_TRUE(Near(expected.probAbandon, actual.probAbandon, relative, absolute))
        << "probAbandon";
    EXPECT_TRUE(Near(expected.serviceLevel, actual.serviceLevel, relative, absolute))
        << "serviceLevel";
    EXPECT_TRUE(Near(expected.asa, actual.asa, relative, absolute * 1e3)) << "asa";
    EXPECT_TRUE(Near(expected.occupancy, actual.occupancy, relative, absolute)) << "occupancy";
}

struct ChainCase {
    int agents;
    double load;  // offered traffic over agents
    double ratio; // mean patience over mean handle time
    double answer;
};

std::string ChainName(const testing::TestParamInfo<ChainCase> &info) {
    auto text = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        for (char &c : s)
            if (c == '.') c = 'p';
        return s;
    };
    const ChainCase &c = info.param;
    return "n" + std::to_string(c.agents) + "_load" + text(c.load) + "_patience" + text(c.ratio) +
           "aht_T" + text(c.answer);
}

std::vector<ChainCase> ChainCases() {
    std::vector<ChainCase> cases;
    for (const int n : {1, 2, 5, 10, 20, 40})
        for (const double load : {0.3, 0.9, 1.0, 1.2, 2.0})
            for (const double ratio : {0.5, 1.0, 2.0, 5.0})
                for (const double answer : {0.0, 15.0, 240.0})
                    if (n * ratio == std::round(n * ratio))
                        cases.push_back({n, load, ratio, answer});
    return cases;
}

class AgainstChain : public testing::TestWithParam<ChainCase> {};

// The state-by-state chain is an independent derivation: waiting and abandoning from the
// queue length (Little's law), occupancy from the busy agents, the service level from each
// caller's own phases.
TEST_P(AgainstChain, EveryMeasure) {
    const ChainCase c = GetParam();
    const double a = c.load * c.agents;
    const Measures expected = ChainMeasures(c.agents, a, c.ratio, kHandle, c.answer);
    const Measures actual = ErlangA(c.agents, callsFor(a), kHandle, c.ratio * kHandle, c.answer);
    ExpectMeasuresNear(expected, actual, 1e-11, 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Whole, AgainstChain, testing::ValuesIn(ChainCases()), ChainName);

// Large groups, where the series run to thousands of terms or are sampled (overload with long
// patience). Expected figures computed to 40 digits with mpmath 1.3 by quadrature of the
// offered-wait density f(v) = n μ p(n) exp(x (1 - e^-θv) - n μ v) and the incomplete gamma
// function for the Erlang B part (a derivation independent of the library's series).
struct PinnedCase {
    const char *name;
    double agents, erlangs, patience, answer;
    Measures expected;
};

class Pinned : public testing::TestWithParam<PinnedCase> {};

TEST_P(Pinned, MatchesHighPrecision) {
    const PinnedCase &c = GetParam();
    const Measures actual = ErlangA(c.agents, callsFor(c.erlangs), kHandle, c.patience, c.answer);
    ExpectMeasuresNear(c.expected, actual, 1e-10, 1e-13);
}

INSTANTIATE_TEST_SUITE_P(
    Mpmath, Pinned,
    testing::Values(PinnedCase{"n1000_load0p95_patience120",
                               1000,
                               950,
                               120,
                               20,
                               {0.05153364301691779, 0.00094444995397040262, 0.99905553650971713,
                                0.11160251429529307, 0.94910277254372812}},
                    // Its service level, 1.09e-1443, is below the range of a double.
                    PinnedCase{"n10000_load1p2_patience3600_sampled",
                               10000,
                               12000,
                               3600,
                               20,
                               {1.0, 0.16666666666666667, 0, 656.34860446573665, 1.0}},
                    PinnedCase{"n100000_load0p95_patience120",
                               100000,
                               95000,
                               120,
                               20,
                               {1.7078025220735813e-58, 5.0651283314709944e-62, 1.0,
                                6.0763610603962306e-60, 0.95}},
                    PinnedCase{"n100000_load2_patience36000_T3600",
                               100000,
                               200000,
                               36000,
                               3600,
                               {1.0, 0.5, 1.1479437019748901e-41, 24953.297600158039, 1.0}},
                    PinnedCase{"n10000_critical_patience36000",
                               10000,
                               10000,
                               36000,
                               20,
                               {0.93413425073174238, 0.00052692969585634032, 0.59616661095275562,
                                18.971059838852392, 0.99947307030414366}},
                    PinnedCase{"n7p5_real_load1p2_patience300",
                               7.5,
                               9,
                               300,
                               30,
                               {0.80569311778927367, 0.21206402596737796, 0.31706882536510484,
                                63.878121986684936, 0.94552316883914645}},
                    PinnedCase{"n250p25_real_patience60",
                               250.25,
                               240,
                               60,
                               15,
                               {0.19885292436851018, 0.01451744794029103, 0.98298504003346131,
                                0.82983394206973445, 0.94511813184547514}},
                    PinnedCase{"n40_load0p3_patience1",
                               40,
                               12,
                               1,
                               0,
                               {0.00000000011690250613511941, 0.000000000096162382491256592,
                                0.99999999988309749, 0.000000000017250559162934755,
                                0.29999999997115129}}),
    [](const auto &info) { return std::string(info.param.name); });

// The worked example of the help page, as printed there (percentages and seconds to three
// decimals): 200 calls per hour of 180 s, patience 120 s, answer time 20 s.
TEST(HelpPage, WorkedExample) {
    struct Row {
        double staff, waiting, abandoned, serviceLevel, asa, occupancy;
    };
    const Row rows[] = {
        {10, 49.685, 13.746, 63.994, 14.554, 86.254}, {11, 38.282, 9.416, 74.221, 9.783, 82.350},
        {12, 27.981, 6.160, 82.558, 6.335, 78.200},   {13, 19.372, 3.843, 88.855, 3.939, 73.967},
        {14, 12.698, 2.284, 93.273, 2.345, 69.797},
    };
    for (const Row &row : rows) {
        const Measures m = ErlangA(row.staff, 200, 180, 120, 20);
        SCOPED_TRACE("staff " + std::to_string(row.staff));
        EXPECT_NEAR(row.waiting, 100 * m.probWait, 0.0005);
        EXPECT_NEAR(row.abandoned, 100 * m.probAbandon, 0.0005);
        EXPECT_NEAR(row.serviceLevel, 100 * m.serviceLevel, 0.0005);
        EXPECT_NEAR(row.asa, m.asa, 0.0005);
        EXPECT_NEAR(row.occupancy, 100 * m.occupancy, 0.0005);
    }
}

TEST(Limits, PatienceEqualToHandleTimeGivesThePoissonValues) {
    // With patience = handle time every caller leaves at the rate it would be served, so the
    // number in the system is Poisson(a): P(wait) = P(N >= n), P(abandon) = E[(N - n)+] / a,
    // occupancy = E[min(N, n)] / n.
    for (const int n : {1, 7, 50, 1000, 10000}) {
        for (const double load : {0.3, 0.9, 1.0, 1.1, 2.0}) {
            const long double a = load * n;
            // Poisson terms relative to the mode, normalised afterwards.
            const int mode = static_cast<int>(a);
            const int top = static_cast<int>(a + 40 * std::sqrt(a) + n + 50);
            std::vector<long double> p(top + 1);
            p[mode] = 1;
            for (int k = mode + 1; k <= top; ++k)
                p[k] = p[k - 1] * a / k;
            for (int k = mode - 1; k >= 0; --k)
                p[k] = p[k + 1] * (k + 1) / a;
            long double total = 0, below = 0, excess = 0, busy = 0;
            for (int k = 0; k <= top; ++k) {
                total += p[k];
                if (k < n) below += p[k];
                if (k > n) excess += p[k] * (k - n);
                busy += p[k] * std::min(k, n);
            }
            below /= total;
            excess /= total;
            busy /= total;
            SCOPED_TRACE("n=" + std::to_string(n) + " load=" + std::to_string(load));
            const Measures m = ErlangA(n, callsFor(static_cast<double>(a)), kHandle, kHandle, 20);
            EXPECT_TRUE(Near(static_cast<double>(1 - below), m.probWait, 1e-12, 1e-15));
            EXPECT_TRUE(Near(static_cast<double>(excess / a), m.probAbandon, 1e-12, 1e-15));
            EXPECT_TRUE(Near(static_cast<double>(busy / n), m.occupancy, 1e-12, 1e-15));
        }
    }
}

TEST(Limits, InfinitePatienceIsErlangC) {
    for (const double n : {3.0, 13.0, 13.5, 120.0, 5000.0}) {
        for (const double load : {0.3, 0.77, 0.98}) {
            const double a = load * n;
            const double c = queueing::ErlangC(n, a);
            const Measures m = ErlangA(n, callsFor(a), kHandle, kInf, 20);
            SCOPED_TRACE("n=" + std::to_string(n) + " load=" + std::to_string(load));
            EXPECT_TRUE(Near(c, m.probWait, 1e-13, 0));
            EXPECT_EQ(0, m.probAbandon);
            EXPECT_TRUE(Near(1 - c * std::exp(-(n - a) * 20 / kHandle), m.serviceLevel, 1e-12, 0));
            EXPECT_TRUE(Near(c * kHandle / (n - a), m.asa, 1e-12, 0));
            EXPECT_TRUE(Near(load, m.occupancy, 1e-13, 0));
            // Very long but finite patience approaches it. The queue's tail weights shrink by
            // about exp(-θ j^2 / (2 n μ)) at length j, so the patience must dwarf the waits
            // squared: 10^12 seconds against waits of up to an hour.
            const Measures nearly = ErlangA(n, callsFor(a), kHandle, 1e12, 20);
            EXPECT_TRUE(Near(m.probWait, nearly.probWait, 1e-6, 1e-12));
            EXPECT_TRUE(Near(m.serviceLevel, nearly.serviceLevel, 1e-6, 1e-12));
            EXPECT_TRUE(Near(m.asa, nearly.asa, 1e-6, 1e-12));
            EXPECT_LT(nearly.probAbandon, 1e-6);
        }
    }
    // The textbook example of the help page: 10 Erlangs on 13 agents.
    const Measures help = ErlangA(13, 200, 180, kInf, 20);
    EXPECT_NEAR(0.28527, help.probWait, 5e-6);
    EXPECT_NEAR(0.79559, help.serviceLevel, 5e-6);
    EXPECT_NEAR(17.116, help.asa, 5e-4);
}

TEST(Limits, InfinitePatienceInOverload) {
    for (const double n : {0.0, 5.0, 10.0}) {
        const Measures m = ErlangA(n, callsFor(10), kHandle, kInf, 20);
        EXPECT_EQ(1, m.probWait);
        EXPECT_EQ(0, m.probAbandon);
        EXPECT_EQ(0, m.serviceLevel);
        EXPECT_EQ(kInf, m.asa);
        EXPECT_EQ(1, m.occupancy);
    }
}

TEST(Limits, ShortPatienceTendsToErlangB) {
    for (const double n : {1.0, 4.5, 13.0, 200.0}) {
        for (const double load : {0.5, 1.0, 1.7}) {
            const double a = load * n;
            const double b = queueing::ErlangB(n, a);
            SCOPED_TRACE("n=" + std::to_string(n) + " load=" + std::to_string(load));
            const Measures zero = ErlangA(n, callsFor(a), kHandle, 0, 20);
            EXPECT_TRUE(Near(b, zero.probWait, 1e-14, 0));
            EXPECT_TRUE(Near(b, zero.probAbandon, 1e-14, 0));
            EXPECT_TRUE(Near(1 - b, zero.serviceLevel, 1e-14, 0));
            EXPECT_EQ(0, zero.asa);
            const Measures brief = ErlangA(n, callsFor(a), kHandle, 1e-9, 20);
            EXPECT_TRUE(Near(b, brief.probWait, 1e-6, 0));
            EXPECT_TRUE(Near(b, brief.probAbandon, 1e-6, 0));
            EXPECT_TRUE(Near(1 - b, brief.serviceLevel, 1e-6, 0));
            EXPECT_LT(brief.asa, 1e-5);
        }
    }
}

// later is no more than earlier, allowing for rounding (1e-14 absolute, 1e-13 relative).
testing::AssertionResult NoMore(double later, double earlier) {
    if (later <= earlier + 1e-14 + 1e-13 * std::fabs(earlier)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Describe(later) << " after " << Describe(earlier);
}

// Service level rises, and waiting, abandoning, ASA and occupancy fall, as staff is added.
TEST(Monotonic, InAgentsWholeAndReal) {
    for (const double a : {0.4, 8.0, 95.0}) {
        for (const double patience : {5.0, 90.0, 600.0, 7200.0}) {
            Measures before = ErlangA(0.05, callsFor(a), kHandle, patience, 20);
            for (double n = 0.1; n < 2 * a + 20; n += 0.05) {
                const Measures m = ErlangA(n, callsFor(a), kHandle, patience, 20);
                SCOPED_TRACE("n=" + std::to_string(n) + " a=" + std::to_string(a) +
                             " patience=" + std::to_string(patience));
                ASSERT_TRUE(NoMore(m.probWait, before.probWait));
                ASSERT_TRUE(NoMore(m.probAbandon, before.probAbandon));
                ASSERT_TRUE(NoMore(before.serviceLevel, m.serviceLevel));
                ASSERT_TRUE(NoMore(m.asa, before.asa));
                ASSERT_TRUE(NoMore(m.occupancy, before.occupancy));
                before = m;
            }
        }
    }
}

// More patience: more callers wait and fewer hang up, waits get longer and agents busier.
TEST(Monotonic, InPatience) {
    for (const double n : {3.0, 12.5, 150.0}) {
        for (const double load : {0.6, 1.0, 1.4}) {
            const double a = load * n;
            Measures before = ErlangA(n, callsFor(a), kHandle, 0, 20);
            for (double patience = 1; patience < 40000; patience *= 1.25) {
                const Measures m = ErlangA(n, callsFor(a), kHandle, patience, 20);
                SCOPED_TRACE("n=" + std::to_string(n) + " load=" + std::to_string(load) +
                             " patience=" + std::to_string(patience));
                ASSERT_TRUE(NoMore(before.probWait, m.probWait));
                ASSERT_TRUE(NoMore(m.probAbandon, before.probAbandon));
                ASSERT_TRUE(NoMore(before.asa, m.asa));
                ASSERT_TRUE(NoMore(before.occupancy, m.occupancy));
                before = m;
            }
        }
    }
}

// A measure at n + 0.37 agents lies between its values at n and n + 1 (strictly, where those
// differ by more than rounding).
testing::AssertionResult Between(double low, double mid, double high) {
    const double lo = std::fmin(low, high), hi = std::fmax(low, high);
    const bool strict = hi - lo > 1e-12 * hi + 1e-13;
    if (strict ? (mid > lo && mid < hi) : (mid >= lo - 1e-14 && mid <= hi + 1e-14))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << mid << " not between " << low << " and " << high;
}

TEST(Fractional, BetweenTheWholeNeighbours) {
    for (const double a : {2.0, 30.0, 700.0}) {
        for (const double patience : {30.0, 300.0}) {
            for (int n = 1; n < 2 * a; n += n < 40 ? 1 : 17) {
                const Measures low = ErlangA(n, callsFor(a), kHandle, patience, 20);
                const Measures high = ErlangA(n + 1, callsFor(a), kHandle, patience, 20);
                const Measures mid = ErlangA(n + 0.37, callsFor(a), kHandle, patience, 20);
                SCOPED_TRACE("n=" + std::to_string(n) + ".37 a=" + std::to_string(a));
                EXPECT_TRUE(Between(low.probWait, mid.probWait, high.probWait));
                EXPECT_TRUE(Between(low.probAbandon, mid.probAbandon, high.probAbandon));
                EXPECT_TRUE(Between(low.serviceLevel, mid.serviceLevel, high.serviceLevel));
                EXPECT_TRUE(Between(low.asa, mid.asa, high.asa));
                EXPECT_TRUE(Between(low.occupancy, mid.occupancy, high.occupancy));
            }
        }
    }
}

TEST(Overload, LongPatienceStaysFinite) {
    // Twice the load the agents can carry, callers who wait up to ten hours on average: the
    // series peak near e^(10^6) relative to the first term and must not overflow.
    for (const double n : {10.0, 1000.0, 100000.0}) {
        const Measures m = ErlangA(n, callsFor(2 * n), kHandle, 36000, 20);
        SCOPED_TRACE("n=" + std::to_string(n));
        EXPECT_TRUE(std::isfinite(m.asa));
        EXPECT_EQ(1, m.probWait);
        // Nearly every second caller must hang up; the agents are always busy.
        EXPECT_NEAR(0.5, m.probAbandon, 0.01);
        EXPECT_NEAR(1, m.occupancy, 0.01);
        EXPECT_GE(m.serviceLevel, 0);
        EXPECT_LT(m.serviceLevel, 1e-3);
        // Answered callers wait about ln 2 mean patiences.
        EXPECT_NEAR(36000 * std::log(2.0), m.asa, 0.02 * 36000);
    }
}

TEST(Edges, NoCallsAndNoAgents) {
    const Measures none = ErlangA(5, 0, kHandle, 60, 20);
    EXPECT_EQ(0, none.probWait);
    EXPECT_EQ(0, none.probAbandon);
    EXPECT_EQ(1, none.serviceLevel);
    EXPECT_EQ(0, none.asa);
    EXPECT_EQ(0, none.occupancy);
    const Measures nobody = ErlangA(0, 100, kHandle, 60, 20);
    EXPECT_EQ(1, nobody.probWait);
    EXPECT_EQ(1, nobody.probAbandon);
    EXPECT_EQ(0, nobody.serviceLevel);
    EXPECT_EQ(kInf, nobody.asa);
    EXPECT_EQ(0, nobody.occupancy);
    // Answer time 0 counts only the calls answered at once; infinite, every answered call.
    const Measures at0 = ErlangA(12, callsFor(10), kHandle, 120, 0);
    EXPECT_DOUBLE_EQ(1 - at0.probWait, at0.serviceLevel);
    const Measures atInf = ErlangA(12, callsFor(10), kHandle, 120, kInf);
    EXPECT_DOUBLE_EQ(1 - atInf.probAbandon, atInf.serviceLevel);
}

TEST(BadInput, GivesNaN) {
    const std::vector<std::vector<double>> rows = {
        {-1, 100, 180, 60, 20},   {kNaN, 100, 180, 60, 20}, {kInf, 100, 180, 60, 20},
        {10, -1, 180, 60, 20},    {10, kNaN, 180, 60, 20},  {10, kInf, 180, 60, 20},
        {10, 100, -180, 60, 20},  {10, 100, 0, 60, 20},     {10, 100, kNaN, 60, 20},
        {10, 100, 180, -60, 20},  {10, 100, 180, kNaN, 20}, {10, 100, 180, 60, -20},
        {10, 100, 180, 60, kNaN}, {10, 100, kInf, 60, 20},
    };
    for (const auto &r : rows) {
        const Measures m = ErlangA(r[0], r[1], r[2], r[3], r[4]);
        SCOPED_TRACE(testing::PrintToString(r));
        EXPECT_TRUE(std::isnan(m.probWait));
        EXPECT_TRUE(std::isnan(m.probAbandon));
        EXPECT_TRUE(std::isnan(m.serviceLevel));
        EXPECT_TRUE(std::isnan(m.asa));
        EXPECT_TRUE(std::isnan(m.occupancy));
    }
}

// Every function leaves the caller's flags as they were: none raised when all were clear, none
// cleared when all were set, over bad input, overload, underflowing tails and the limits.
TEST(Flags, LeftAsTheCallerHadThem) {
    const std::vector<std::function<double()>> calls = {
        [] { return queueing::ErlangB(100000, 30000); },
        [] { return queueing::ErlangB(-1, 3); },
        [] { return queueing::ErlangB(7.3, 1e-300); },
        [] { return queueing::ErlangC(100000, 99999.5); },
        [] { return queueing::ErlangC(kNaN, 3); },
        [] { return ErlangA(100000, callsFor(200000), kHandle, 36000, 3600).asa; },
        [] { return ErlangA(1000, callsFor(300), kHandle, 1, 3600).serviceLevel; },
        [] { return ErlangA(0, 10, kHandle, 60, 20).asa; },
        [] { return ErlangA(10, callsFor(10), kHandle, kInf, 20).asa; },
        [] { return ErlangA(10, callsFor(10), kHandle, 0, 20).asa; },
        [] { return ErlangA(-1, 10, kHandle, 60, 20).asa; },
        [] { return ErlangA(3.7, callsFor(50), kHandle, 1e300, 20).asa; },
        [] {
            queueing::Goals goals;
            goals.serviceLevel = 1;
            return queueing::LeastStaff(200, kHandle, 60, goals, queueing::StaffStep::Hundredth);
        },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        std::feclearexcept(FE_ALL_EXCEPT);
        volatile double sink = calls[i]();
        (void)sink;
        EXPECT_EQ(0, std::fetestexcept(FE_ALL_EXCEPT));
        std::feraiseexcept(FE_ALL_EXCEPT);
        sink = calls[i]();
        EXPECT_EQ(FE_ALL_EXCEPT, std::fetestexcept(FE_ALL_EXCEPT));
        std::feclearexcept(FE_ALL_EXCEPT);
    }
}

} // namespace
