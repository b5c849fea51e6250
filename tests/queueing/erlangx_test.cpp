// SPDX-License-Identifier: MIT
// Erlang X: the published example, its limits (Erlang A, Erlang B, M/M/n/N, Erlang C), a seeded
// table against the 50-digit state-by-state reference, tiny service levels, monotonicity in
// lines and agents, the redials' fixed point, LeastLines and bad input.
#include "highprecision.h"
#include "reference.h"

#include "queueing/queueing.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using queueing::ErlangA;
using queueing::ErlangX;
using queueing::LeastLines;
using queueing::Measures;
using queueing::XMeasures;
using queueingtest::Near;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The figures a published Erlang X calculation prints, cut (not rounded) to two decimals:
// printed <= figure < printed + one unit of the last place.
testing::AssertionResult Printed(double printed, double figure, double unit) {
    if (figure >= printed - 1e-9 && figure < printed + unit) return testing::AssertionSuccess();
    return testing::AssertionFailure() << figure << " does not print as " << printed;
}

// 4 calls a minute of 3 minutes, patience 1 minute, 14 agents, 100 lines, 20 seconds.
TEST(ErlangXPublished, FourteenAgentsHundredLines) {
    const XMeasures x = ErlangX(14, 240, 180, 60, 20, 100, 0, false);
    EXPECT_TRUE(Printed(87.97, 100 * x.serviceLevelVirtual, 0.01));
    EXPECT_TRUE(Printed(7.43, 100 * x.measures.probAbandon, 0.01));
    EXPECT_TRUE(Printed(0.00, 100 * x.probBlock, 0.01));
    EXPECT_TRUE(Printed(79.34, 100 * x.measures.occupancy, 0.01));
    EXPECT_TRUE(Printed(0.10, x.asaVirtual / 60, 0.01));
    EXPECT_EQ(240, x.callsPerHour);
}

TEST(ErlangXPublished, ErlangCOnTheSameCalls) {
    const XMeasures x = ErlangX(14, 240, 180, kInf, 20, kInf, 0, false);
    EXPECT_TRUE(Printed(61.42, 100 * x.measures.serviceLevel, 0.01));
    EXPECT_TRUE(Printed(0.72, x.measures.asa / 60, 0.01));
    EXPECT_TRUE(Printed(85.71, 100 * x.measures.occupancy, 0.01));
}

void ExpectSameMeasures(const Measures &expected, const Measures &actual, double relative) {
    EXPECT_TRUE(Near(expected.probWait, actual.probWait, relative, 0)) << "probWait";
    EXPECT_TRUE(Near(expected.probAbandon, actual.probAbandon, relative, 0)) << "probAbandon";
    EXPECT_TRUE(Near(expected.serviceLevel, actual.serviceLevel, relative, 0)) << "serviceLevel";
    EXPECT_TRUE(Near(expected.asa, actual.asa, relative, 0)) << "asa";
    EXPECT_TRUE(Near(expected.occupancy, actual.occupancy, relative, 0)) << "occupancy";
}

struct LimitCase {
    double agents, erlangs, patience, answer;
};

std::vector<LimitCase> LimitCases() {
    std::vector<LimitCase> cases;
    for (const double agents : {1.0, 7.5, 40.0, 1000.0})
        for (const double load : {0.5, 0.95, 1.3})
            for (const double patience : {0.0, 30.0, 180.0, 3600.0, kInf})
                if (!(patience == kInf && load >= 1))
                    cases.push_back({agents, load * agents, patience, 20});
    return cases;
}

// Figures in tenths, so that 7.5 agents reads n75.
std::string LimitName(const testing::TestParamInfo<LimitCase> &info) {
    const LimitCase &c = info.param;
    const auto tenths = [](double v) {
        return std::isinf(v) ? std::string("inf") : std::to_string(std::lround(v * 10));
    };
    return "n" + tenths(c.agents) + "_a" + tenths(c.erlangs) + "_patience" + tenths(c.patience);
}

class XLimits : public testing::TestWithParam<LimitCase> {};

