// SPDX-License-Identifier: MIT
// The library's hard edges: calls at sizes a library caller can reach (the planner cannot) that
// once never returned, or returned a wrong number without NaN. Each row runs on a thread of its
// own and must answer within 2 s, a bound that only a hang exceeds.
#include "reference.h"

#include "queueing/queueing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using queueing::ErlangA;
using queueing::ErlangB;
using queueing::ErlangC;
using queueing::ErlangX;
using queueing::Goals;
using queueing::LeastStaff;
using queueing::StaffStep;
using queueingtest::Near;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct EdgeRow {
    const char *name;
    std::function<double()> call;
    double expected; // NaN: the call must give NaN
    double relative; // tolerance; 0: exactly
};

// The call's answer, or nothing when it has not answered within the bound. A call that hangs
// is left running on its detached thread; the failed test still ends with the program.
std::optional<double> WithinBound(const std::function<double()> &call) {
    auto answer = std::make_shared<std::promise<double>>();
    std::future<double> future = answer->get_future();
    std::thread([call, answer] { answer->set_value(call()); }).detach();
    if (future.wait_for(std::chrono::seconds(2)) != std::future_status::ready) return std::nullopt;
    return future.get();
}

Goals Abandon(double share) {
    Goals goals;
    goals.maxAbandon = share;
    return goals;
}

Goals EightyInTwentyAndFivePercent() {
    Goals goals;
    goals.serviceLevel = 0.8;
    goals.answerSeconds = 20;
    goals.maxAbandon = 0.05;
    return goals;
}

const double kTwo53 = std::ldexp(1.0, 53);

class HardEdges : public testing::TestWithParam<EdgeRow> {};

TEST_P(HardEdges, AnswerSoundAndFast) {
    const EdgeRow &row = GetParam();
    const std::optional<double> answer = WithinBound(row.call);
    ASSERT_TRUE(answer.has_value()) << "no answer within 2 s";
    if (std::isnan(row.expected)) {
        EXPECT_TRUE(std::isnan(*answer)) << *answer;
    } else if (row.relative == 0) {
        EXPECT_EQ(row.expected, *answer);
    } else {
        EXPECT_TRUE(Near(row.expected, *answer, row.relative, 0));
    }
}

