// SPDX-License-Identifier: MIT
// The measures of one queue at one rate of arrivals: first which limit it is (no calls, patience
// beyond the doubles' reach, no agents, no patience, callers who hang up), then the sums of its
// states made into shares over the calls that get a line.
#include "queue.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace queueing::detail {

namespace {

XMeasures make(const Measures &m, double probBlock, double slAnswered, double slVirtual,
               double asaVirtual) noexcept {
    return {m, probBlock, 0, slAnswered, slVirtual, asaVirtual};
}

// 1 / (1 + e^z) without overflow.
double logistic(double z) noexcept {
    if (z > 0) {
        const double inverse = std::exp(-z);
        return inverse / (1 + inverse);
    }
    return 1 / (1 + std::exp(z));
}

// Erlang C: callers wait until answered, no line limit. 1/C = 1 + F (1/B - 1), F = (n - a) / n,
// so C and 1 - C both follow from ln F (1/B - 1) without a difference.
XMeasures erlangC(double n, double a, double handle, double answer) noexcept {
    if (a >= n) return make({1, 0, 0, kInf, 1}, 0, 0, 0, kInf);
    const Scaled low = lowSum(n, a);
    const double logFS = std::log((n - a) / n) + low.logScale + std::log(low.sum);
    const double c = logistic(logFS), atOnce = logistic(-logFS);
    const double gap = (n - a) / handle; // calls per second the agents gain on the queue
    // A waiting call is answered within T with probability 1 - e^-gap T.
    const double quick = answer == 0 ? 0 : -std::expm1(-gap * answer);
    const double sl = atOnce + c * quick;
    const double asa = c / gap;
    return make({c, 0, sl, asa, a / n}, 0, sl, sl, asa);
}

// 1 / (e^z - 1) - 1/z + 1/2, smooth through 0: z/12 - z^3/720 + ... (Bernoulli numbers).
double bernoulliRest(double z) noexcept {
    if (std::fabs(z) >= 0.5) return 1 / std::expm1(z) - 1 / z + 0.5;
    constexpr std::array<double, 8> coefficient = {1.0 / 12,          -1.0 / 720,
                                                   1.0 / 30240,       -1.0 / 1209600,
                                                   1.0 / 47900160,    -691.0 / 1307674368000,
                                                   1.0 / 74724249600, -3617.0 / 10670622842880000};
    double sum = 0, power = z;
    for (const double c : coefficient) {
        sum += c * power;
        power *= z * z;
    }
    return sum;
}

// sum ρ^j and sum (j + 1) ρ^j over j < places, relative to the largest ρ^j (e^logScale).
struct Geometric {
    double logScale, total, indexed;
};

Geometric geometricSums(double logRho, double places) noexcept {
    const double u = -std::fabs(logRho); // from the largest term outward
    double total = places, mean = (places - 1) / 2;
    if (u < 0 && places * u < -40) {
        total = -1 / std::expm1(u);
        mean = 1 / std::expm1(-u);
    } else if (u < 0) {
        total = std::expm1(places * u) / std::expm1(u);
        mean = bernoulliRest(-u) - places * bernoulliRest(-places * u) + (places - 1) / 2;
    }
    const double index = logRho > 0 ? places - 1 - mean : mean;
    return {logRho > 0 ? (places - 1) * logRho : 0, total, total * (1 + index)};
}

// M/M/n/N: callers wait until answered, at most `places` of them.
XMeasures lineLimited(double n, double a, double handle, double answer, double places,
                      Levels levels) noexcept {
    if (n == 0) return make({1, 0, 0, kInf, 1}, 1, 0, 0, kInf); // the lines fill and stay full
    const double logRho = std::log1p((a - n) / n);
    const Scaled low = lowSum(n, a);
    const Geometric g = geometricSums(logRho, places);
    const double logBlocked = places * logRho;
    const double logLow = low.sum > 0 ? low.logScale : -kInf;
    const double top = std::max({logLow, g.logScale, logBlocked});
    const double lowW = low.sum > 0 ? low.sum * std::exp(low.logScale - top) : 0;
    const double gW = std::exp(g.logScale - top);
    const double blockW = std::exp(logBlocked - top);
    const double line = lowW + gW * g.total;
    const double probBlock = blockW / (line + blockW);
    const double probWait = gW * g.total / line;
    const double asa = handle / n * (gW * g.indexed / line);
    double sl = 1;
    const bool wanted = levels != Levels::None && g.total > 0;
    if (wanted && answer == 0) {
        sl = lowW / line;
    } else if (wanted && answer < kInf) {
        const Scaled within =
            geometricWithin(logRho, places, n * answer / handle, g.total, lowW / gW);
        sl = std::clamp((lowW + gW * valueOf(within)) / line, 0.0, 1.0);
    }
    const Measures m{probWait, 0, sl, asa, std::min(1.0, a * (1 - probBlock) / n)};
    return make(m, probBlock, sl, sl, asa);
}

// Callers who find every agent busy hang up at once (Erlang B); with a place to wait they get
// a line first, and their virtual wait is the next agent's completion.
XMeasures noPatience(double n, double a, double handle, double answer, double places) noexcept {
    const double b = ErlangB(n, a);
    const double occupancy = std::min(1.0, a * (1 - b) / n);
    if (places == 0) return make({0, 0, 1, 0, occupancy}, b, 1, 1, 0);
    const double quick = answer == 0 ? 0 : -std::expm1(-n * answer / handle);
    return make({b, b, 1 - b, 0, occupancy}, 0, 1, (1 - b) + b * quick, b * handle / n);
}

// Callers who hang up after an exponential patience: the states below n, the waiting states
// and the full state, on one logarithmic scale.
XMeasures hangingUp(const Queue &queue, double answer, Levels levels) noexcept {
    const double n = queue.agents, a = queue.traffic, patience = queue.patience;
    const double r = patience / queue.handle, s = n * r, x = a * r;
    const Scaled low = lowSum(n, a);
    const QueueSums q = queueSums(s, x, queue.places);
    if (!q.ok || std::isnan(low.sum))
        return make({kNaN, kNaN, kNaN, kNaN, kNaN}, kNaN, kNaN, kNaN, kNaN);
    const double logLow = low.sum > 0 ? low.logScale : -kInf;
    const double top = std::max({logLow, q.logScale, q.logScale + q.logBlocked});
    const double lowW = low.sum > 0 ? low.sum * std::exp(low.logScale - top) : 0;
    const double qW = std::exp(q.logScale - top);
    const double blockW = std::exp((q.logScale - top) + q.logBlocked);
    const double line = lowW + qW * q.total; // calls that get a line
    const double answered = (lowW + qW * q.answered) / line;
    XMeasures xm{};
    Measures &m = xm.measures;
    xm.probBlock = blockW / (line + blockW);
    m.probWait = std::min(1.0, qW * q.total / line);
    m.probAbandon = std::min(1.0, qW * q.abandon / line);
    m.asa = answered > 0 ? patience * (qW * q.wait / line) / answered : kInf;
    m.occupancy = std::min(1.0, a * answered * (1 - xm.probBlock) / n);
    xm.asaVirtual = patience * (qW * q.virtualWait / line);
    if (levels != Levels::None) {
        const bool patientToo = levels == Levels::All;
        const WithinSums within =
            withinSums(q, s, x, queue.places, answer / patience, lowW / qW, patientToo);
        const double quick = lowW + qW * within.answered;
        m.serviceLevel = std::clamp(quick / line, 0.0, 1.0);
        xm.serviceLevelAnswered =
            answered > 0 ? std::clamp(quick / (lowW + qW * q.answered), 0.0, 1.0) : 0;
        if (patientToo)
            xm.serviceLevelVirtual = std::clamp((lowW + qW * within.patient) / line, 0.0, 1.0);
    }
    return xm;
}

} // namespace

XMeasures queueMeasures(const Queue &queue, double answer, Levels levels) noexcept {
    const double n = queue.agents, a = queue.traffic;
    if (a == 0) return make({0, 0, 1, 0, 0}, 0, 1, 1, 0);
    // Patience beyond the doubles' range of handle times counts as infinite; any other is
    // summed (however long: a patient queue in overload still loses 1 - n/a of its calls).
    const double r = queue.patience / queue.handle;
    if (r == kInf || !(n * r < kInf && a * r < kInf)) {
        if (queue.places == kInf) return erlangC(n, a, queue.handle, answer);
        return lineLimited(n, a, queue.handle, answer, queue.places, levels);
    }
    if (n == 0) {
        // Every caller who gets a line waits and hangs up: the lines are Erlang B servers of
        // the patience.
        const double block = queue.places < kInf ? ErlangB(queue.places, a * r) : 0;
        return make({1, 1, 0, kInf, 0}, block, 0, 0, kInf);
    }
    if (queue.patience == 0) return noPatience(n, a, queue.handle, answer, queue.places);
    return hangingUp(queue, answer, levels);
}

} // namespace queueing::detail
