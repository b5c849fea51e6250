// SPDX-License-Identifier: MIT
// Erlang B and Erlang C for a real number of servers.
#include "gate.h"
#include "queueing/queueing.h"

#include <cmath>

namespace queueing {

using detail::kInf;
using detail::kNaN;

namespace {

// 1 / (1 + factor x S) for the scaled series S, without overflow.
double reciprocalOnePlus(detail::Scaled s, double factor) noexcept {
    // The product is zero, so the result is exactly 1 and no logarithm of zero is taken.
    if (s.sum == 0 || factor == 0) return 1;
    const double logTerm = s.logScale + std::log(s.sum * factor);
    // Above 1 the fraction is divided through by the product, so exp gets a negative argument and
    // cannot overflow: for a product of 4, 0.25 / 1.25 = 0.2. A NaN fails this test and comes out
    // as NaN below.
    if (logTerm > 0) {
        const double inverse = std::exp(-logTerm);
        return inverse / (1 + inverse);
    }
    return 1 / (1 + std::exp(logTerm));
}

double erlangB(double servers, double traffic) noexcept {
    if (std::isinf(servers)) return 0;
    // No servers block every call, even at zero traffic, so this precedes the traffic test.
    if (servers == 0 || std::isinf(traffic)) return 1;
    if (traffic == 0) return 0;
    return reciprocalOnePlus(detail::lowSum(servers, traffic), 1);
}

double erlangC(double servers, double traffic) noexcept {
    if (std::isinf(servers)) return 0;
    // Also catches zero servers, before the factor below divides by them.
    if (traffic >= servers) return 1;
    if (traffic == 0) return 0;
    // 1/C = 1 + (1 - traffic/servers)(1/B - 1).
    return reciprocalOnePlus(detail::lowSum(servers, traffic), (servers - traffic) / servers);
}

} // namespace

double ErlangB(double servers, double traffic) noexcept {
    return detail::gate([&] { return detail::validServers(servers, traffic); }, kNaN,
                        [&] { return erlangB(servers, traffic); });
}

double ErlangC(double servers, double traffic) noexcept {
    return detail::gate([&] { return detail::validServers(servers, traffic); }, kNaN,
                        [&] { return erlangC(servers, traffic); });
}

} // namespace queueing