// Without a line limit and without redials the model is Erlang A (the same sums).
TEST_P(XLimits, NoLineLimitIsErlangA) {
    const LimitCase c = GetParam();
    const double calls = c.erlangs * 3600 / 180;
    const XMeasures x = ErlangX(c.agents, calls, 180, c.patience, c.answer, kInf, 0, false);
    ExpectSameMeasures(ErlangA(c.agents, calls, 180, c.patience, c.answer), x.measures, 1e-12);
    EXPECT_EQ(0, x.probBlock);
}

// As many lines as agents leave no room to wait: Erlang B blocking whatever the patience.
TEST_P(XLimits, LinesEqualToAgentsBlockAsErlangB) {
    const LimitCase c = GetParam();
    const double lines = std::ceil(c.agents);
    const XMeasures x =
        ErlangX(lines, c.erlangs * 3600 / 180, 180, c.patience, c.answer, lines, 0, false);
    EXPECT_TRUE(Near(queueing::ErlangB(lines, c.erlangs), x.probBlock, 1e-12, 0));
    EXPECT_EQ(0, x.measures.probWait);
    EXPECT_EQ(1, x.measures.serviceLevel);
}

INSTANTIATE_TEST_SUITE_P(Table, XLimits, testing::ValuesIn(LimitCases()), LimitName);

// Callers who wait until answered, with lines: M/M/n/N state by state in long double.
TEST(XLimits, InfinitePatienceWithLinesIsMMnN) {
    for (const int n : {1, 5, 30})
        for (const int lines : {n, n + 1, 2 * n, 5 * n})
            for (const double load : {0.5, 1.0, 1.7}) {
                const long double a = load * n;
                std::vector<long double> p{1};
                for (int k = 1; k <= lines; ++k)
                    p.push_back(p.back() * a / std::min(k, n));
                long double total = 0, waiting = 0, queue = 0, busy = 0;
                for (int k = 0; k <= lines; ++k) {
                    total += p[k];
                    if (k >= n && k < lines) waiting += p[k];
                    queue += p[k] * std::max(0, k - n);
                    busy += p[k] * std::min(k, n);
                }
                const long double block = p[lines] / total;
                const XMeasures x =
                    ErlangX(n, static_cast<double>(a) * 20, 180, kInf, 20, lines, 0, false);
                SCOPED_TRACE("n=" + std::to_string(n) + " lines=" + std::to_string(lines) +
                             " load=" + std::to_string(load));
                EXPECT_TRUE(Near(static_cast<double>(block), x.probBlock, 1e-12, 0));
                EXPECT_TRUE(Near(static_cast<double>(waiting / total / (1 - block)),
                                 x.measures.probWait, 1e-12, 1e-15));
                EXPECT_EQ(0, x.measures.probAbandon);
                EXPECT_TRUE(
                    Near(static_cast<double>(busy / total / n), x.measures.occupancy, 1e-12, 0));
                // Little's law over the calls that get a line: mean queue = their rate x wait.
                const long double rate = a / 180 * (1 - block);
                EXPECT_TRUE(
                    Near(static_cast<double>(queue / total / rate), x.measures.asa, 1e-12, 1e-12));
            }
}

// Under Erlang C the three definitions count the same calls.
TEST(XLimits, ErlangCServiceLevelsAgree) {
    for (const double agents : {3.0, 14.0, 200.0}) {
        const XMeasures x = ErlangX(agents, 0.8 * agents * 20, 180, kInf, 20, kInf, 0, false);
        EXPECT_DOUBLE_EQ(x.measures.serviceLevel, x.serviceLevelAnswered);
        EXPECT_DOUBLE_EQ(x.measures.serviceLevel, x.serviceLevelVirtual);
        EXPECT_DOUBLE_EQ(x.measures.asa, x.asaVirtual);
    }
}

// Against the 50-digit reference: a seeded table over 1 to 10,000 agents, lines from the
// agents to ten times them and none, patience from 1 s to an hour and none.
struct AccuracyCase {
    int id;
    double agents, erlangs, handle, patience, answer, lines;
};

