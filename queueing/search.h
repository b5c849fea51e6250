// SPDX-License-Identifier: MIT
// The least whole K in [0, most] that passes a test assumed monotone (false, then true from some
// point on), led by the caller's estimate of where the test turns: each probe answers whether
// K passes and, having seen K, where the caller now expects the turn (a real number; NaN when
// it has no idea). The search keeps the bracket (last failing, first passing) and probes the
// estimate's whole part; when estimates stop closing the bracket it gallops from what it knows
// and halves. With a good estimate a search costs two probes: the turn and the point below it.
#pragma once

#include "detail.h"

#include <cmath>

namespace queueing::detail {

struct Probe {
    bool pass;
    double estimate;
};

inline constexpr int kTrustedGuesses = 12;
inline constexpr int kMostProbes = 400;

// stride: the first step of a gallop (then doubled). +infinity when nothing up to `most`
// passes; NaN when the probes ran out (a test that is not monotone).
template <class ProbeAt>
double leastPassing(double start, double most, double stride, ProbeAt probeAt) noexcept {
    double fail = -1, pass = kInf; // -1: nothing below 0; +infinity: nothing passes yet
    double next = std::fmin(most, std::fmax(0, std::ceil(start)));
    double up = std::fmax(1, std::floor(stride)), down = up; // gallop strides
    for (int probes = 0; probes < kMostProbes; ++probes) {
        const Probe probe = probeAt(next);
        (probe.pass ? pass : fail) = next;
        if (pass - fail == 1) return pass;
        if (fail >= most) return kInf;
        // The turn is at the estimate's whole part; an estimate outside the bracket is not
        // followed (the bracket is halved), nor one that leaps from a side alone beyond eight
        // gallop strides (which double each time), so that a flat margin cannot send the
        // search to the end of the range.
        double guess = probes < kTrustedGuesses ? std::ceil(probe.estimate) : kNaN;
        if (guess == pass) guess = pass - 1; // a passing point is checked from below
        bool widen = false;
        if (pass == kInf && guess > fail + 8 * up) guess = fail + 8 * up, widen = true;
        if (fail < 0 && guess < pass - 8 * down)
            guess = std::fmax(0, pass - 8 * down), widen = true;
        if (!(guess > fail && guess < pass)) {
            widen = true;
            if (pass == kInf) {
                guess = fail + up;
            } else if (fail < 0) {
                guess = std::fmax(0, pass - down);
            } else {
                guess = std::floor((fail + pass) / 2);
            }
        }
        if (widen && pass == kInf) up *= 2;
        if (widen && fail < 0) down *= 2;
        next = std::fmin(most, guess) + 0.0; // never -0 (the ceiling of a small negative)
    }
    return kNaN;
}

} // namespace queueing::detail