// Expected figures: Erlang B at n = a from Ramanujan's expansion 1/B = sqrt(π n / 2) + 2/3 +
// sqrt(π / (2n)) / 12 - 4 / (135 n) (to 40 digits with mpmath 1.3); the Erlang A row at
// critical load, where s = x, from the same expansion of the waiting states' sum (the
// abandoning weight is then exactly 1) and the calls within 20 s by quadrature of the
// offered-wait density.
INSTANTIATE_TEST_SUITE_P(
    Table, HardEdges,
    testing::Values(
        // The trapezoid step h once stopped advancing j once h fell below the spacing of
        // doubles at j: these never returned.
        EdgeRow{"ErlangB_1e40_1e34", [] { return ErlangB(1e40, 1e34); }, 0, 0},
        EdgeRow{"ErlangC_1e40_1e34", [] { return ErlangC(1e40, 1e34); }, 0, 0},
        EdgeRow{"ErlangB_1e300_1p02e34", [] { return ErlangB(1e300, 1.02e34); }, 0, 0},
        EdgeRow{"ErlangA_1e40_agents_waiting",
                [] { return ErlangA(1e40, 3.6e36, 1, 1e-30, 20).probWait; }, 0, 0},
        EdgeRow{"ErlangA_1e40_agents_service_level",
                [] { return ErlangA(1e40, 3.6e36, 1, 1e-30, 20).serviceLevel; }, 1, 0},
        // Bisection above 2^53 never closed its bracket (3.6e16 calls took 43 s): past 1e9
        // agents the answer is +infinity.
        EdgeRow{"LeastStaff_3p6e18_calls",
                [] { return LeastStaff(3.6e18, 100, 1, Abandon(0.5), StaffStep::Whole); }, kInf, 0},
        EdgeRow{"LeastStaff_3p6e16_calls",
                [] { return LeastStaff(3.6e16, 100, 1, Abandon(0.5), StaffStep::Whole); }, kInf, 0},
        EdgeRow{"LeastStaff_2e12_calls",
                [] {
                    return LeastStaff(2e12, 180, 120, EightyInTwentyAndFivePercent(),
                                      StaffStep::Whole);
                },
                kInf, 0},
        // ++j stopped advancing above 2^53 (0 for about 1/2; ErlangA's service level NaN).
        EdgeRow{"ErlangB_2p53", [] { return ErlangB(kTwo53 + 2, 2 * kTwo53 + 4); }, 0.5, 1e-14},
        EdgeRow{
            "ErlangA_2p53_service_level",
            [] { return ErlangA(kTwo53 + 2, (2 * kTwo53 + 4) * 20, 180, 120, 20).serviceLevel; }, 0,
            0},
        EdgeRow{"ErlangA_2p53_abandoned",
                [] { return ErlangA(kTwo53 + 2, (2 * kTwo53 + 4) * 20, 180, 120, 20).probAbandon; },
                0.5, 1e-6},
        // The 2^24-term cap cut these series short (6.24e-8, 2.98e-8, 8.27e-9), in up to 0.9 s.
        EdgeRow{"ErlangB_1e15", [] { return ErlangB(1e15, 1e15); }, 2.523132479578842394e-8, 1e-12},
        EdgeRow{"ErlangB_1e17", [] { return ErlangB(1e17, 1e17); }, 2.523132517776028237e-9, 1e-12},
        EdgeRow{"ErlangA_patience_1p782e15_abandoned",
                [] { return ErlangA(100, 2000, 180, 1.782e15, 20).probAbandon; },
                2.535842790944000390e-8, 1e-12},
        EdgeRow{"ErlangA_patience_1p782e15_service_level",
                [] { return ErlangA(100, 2000, 180, 1.782e15, 20).serviceLevel; },
                5.913857165233140689e-7, 1e-12},
        // Patience over handle time overflowed into the Erlang C path, which took e^(-inf x 0).
        EdgeRow{"ErlangA_handle_1e_minus308",
                [] { return ErlangA(2, 3600, 1e-308, 120, 0).serviceLevel; }, 1, 1e-15},
        // Patience of many handle times once counted as infinite, which in overload said that
        // nobody hangs up: with 10 agents for 20 Erlangs half the callers do.
        EdgeRow{"ErlangA_overload_patience_1e18_abandoned",
                [] { return ErlangA(10, 400, 180, 1e18, 20).probAbandon; }, 0.5, 1e-6},
        // Erlang X at the same sizes.
        EdgeRow{"ErlangX_1e40_agents_blocking",
                [] { return ErlangX(1e40, 3.6e36, 1, 1e-30, 20, 1e41, 0.5, true).probBlock; }, 0,
                0},
        EdgeRow{"LeastLines_beyond_1e9",
                [] { return queueing::LeastLines(1e9, 3.6e18, 100, 1, 0.01, 0, false); }, kInf, 0},
        EdgeRow{"LeastStaffX_3p6e18_calls",
                [] {
                    return queueing::LeastStaffX(3.6e18, 100, 1, Abandon(0.5), StaffStep::Whole,
                                                 1e20, 0.5, true,
                                                 queueing::ServiceLevelOf::Virtual);
                },
                kInf, 0},
        // Callers who wait until answered with 1e8 lines at a load of exactly 1: every one of
        // the 10^8 waiting states counts, more than the sums may take.
        EdgeRow{
            "ErlangX_lines_1e8_all_states_count",
            [] { return ErlangX(1e6, 2e7, 180, kInf, 20, 1e8, 0, false).measures.serviceLevel; },
            kNaN, 0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