std::vector<AccuracyCase> AccuracyCases() {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<AccuracyCase> cases;
    for (int id = 0; id < 120; ++id) {
        AccuracyCase c{id, std::floor(std::exp(u(random) * std::log(10000.0))), 0, 0, 0, 0, 0};
        if (id % 5 == 4) c.agents += std::floor(u(random) * 100) / 100;
        c.agents = std::fmax(1, c.agents);
        double load = 0.3 + 1.4 * u(random);
        c.handle = std::exp(std::log(30.0) + u(random) * std::log(20.0));
        c.patience = id % 9 == 8 ? kInf : std::exp(u(random) * std::log(3600.0));
        c.answer = std::floor(u(random) * 90);
        c.lines = id % 3 == 0 ? kInf : std::ceil(c.agents * (1 + 9 * u(random)));
        if (id % 3 == 1) c.lines = std::ceil(c.agents) + std::floor(u(random) * 3);
        if (c.patience == kInf && c.lines == kInf) load = std::fmin(load, 0.97);
        // The load as the library computes it from calls per hour.
        c.erlangs = load * c.agents * 3600 / c.handle * c.handle / 3600;
        cases.push_back(c);
    }
    return cases;
}

class XAccuracy : public testing::TestWithParam<AccuracyCase> {};

TEST_P(XAccuracy, AgainstFiftyDigits) {
    const AccuracyCase c = GetParam();
    const XMeasures x = ErlangX(c.agents, c.erlangs * 3600 / c.handle, c.handle, c.patience,
                                c.answer, c.lines, 0, false);
    const queueingtest::XOutput r = queueingtest::ReferenceX(
        {c.agents, x.callsPerHour * c.handle / 3600, c.handle, c.patience, c.answer, c.lines});
    const auto expect = [](const queueingtest::Real &reference, double actual, const char *name) {
        EXPECT_TRUE(Near(reference.convert_to<double>(), actual, 1e-9, 1e-12)) << name;
    };
    expect(r.probWait, x.measures.probWait, "probWait");
    expect(r.probAbandon, x.measures.probAbandon, "probAbandon");
    expect(r.serviceLevel, x.measures.serviceLevel, "serviceLevel");
    expect(r.asa, x.measures.asa, "asa");
    expect(r.occupancy, x.measures.occupancy, "occupancy");
    expect(r.probBlock, x.probBlock, "probBlock");
    expect(r.serviceLevelAnswered, x.serviceLevelAnswered, "serviceLevelAnswered");
    expect(r.serviceLevelVirtual, x.serviceLevelVirtual, "serviceLevelVirtual");
    expect(r.asaVirtual, x.asaVirtual, "asaVirtual");
}

INSTANTIATE_TEST_SUITE_P(Seeded, XAccuracy, testing::ValuesIn(AccuracyCases()),
                         [](const auto &info) {
                             const AccuracyCase &c = info.param;
                             return "case" + std::to_string(c.id) + "_n" +
                                    std::to_string(static_cast<long>(c.agents)) +
                                    (std::isinf(c.lines)
                                         ? std::string("_nolimit")
                                         : "_lines" + std::to_string(static_cast<long>(c.lines))) +
                                    (std::isinf(c.patience) ? "_patient" : "");
                         });

// Service levels far below 1e-20, in overload with long patience, with and without lines: each
// within 1e-11 of the reference, relative (the difference of two shares near 1 would leave
// only noise there).
struct TinyCase {
    const char *name;
    double agents, load, handle, patience, answer, lines;
};

class TinyServiceLevels : public testing::TestWithParam<TinyCase> {};

TEST_P(TinyServiceLevels, MatchFiftyDigits) {
    const TinyCase c = GetParam();
    const double calls = c.load * c.agents * 3600 / c.handle;
    const XMeasures x = ErlangX(c.agents, calls, c.handle, c.patience, c.answer, c.lines, 0, false);
    const queueingtest::XOutput r = queueingtest::ReferenceX(
        {c.agents, calls * c.handle / 3600, c.handle, c.patience, c.answer, c.lines});
    ASSERT_LT(r.serviceLevel, 1e-20);
    EXPECT_TRUE(Near(r.serviceLevel.convert_to<double>(), x.measures.serviceLevel, 1e-11, 0));
    EXPECT_TRUE(
        Near(r.serviceLevelAnswered.convert_to<double>(), x.serviceLevelAnswered, 1e-11, 0));
    EXPECT_TRUE(Near(r.serviceLevelVirtual.convert_to<double>(), x.serviceLevelVirtual, 1e-11, 0));
    if (std::isinf(c.lines)) {
        EXPECT_EQ(x.measures.serviceLevel,
                  ErlangA(c.agents, calls, c.handle, c.patience, c.answer).serviceLevel);
    }
}

