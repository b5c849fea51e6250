// SPDX-License-Identifier: MIT
// The least staff meeting goals: against a plain upward search and row for row against the
// search it replaced, to the hundredth, with infinite patience (Erlang C), combined goals,
// unreachable goals and bad input; the search with lines and redials.
#include "todaysearch.h"

#include "queueing/queueing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using queueing::ErlangA;
using queueing::Goals;
using queueing::LeastStaff;
using queueing::MeetsGoals;
using queueing::StaffStep;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHandle = 180;

struct StaffCase {
    const char *name;
    double calls;
    double patience;
    Goals goals;
};

Goals ServiceLevel(double target, double answer) {
    Goals g;
    g.serviceLevel = target;
    g.answerSeconds = answer;
    return g;
}

Goals Asa(double seconds) {
    Goals g;
    g.maxAsa = seconds;
    return g;
}

Goals Abandon(double share) {
    Goals g;
    g.maxAbandon = share;
    return g;
}

Goals Everything() {
    Goals g = ServiceLevel(0.8, 20);
    g.maxAsa = 15;
    g.maxAbandon = 0.03;
    g.maxOccupancy = 0.85;
    return g;
}

bool Meets(double n, const StaffCase &c) {
    if (c.patience == kInf && n <= c.calls * kHandle / 3600) return false;
    return MeetsGoals(ErlangA(n, c.calls, kHandle, c.patience, c.goals.answerSeconds), c.goals);
}

class LeastStaffCases : public testing::TestWithParam<StaffCase> {};

