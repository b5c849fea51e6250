// SPDX-License-Identifier: MIT
// Erlang B and Erlang C for whole and real numbers of servers: published table values,
// closed forms, the long double recursion, and bad input.
#include "reference.h"

#include "queueing/queueing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using queueing::ErlangB;
using queueing::ErlangC;
using queueingtest::ErlangBRecursion;
using queueingtest::Near;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Traffic that n trunks carry at 1 % blocking, as printed (five significant digits) in the
// Erlang B tables of Iversen, "Teletraffic Engineering and Network Planning" (Technical
// University of Denmark / ITU-D, 2015), and in the usual Erlang B tables. Half a unit of the
// last printed digit moves the blocking by at most tolerance.
struct TableRow {
    int trunks;
    double traffic;
    double tolerance;
};

class ErlangBTable : public testing::TestWithParam<TableRow> {};

TEST_P(ErlangBTable, OnePercentBlocking) {
    const TableRow row = GetParam();
    EXPECT_NEAR(0.01, ErlangB(row.trunks, row.traffic), row.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Iversen, ErlangBTable,
                         testing::Values(TableRow{1, 0.010101, 1e-7}, TableRow{2, 0.15259, 1e-6},
                                         TableRow{5, 1.3608, 1e-6}, TableRow{10, 4.4612, 1e-6},
                                         TableRow{20, 12.031, 1e-5}, TableRow{50, 37.901, 1e-5},
                                         TableRow{100, 84.064, 1e-5}),
                         [](const auto &info) { return "n" + std::to_string(info.param.trunks); });

TEST(ErlangB, WholeServersMatchTheRecursion) {
    for (const int n : {1, 2, 3, 7, 10, 31, 100, 1000, 10000, 100000}) {
        for (const double load : {0.3, 0.7, 0.95, 1.0, 1.05, 1.5, 2.0}) {
            const double a = load * n;
            SCOPED_TRACE("n=" + std::to_string(n) + " a=" + std::to_string(a));
            EXPECT_TRUE(
                Near(static_cast<double>(ErlangBRecursion(n, a)), ErlangB(n, a), 1e-12, 1e-300));
        }
    }
}

TEST(ErlangB, HalfServersMatchTheErrorFunction) {
    // Γ(3/2, a) = (sqrt(π)/2) erfc(sqrt(a)) + sqrt(a) e^-a, so B(1/2, a) = sqrt(a) e^-a / Γ(3/2,
    // a), and 1/B(3/2, a) = 1 + (3/2) / (a B(1/2, a)).
    for (const long double a : {0.01L, 0.3L, 1.0L, 2.5L, 10.0L, 40.0L}) {
        const long double root = std::sqrt(a);
        const long double upper =
            std::sqrt(std::numbers::pi_v<long double>) / 2 * std::erfc(root) + root * std::exp(-a);
        const long double half = root * std::exp(-a) / upper;
        const long double threeHalves = 1 / (1 + 1.5L / (a * half));
        SCOPED_TRACE("a=" + std::to_string(static_cast<double>(a)));
        EXPECT_TRUE(
            Near(static_cast<double>(half), ErlangB(0.5, static_cast<double>(a)), 1e-13, 0));
        EXPECT_TRUE(
            Near(static_cast<double>(threeHalves), ErlangB(1.5, static_cast<double>(a)), 1e-13, 0));
    }
}

TEST(ErlangB, RealServersLieBetweenTheirWholeNeighbours) {
    for (const double a : {0.5, 4.0, 37.0, 900.0}) {
        for (int n = 0; n < 60; ++n) {
            const double low = ErlangB(n + 1, a), high = ErlangB(n, a);
            for (const double f : {0.01, 0.25, 0.5, 0.99}) {
                const double b = ErlangB(n + f, a);
                ASSERT_LT(b, high) << "n=" << n + f << " a=" << a;
                ASSERT_GT(b, low) << "n=" << n + f << " a=" << a;
            }
        }
    }
}

TEST(ErlangC, ClosedFormsAndTheRecursion) {
    for (const double a : {0.1, 0.5, 0.9})
        EXPECT_TRUE(Near(a, ErlangC(1, a), 1e-14, 0));
    for (const double a : {0.1, 1.0, 1.9})
        EXPECT_TRUE(Near(a * a / (2 + a), ErlangC(2, a), 1e-14, 0));
    for (const int n : {3, 10, 100, 1000, 10000, 100000}) {
        for (const double load : {0.3, 0.8, 0.95, 0.999}) {
            const long double a = load * n;
            const long double b = ErlangBRecursion(n, a);
            const long double c = n * b / (n - a + a * b);
            SCOPED_TRACE("n=" + std::to_string(n) + " load=" + std::to_string(load));
            EXPECT_TRUE(
                Near(static_cast<double>(c), ErlangC(n, static_cast<double>(a)), 1e-12, 1e-300));
        }
    }
}

TEST(ErlangC, OneFromTheLoadUpAndFallingWithServers) {
    EXPECT_EQ(1, ErlangC(10, 10));
    EXPECT_EQ(1, ErlangC(10, 25));
    EXPECT_EQ(1, ErlangC(0, 0));
    EXPECT_EQ(0, ErlangC(3, 0));
    double previous = 1;
    for (double n = 10.01; n < 40; n += 0.01) {
        const double c = ErlangC(n, 10);
        ASSERT_LT(c, previous) << "n=" << n;
        previous = c;
    }
}

TEST(ErlangBC, EdgesAndBadInput) {
    EXPECT_EQ(1, ErlangB(0, 3));
    EXPECT_EQ(1, ErlangB(0, 0));
    EXPECT_EQ(0, ErlangB(4, 0));
    EXPECT_EQ(1, ErlangB(4, kInf));
    EXPECT_EQ(0, ErlangB(kInf, 4));
    EXPECT_EQ(0, ErlangC(kInf, 4));
    for (const auto &[n, a] : std::vector<std::pair<double, double>>{
             {-1, 2}, {2, -1}, {kNaN, 2}, {2, kNaN}, {-0.5, 0.3}, {kInf, kInf}}) {
        EXPECT_TRUE(std::isnan(ErlangB(n, a))) << n << " " << a;
        EXPECT_TRUE(std::isnan(ErlangC(n, a))) << n << " " << a;
    }
}

} // namespace