INSTANTIATE_TEST_SUITE_P(Overload, TinyServiceLevels,
                         testing::Values(TinyCase{"n100_load1p4", 100, 1.4, 180, 3600, 10, kInf},
                                         TinyCase{"n1000_load1p2", 1000, 1.2, 180, 3600, 20, kInf},
                                         TinyCase{"n50_load2", 50, 2, 180, 600, 5, kInf},
                                         TinyCase{"n2000_load1p1", 2000, 1.1, 60, 3600, 20, kInf},
                                         TinyCase{"n3_load3", 3, 3, 180, 3600, 20, kInf},
                                         TinyCase{"n200_lines1000", 200, 1.5, 180, 3600, 30, 1000},
                                         TinyCase{"n100_lines400", 100, 1.6, 180, 3600, 20, 400}),
                         [](const auto &info) { return std::string(info.param.name); });

// More lines never block more; more agents never make more callers hang up. With the lines
// fixed, more agents can block more: a talking call holds its line longer than an impatient
// caller who hangs up.
TEST(XMonotonic, LinesAndAgents) {
    for (const double redial : {0.0, 0.5})
        for (const double patience : {20.0, 300.0, kInf}) {
            double before = 1;
            for (double lines = 10; lines <= 60; ++lines) {
                const double block =
                    ErlangX(10, 12 * 20, 180, patience, 20, lines, redial, true).probBlock;
                ASSERT_LE(block, before * (1 + 1e-12)) << "lines " << lines;
                before = block;
            }
        }
    for (const double lines : {20.0, 40.0}) {
        double before = 1;
        for (double agents = 1; agents <= lines; agents += 0.5) {
            const double abandon =
                ErlangX(agents, 15 * 20, 180, 60, 20, lines, 0.3, false).measures.probAbandon;
            ASSERT_LE(abandon, before * (1 + 1e-12) + 1e-15) << "agents " << agents;
            before = abandon;
        }
    }
    // 12 Erlangs, callers who hang up after 20 s on calls of 180 s, 16 lines.
    EXPECT_GT(ErlangX(14, 240, 180, 20, 20, 16, 0, false).probBlock,
              ErlangX(8, 240, 180, 20, 20, 16, 0, false).probBlock);
}

// The balance the redials solve, checked with the measures at the arrivals found.
double Imbalance(double agents, double firstCalls, double patience, double lines, double share,
                 bool blockedRedial) {
    const XMeasures x = ErlangX(agents, firstCalls, 180, patience, 20, lines, share, blockedRedial);
    const XMeasures at = ErlangX(agents, x.callsPerHour, 180, patience, 20, lines, 0, false);
    const double lost =
        (1 - at.probBlock) * at.measures.probAbandon + (blockedRedial ? at.probBlock : 0);
    EXPECT_GE(x.callsPerHour, firstCalls);
    return std::fabs(firstCalls + share * x.callsPerHour * lost - x.callsPerHour) / x.callsPerHour;
}

// At the loads a planner meets, the arrivals are solved to 1e-12 of themselves.
TEST(XRedials, FixedPointReachesItsTolerance) {
    for (const double agents : {5.0, 50.0, 500.0})
        for (const double load : {0.7, 1.0, 1.4})
            for (const double share : {0.1, 0.5, 0.9})
                for (const bool blocked : {false, true}) {
                    SCOPED_TRACE("agents " + std::to_string(agents) + " load " +
                                 std::to_string(load) + " share " + std::to_string(share) +
                                 (blocked ? " blocked" : ""));
                    EXPECT_LE(Imbalance(agents, load * agents * 20, 120, std::ceil(1.3 * agents),
                                        share, blocked),
                              1e-12);
                    EXPECT_LE(Imbalance(agents, load * agents * 20, 120, kInf, share, blocked),
                              1e-12);
                }
}

TEST(XRedials, NoShareNoIteration) {
    const XMeasures x = ErlangX(20, 500, 180, 60, 20, 25, 0, true);
    EXPECT_EQ(500, x.callsPerHour);
}