// The whole answer is the first count that meets the goals walking up from one agent; the
// hundredth answer meets them and 0.01 agent less does not.
TEST_P(LeastStaffCases, WholeAndHundredth) {
    const StaffCase c = GetParam();
    double walked = 0;
    while (!Meets(walked, c))
        walked += 1;
    const double whole = LeastStaff(c.calls, kHandle, c.patience, c.goals, StaffStep::Whole);
    EXPECT_EQ(walked, whole);
    const double real = LeastStaff(c.calls, kHandle, c.patience, c.goals, StaffStep::Hundredth);
    EXPECT_TRUE(Meets(real, c)) << real;
    EXPECT_FALSE(Meets(std::round(real * 100 - 1) / 100, c)) << real;
    EXPECT_GT(real, whole - 1);
    EXPECT_LE(real, whole);
    EXPECT_EQ(real, std::round(real * 100) / 100);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, LeastStaffCases,
    testing::Values(StaffCase{"ErlangC_sl80in20", 200, kInf, ServiceLevel(0.8, 20)},
                    StaffCase{"ErlangC_asa20", 200, kInf, Asa(20)},
                    StaffCase{"ErlangC_everything", 200, kInf, Everything()},
                    StaffCase{"patience60_sl80in20", 200, 60, ServiceLevel(0.8, 20)},
                    StaffCase{"patience60_asa20", 200, 60, Asa(20)},
                    StaffCase{"patience60_abandon5", 200, 60, Abandon(0.05)},
                    StaffCase{"patience120_everything", 200, 120, Everything()},
                    StaffCase{"patience30_sl50in60_small", 7, 30, ServiceLevel(0.5, 60)},
                    StaffCase{"patience300_abandon2_large", 40000, 300, Abandon(0.02)},
                    StaffCase{"patience180_sl90in30_large", 40000, 180, ServiceLevel(0.9, 30)},
                    // Abandonment alone may be met below the offered load.
                    StaffCase{"patience30_abandon40", 2000, 30, Abandon(0.4)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LeastStaff, ErlangCMatchesTheAgentsPageExamples) {
    // 10 Erlangs: 14 agents for 80 % in 20 s, 13 for an ASA of 20 s (the help page's
    // examples, computed there in single precision).
    EXPECT_EQ(14, LeastStaff(200, 180, kInf, ServiceLevel(0.8, 20), StaffStep::Whole));
    EXPECT_EQ(13, LeastStaff(200, 180, kInf, Asa(20), StaffStep::Whole));
}

TEST(LeastStaff, HelpPageWorkedExample) {
    // 10 Erlangs, 80 % in 20 s: 12 agents (11.67) with an average patience of 120 s, against
    // 14 (13.04) with Erlang C.
    const Goals goals = ServiceLevel(0.8, 20);
    EXPECT_EQ(12, LeastStaff(200, 180, 120, goals, StaffStep::Whole));
    EXPECT_EQ(11.67, LeastStaff(200, 180, 120, goals, StaffStep::Hundredth));
    EXPECT_EQ(14, LeastStaff(200, 180, kInf, goals, StaffStep::Whole));
    EXPECT_EQ(13.04, LeastStaff(200, 180, kInf, goals, StaffStep::Hundredth));
}

TEST(LeastStaff, BelowTheLoadWithImpatientCallers) {
    // 100 Erlangs of callers who wait 30 s on average: a cap of 40 % abandoned is met with
    // fewer agents than Erlangs, which Erlang C cannot do.
    const double staff = LeastStaff(2000, 180, 30, Abandon(0.4), StaffStep::Whole);
    EXPECT_LT(staff, 100);
    EXPECT_GT(staff, 50);
}

TEST(LeastStaff, NoCallsNeedNoStaff) {
    EXPECT_EQ(0, LeastStaff(0, 180, 60, Everything(), StaffStep::Whole));
    EXPECT_EQ(0, LeastStaff(0, 180, kInf, Everything(), StaffStep::Hundredth));
}

// An occupancy cap alone, over a small load of impatient callers: no agents are never busy, and
// one agent meets the cap too, so none are needed; the search must say so (as +0, which prints
// as 0) whichever agents it tried first, with lines and redials as well.
TEST(LeastStaff, OccupancyCapAloneOverASmallLoadNeedsNone) {
    Goals cap;
    cap.maxOccupancy = 0.9;
    for (const double patience : {5.0, 16.0, 60.0})
        for (const double erlangs : {0.3, 1.0, 1.5})
            for (const StaffStep step : {StaffStep::Whole, StaffStep::Hundredth}) {
                const double calls = erlangs * 3600 / 300;
                SCOPED_TRACE(testing::Message() << patience << " s, " << erlangs << " Erlangs");
                ASSERT_TRUE(MeetsGoals(ErlangA(1, calls, 300, patience, 20), cap));
                const double a = LeastStaff(calls, 300, patience, cap, step);
                const double x = queueing::LeastStaffX(calls, 300, patience, cap, step, kInf, 0.5,
                                                       false, queueing::ServiceLevelOf::Offered);
                for (const double staff : {a, x}) {
                    EXPECT_EQ(0, staff);
                    EXPECT_FALSE(std::signbit(staff));
                }
            }
}

TEST(LeastStaff, UnreachableGoalsGiveInfinity) {
    Goals idle;
    idle.maxOccupancy = 0;
    EXPECT_EQ(kInf, LeastStaff(200, 180, 60, idle, StaffStep::Whole));
    EXPECT_EQ(kInf, LeastStaff(200, 180, kInf, idle, StaffStep::Hundredth));
}

TEST(LeastStaff, BadInputGivesNaN) {
    const Goals fine = ServiceLevel(0.8, 20);
    EXPECT_TRUE(std::isnan(LeastStaff(-1, 180, 60, fine, StaffStep::Whole)));
    EXPECT_TRUE(std::isnan(LeastStaff(200, 0, 60, fine, StaffStep::Whole)));
    EXPECT_TRUE(std::isnan(LeastStaff(200, 180, -60, fine, StaffStep::Whole)));
    EXPECT_TRUE(std::isnan(LeastStaff(200, 180, std::nan(""), fine, StaffStep::Whole)));
    EXPECT_TRUE(std::isnan(LeastStaff(200, 180, 60, ServiceLevel(1.2, 20), StaffStep::Whole)));
    EXPECT_TRUE(std::isnan(LeastStaff(200, 180, 60, ServiceLevel(0.8, -1), StaffStep::Whole)));
    EXPECT_TRUE(std::isnan(LeastStaff(200, 180, 60, Abandon(-0.1), StaffStep::Whole)));
    EXPECT_TRUE(std::isnan(LeastStaff(200, 180, 60, Asa(-5), StaffStep::Whole)));
}

// The goal mixes of the held-out tables, their values drawn by `u` (uniform on [0, 1)).
enum class GoalMix {
    ServiceLevel,
    Asa,
    Abandon,
    Occupancy,
    Mixed,
    Everything,
    EightyInTwentyAbandon
};

template <class Draw> Goals DrawGoals(GoalMix mix, Draw u) {
    Goals goals;
    switch (mix) {
    case GoalMix::ServiceLevel:
        return ServiceLevel(0.5 + 0.45 * u(), std::floor(60 * u()));
    case GoalMix::Asa:
        return Asa(1 + 60 * u());
    case GoalMix::Abandon:
        return Abandon(0.01 + 0.2 * u());
    case GoalMix::Occupancy:
        goals.maxOccupancy = 0.6 + 0.39 * u();
        return goals;
    case GoalMix::Mixed:
        goals = ServiceLevel(0.5 + 0.45 * u(), std::floor(60 * u()));
        goals.maxAsa = 1 + 60 * u();
        goals.maxOccupancy = 0.6 + 0.39 * u();
        return goals;
    case GoalMix::Everything:
        return Everything();
    case GoalMix::EightyInTwentyAbandon:
        goals = ServiceLevel(0.8, 20);
        goals.maxAbandon = 0.05 + 0.1 * u();
        return goals;
    }
    return goals;
}

// Held-out tables: loads from 0.01 to 100,000 Erlangs, handle times, patience (or none), goal
// mixes, whole and hundredth steps, drawn with a fixed seed; the search started from
// square-root staffing must give, row for row, what the galloping search gave.
struct HeldOutRow {
    int id;
    double calls, handle, patience;
    Goals goals;
    StaffStep step;
};

std::vector<HeldOutRow> HeldOutRows() {
    std::mt19937_64 random(77031);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<HeldOutRow> rows;
    for (int id = 0; id < 360; ++id) {
        const double erlangs = std::exp(std::log(0.01) + u(random) * std::log(1e7));
        const double handle = 30 + 570 * u(random);
        const double patience = id % 3 == 0 ? kInf : std::exp(u(random) * std::log(3600.0));
        static constexpr GoalMix kMixes[] = {GoalMix::ServiceLevel, GoalMix::Asa,
                                             GoalMix::Abandon,      GoalMix::Occupancy,
                                             GoalMix::Mixed,        GoalMix::Everything};
        Goals goals = DrawGoals(kMixes[id % 6], [&] { return u(random); });
        if (id % 6 == 2 && patience == kInf) goals = ServiceLevel(0.8, 20); // no one hangs up
        const StaffStep step = (id / 6) % 2 ? StaffStep::Hundredth : StaffStep::Whole;
        rows.push_back({id, erlangs * 3600 / handle, handle, patience, goals, step});
    }
    return rows;
}

class HeldOut : public testing::TestWithParam<HeldOutRow> {};

TEST_P(HeldOut, SameAnswerAsTheSearchItReplaced) {
    const HeldOutRow r = GetParam();
    long evaluations = 0;
    const double before =
        queueingtest::TodaysLeastStaff(r.calls, r.handle, r.patience, r.goals, r.step, evaluations);
    EXPECT_EQ(before, LeastStaff(r.calls, r.handle, r.patience, r.goals, r.step));
}

INSTANTIATE_TEST_SUITE_P(Seeded, HeldOut, testing::ValuesIn(HeldOutRows()), [](const auto &info) {
    const HeldOutRow &r = info.param;
    return "row" + std::to_string(r.id) + "_erlangs" +
           std::to_string(static_cast<long>(std::round(r.calls * r.handle / 3600))) +
           (r.step == StaffStep::Hundredth ? "_hundredths" : "_whole") +
           (r.patience == kInf ? "_erlangC" : "");
});

using queueing::ErlangX;
using queueing::LeastStaffX;
using queueing::ServiceLevelOf;

// Without lines or redials, and judged on offered calls, the search with lines is LeastStaff.
TEST(LeastStaffX, WithoutLinesIsLeastStaff) {
    for (const double patience : {60.0, kInf})
        for (const Goals &goals : {ServiceLevel(0.8, 20), Asa(15), Everything()})
            for (const StaffStep step : {StaffStep::Whole, StaffStep::Hundredth})
                EXPECT_EQ(LeastStaff(2000, kHandle, patience, goals, step),
                          LeastStaffX(2000, kHandle, patience, goals, step, kInf, 0, false,
                                      ServiceLevelOf::Offered));
}

// With lines and redials: the staff found meets the goals on the chosen definition, and one
// step less does not.
TEST(LeastStaffX, LeastWithLinesAndRedials) {
    const double step = 0.01;
    for (const ServiceLevelOf of :
         {ServiceLevelOf::Offered, ServiceLevelOf::Answered, ServiceLevelOf::Virtual})
        for (const double lines : {30.0, 60.0})
            for (const double share : {0.0, 0.6}) {
                const Goals goals = ServiceLevel(0.8, 20);
                const double staff = LeastStaffX(500, kHandle, 90, goals, StaffStep::Hundredth,
                                                 lines, share, true, of);
                SCOPED_TRACE("lines " + std::to_string(lines) + " share " + std::to_string(share));
                ASSERT_TRUE(std::isfinite(staff));
                const auto meets = [&](double n) {
                    return queueing::MeetsGoals(
                        ErlangX(n, 500, kHandle, 90, 20, lines, share, true), goals, of);
                };
                EXPECT_TRUE(meets(staff));
                EXPECT_FALSE(meets(std::round(staff * 100 - 1) / 100));
                EXPECT_EQ(staff, std::round(staff * 100) / 100) << step;
            }
}

// Under Erlang C the three definitions count the same calls, so they staff alike.
TEST(LeastStaffX, ErlangCDefinitionsAgree) {
    const Goals goals = ServiceLevel(0.8, 20);
    const double offered = LeastStaffX(2000, kHandle, kInf, goals, StaffStep::Hundredth, kInf, 0,
                                       false, ServiceLevelOf::Offered);
    for (const ServiceLevelOf of : {ServiceLevelOf::Answered, ServiceLevelOf::Virtual})
        EXPECT_EQ(offered, LeastStaffX(2000, kHandle, kInf, goals, StaffStep::Hundredth, kInf, 0,
                                       false, of));
}

// Held-out rows with lines and redials: lines from the traffic to two and a half times it or
// none, a share of the lost callers (and of the blocked, or not) calling again, every definition
// of the service level; the search must give what a plain gallop and halving over the same test
// gives.
struct HeldOutXRow {
    int id;
    double calls, handle, patience, lines, redialShare;
    bool blockedRedial;
    ServiceLevelOf of;
    Goals goals;
    StaffStep step;
};

std::vector<HeldOutXRow> HeldOutXRows() {
    std::mt19937_64 random(41017);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<HeldOutXRow> rows;
    for (int id = 0; id < 240; ++id) {
        const double erlangs = std::exp(std::log(0.1) + u(random) * std::log(1e6));
        const double handle = 30 + 570 * u(random);
        const double patience = id % 5 == 0 ? kInf : std::exp(std::log(5.0) + u(random) * 6.6);
        const double lines = id % 4 == 3 ? kInf : std::ceil(erlangs * (1 + 1.5 * u(random)));
        const double share = id % 3 == 0 ? 0 : 0.8 * u(random);
        static constexpr GoalMix kMixes[] = {GoalMix::ServiceLevel, GoalMix::Asa,
                                             GoalMix::Occupancy, GoalMix::Everything,
                                             GoalMix::EightyInTwentyAbandon};
        Goals goals = DrawGoals(kMixes[id % 5], [&] { return u(random); });
        if (patience == kInf) goals.maxAbandon = 1; // no one hangs up: no such goal
        const auto of = static_cast<ServiceLevelOf>(id % 3);
        const StaffStep step = (id / 5) % 2 ? StaffStep::Hundredth : StaffStep::Whole;
        rows.push_back({id, erlangs * 3600 / handle, handle, patience, lines, share, id % 2 == 0,
                        of, goals, step});
    }
    return rows;
}

class HeldOutX : public testing::TestWithParam<HeldOutXRow> {};

TEST_P(HeldOutX, SameAnswerAsAPlainSearch) {
    const HeldOutXRow r = GetParam();
    const double a = r.calls * r.handle / 3600;
    const bool stableOnly = r.patience == kInf && r.lines == kInf;
    const double plain = queueingtest::GallopingLeastStaff(a, r.step, [&](double n) {
        if (stableOnly && n <= a) return false;
        return MeetsGoals(ErlangX(n, r.calls, r.handle, r.patience, r.goals.answerSeconds, r.lines,
                                  r.redialShare, r.blockedRedial),
                          r.goals, r.of);
    });
    ASSERT_TRUE(std::isfinite(plain)); // every row's goals can be met
    EXPECT_EQ(plain, LeastStaffX(r.calls, r.handle, r.patience, r.goals, r.step, r.lines,
                                 r.redialShare, r.blockedRedial, r.of));
}

INSTANTIATE_TEST_SUITE_P(Seeded, HeldOutX, testing::ValuesIn(HeldOutXRows()), [](const auto &info) {
    const HeldOutXRow &r = info.param;
    return "row" + std::to_string(r.id) + "_erlangs" +
           std::to_string(static_cast<long>(std::round(r.calls * r.handle / 3600))) +
           (r.step == StaffStep::Hundredth ? "_hundredths" : "_whole");
});

TEST(LeastStaffX, BadInputGivesNaN) {
    const Goals fine = ServiceLevel(0.8, 20);
    for (const double lines : {0.0, 2.5, -1.0})
        EXPECT_TRUE(std::isnan(LeastStaffX(200, kHandle, 60, fine, StaffStep::Whole, lines, 0,
                                           false, ServiceLevelOf::Offered)));
    EXPECT_TRUE(std::isnan(LeastStaffX(200, kHandle, 60, fine, StaffStep::Whole, 20, 1.5, false,
                                       ServiceLevelOf::Offered)));
    EXPECT_TRUE(std::isnan(LeastStaffX(200, kHandle, 60, ServiceLevel(2, 20), StaffStep::Whole, 20,
                                       0, false, ServiceLevelOf::Virtual)));
}

} // namespace
