// SPDX-License-Identifier: MIT
// The least staff meeting goals: against a plain upward search, to the hundredth, with
// infinite patience (Erlang C), combined goals, unreachable goals and bad input.
#include "queueing/queueing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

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

} // namespace