// Every caller who hangs up calls again while the agents cannot answer the first attempts:
// the arrivals would grow without bound, and the call says so instead of looping.
TEST(XRedials, LoadThatFeedsItselfIsRefused) {
    const XMeasures refused = ErlangX(10, 12 * 20, 180, 60, 20, kInf, 1, false);
    EXPECT_EQ(kInf, refused.callsPerHour);
    EXPECT_TRUE(std::isnan(refused.measures.serviceLevel));
    EXPECT_TRUE(std::isnan(refused.probBlock));
    const XMeasures blocked = ErlangX(10, 10 * 20, 180, kInf, 20, 15, 1, true);
    EXPECT_EQ(kInf, blocked.callsPerHour);
    // Below capacity, or with blocked callers who give up, there is a balance.
    EXPECT_TRUE(std::isfinite(ErlangX(10, 9.9 * 20, 180, 60, 20, kInf, 1, false).callsPerHour));
    EXPECT_TRUE(std::isfinite(ErlangX(10, 12 * 20, 180, 60, 20, 15, 1, false).callsPerHour));
}

TEST(XLeastLines, LeastThatMeetsTheCap) {
    for (const double share : {0.0, 0.5})
        for (const double cap : {0.2, 0.01, 1e-6}) {
            const double lines = LeastLines(20, 18 * 20, 180, 120, cap, share, true);
            SCOPED_TRACE("share " + std::to_string(share) + " cap " + std::to_string(cap));
            ASSERT_TRUE(std::isfinite(lines));
            EXPECT_LE(ErlangX(20, 18 * 20, 180, 120, 20, lines, share, true).probBlock, cap);
            if (lines > 1) {
                EXPECT_GT(ErlangX(20, 18 * 20, 180, 120, 20, lines - 1, share, true).probBlock,
                          cap);
            }
        }
    EXPECT_EQ(1, LeastLines(20, 18 * 20, 180, 120, 1, 0, false));
    // Callers who never hang up on too few agents keep some lines busy whatever their number.
    EXPECT_EQ(kInf, LeastLines(10, 12 * 20, 180, kInf, 0.01, 0, false));
}

TEST(XBadInput, GivesNaN) {
    for (const double lines : {0.0, 0.5, 12.5, -3.0, kNaN}) {
        EXPECT_TRUE(std::isnan(ErlangX(10, 200, 180, 60, 20, lines, 0, false).probBlock)) << lines;
        EXPECT_TRUE(std::isnan(ErlangX(10, 200, 180, 60, 20, lines, 0, false).measures.asa))
            << lines;
    }
    for (const double share : {-0.1, 1.1, kNaN})
        EXPECT_TRUE(std::isnan(ErlangX(10, 200, 180, 60, 20, 15, share, false).callsPerHour))
            << share;
    EXPECT_TRUE(std::isnan(ErlangX(-1, 200, 180, 60, 20, 15, 0, false).probBlock));
    EXPECT_TRUE(std::isnan(LeastLines(10, 200, 180, 60, 1.5, 0, false)));
    EXPECT_TRUE(std::isnan(LeastLines(10, 200, 180, 60, 0.1, -1, false)));
    EXPECT_TRUE(std::isnan(LeastLines(kInf, 200, 180, 60, 0.1, 0, false)));
}

TEST(XFlags, LeftAsTheCallerHadThem) {
    const std::vector<std::function<double()>> calls = {
        [] { return ErlangX(10, 200, 180, 60, 20, 12, 0.5, true).probBlock; },
        [] { return ErlangX(10, 300, 180, 60, 20, kInf, 1, false).callsPerHour; },
        [] { return ErlangX(1000, 24000, 180, 3600, 20, 1500, 0, false).serviceLevelVirtual; },
        [] { return ErlangX(10, 200, 180, kInf, 20, 12, 0, false).measures.asa; },
        [] { return LeastLines(20, 360, 180, 120, 0.01, 0.5, true); },
    };
    for (const auto &call : calls) {
        std::feclearexcept(FE_ALL_EXCEPT);
        volatile double sink = call();
        (void)sink;
        EXPECT_EQ(0, std::fetestexcept(FE_ALL_EXCEPT));
        std::feraiseexcept(FE_ALL_EXCEPT);
        sink = call();
        EXPECT_EQ(FE_ALL_EXCEPT, std::fetestexcept(FE_ALL_EXCEPT));
        std::feclearexcept(FE_ALL_EXCEPT);
    }
}

} // namespace
