// SPDX-License-Identifier: MIT
// Sums over the Poisson profile p(k) = y^k e^-y / Γ(k + 1) on a lattice k = c + j, taken from the
// largest term outward in one of three ways:
// - term by term, where the terms that count are few (a narrow profile, or one that falls
//   steeply from an end of the lattice);
// - every H-th point with width H = sd / 4 (the trapezoid rule), where the profile is wide
//   (sd = sqrt(y) >= 64) and lies far from both ends: for a term profile that smooth its error
//   is below e^-300;
// - where a wide profile (sd >= 256, falling no faster than e^-1 in 256 terms) reaches an end:
//   the first terms at that end one by one, the rest as an integral over Gauss-Legendre panels
//   no wider than the profile's scale, with the Euler-Maclaurin corrections (first and third
//   derivatives, by differences of lattice terms) that turn the integral back into the sum.
// Points are placed by their offset d = k - y from the mean, which the caller knows exactly
// near the ends, so no step is lost where k is beyond 2^53 and has no room for units.
#pragma once

#include "detail.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace queueing::detail {

// How a visited point relates to the one visited before it.
enum class Step {
    Peak,  // the first point; ratios are relative to its term
    Up,    // the lattice point above the previous Peak or Up point
    Down,  // the lattice point below the previous Peak or Down point
    Other, // anywhere: a sample or panel node (possibly between lattice points), a correction
};

// Indices j (whole) from jlo to jhi (+infinity: no end), with the offsets of both ends from
// the mean as exactly as the caller knows them: dlo = c + jlo - y, dhi = c + jhi - y.
struct Lattice {
    double c = 0, y = 0;
    double jlo = 0, jhi = kInf;
    double dlo = 0, dhi = kInf;
};

struct Walk {
    double logPeak = 0;  // ln p at the anchor, to which every ratio is relative
    double jAnchor = 0;  // its index
    bool atLow = false;  // the anchor is the lattice's first point
    bool atHigh = false; // ... its last
    bool ok = true;      // false: a walk ran past its guard, the sums are not to be used
};

inline constexpr long kMaxTerms = 1L << 22;

// Ten-point Gauss-Legendre rule on [-1, 1]: positive nodes and their weights.
inline constexpr std::array<double, 5> kGaussNode = {
    0.1488743389816312108848260, 0.4333953941292471907992659, 0.6794095682990244062343274,
    0.8650633666889845107320967, 0.9739065285171717200779640};
inline constexpr std::array<double, 5> kGaussWeight = {
    0.2955242247147528701738930, 0.2692667193099963550912269, 0.2190863625159820439955349,
    0.1494513491505805931457763, 0.0666713443086881375935688};

// visit(j, ratio, weight, step) adds weight x (its summand at j, whose Poisson term is ratio x
// e^logPeak) to its sums and returns whether that still counted (false ends a walk outward).
template <class Visit> class PoissonWalk {
public:
    PoissonWalk(const Lattice &lattice, Visit &visit) noexcept
        : l_(lattice)
        , visit_(visit)
        , sd_(std::sqrt(lattice.y)) {}

    Walk run() noexcept {
        placeAnchor();
        const double toLow = anchor_.j - l_.jlo, toHigh = l_.jhi - anchor_.j;
        const bool far = toLow >= 14 * sd_ && toHigh >= 14 * sd_;
        if (far && sd_ >= 64) {
            visit_(anchor_.j, 1.0, 1.0, Step::Peak);
            sampled();
        } else if (!far && sd_ >= 256 && scale() >= 256 && l_.jhi - l_.jlo > 64) {
            panels();
        } else {
            visit_(anchor_.j, 1.0, 1.0, Step::Peak);
            terms(toHigh, +1);
            terms(toLow, -1);
        }
        return walk_;
    }

private:
    struct Point {
        double j, k, d;
    };

    Point low(double i) const noexcept { return {l_.jlo + i, l_.c + l_.jlo + i, l_.dlo + i}; }
    Point high(double i) const noexcept { return {l_.jhi - i, l_.c + l_.jhi - i, l_.dhi - i}; }
    double logAt(const Point &p) const noexcept { return logPoissonAt(p.k, l_.y, p.d); }

    // The largest term: the first point whose offset is at least -1 (p rises from k to k + 1
    // while k + 1 < y), counted from the nearer end so that its offset stays exact.
    void placeAnchor() noexcept {
        const double rise = std::ceil(-1 - l_.dlo); // steps up from the first point
        const double fall = std::floor(l_.dhi) + 1; // steps down from the last point
        if (rise <= 0 || l_.jhi == l_.jlo) {
            anchor_ = low(0);
            walk_.atLow = true;
            walk_.atHigh = l_.jhi == l_.jlo;
        } else if (fall <= 0) {
            anchor_ = high(0);
            walk_.atHigh = true;
        } else {
            anchor_ = rise <= fall ? low(rise) : high(fall);
        }
        walk_.logPeak = logAt(anchor_);
        walk_.jAnchor = anchor_.j;
    }

    // Steps over which the terms fall by e near the anchor: sd at an inner peak, less where
    // the anchor is an end with the mode beyond it.
    double scale() const noexcept {
        const double slope = walk_.atLow && anchor_.d >= 0    ? std::log1p((anchor_.d + 1) / l_.y)
                             : walk_.atHigh && anchor_.d < -1 ? -std::log1p(anchor_.d / l_.y)
                                                              : 0;
        return slope > 0 ? std::fmin(sd_, 1 / slope) : sd_;
    }

    // Term by term from the anchor, at most `count` points in direction dir.
    void terms(double count, int dir) noexcept {
        double ratio = 1, k = anchor_.k, j = anchor_.j;
        for (long i = 1; i <= count; ++i) {
            if (i > kMaxTerms) {
                walk_.ok = false;
                return;
            }
            if (dir > 0) {
                ratio *= l_.y / (k + 1);
                k += 1;
                j += 1;
            } else {
                ratio *= k / l_.y;
                k -= 1;
                j -= 1;
            }
            if (!visit_(j, ratio, 1.0, dir > 0 ? Step::Up : Step::Down)) return;
        }
    }

    // Every H-th point both ways from an inner peak far from both ends.
    void sampled() noexcept {
        const double h = std::floor(sd_ / 4);
        // The centre point already went in with width 1; it stands for h points.
        visit_(anchor_.j, 1.0, h - 1, Step::Other);
        const long count = static_cast<long>(std::ceil(64 * sd_ / h));
        for (const int dir : {+1, -1}) {
            for (long i = 1; i < count; ++i) {
                const double step = dir * static_cast<double>(i) * h;
                const Point p{anchor_.j + step, anchor_.k + step, anchor_.d + step};
                if (!visit_(p.j, std::exp(logAt(p) - walk_.logPeak), h, Step::Other)) break;
            }
        }
    }

    void panels() noexcept;
    void endCorrection(bool isLow) noexcept;
    void integrate(double from, double to) noexcept;

    // The point at offset d, placed from the anchor.
    Point at(double d) const noexcept {
        const double step = d - anchor_.d;
        return {anchor_.j + step, anchor_.k + step, d};
    }

    const Lattice &l_;
    Visit &visit_;
    const double sd_;
    Point anchor_{};
    Walk walk_;
    double profile_ = 0; // sum of the Poisson ratios x weights visited by the panels
};

// Terms at an end of the lattice one by one (kHead of them), then the integral, then the
// Euler-Maclaurin corrections at each end that is within reach of the profile.
template <class Visit> void PoissonWalk<Visit>::panels() noexcept {
    constexpr int kHead = 8;
    const auto within = [&](const Point &p) { return logAt(p) - walk_.logPeak > -45; };
    const bool lowEnd = walk_.atLow || within(low(0));
    const bool highEnd = l_.jhi < kInf && (walk_.atHigh || within(high(0)));
    double from = -kInf, to = kInf;
    if (lowEnd) {
        for (int i = 0; i < kHead; ++i) {
            const Point p = low(i);
            visit_(p.j, std::exp(logAt(p) - walk_.logPeak), 1.0, Step::Other);
        }
        from = l_.dlo + (kHead - 0.5);
    }
    if (highEnd) {
        for (int i = 0; i < kHead; ++i) {
            const Point p = high(i);
            visit_(p.j, std::exp(logAt(p) - walk_.logPeak), 1.0, Step::Other);
        }
        to = l_.dhi - (kHead - 0.5);
    }
    const double start = std::clamp(anchor_.d, from, to);
    integrate(start, to);
    integrate(start, from);
    if (lowEnd) endCorrection(true);
    if (highEnd) endCorrection(false);
}

// Σ_{j >= J} g(j) = ∫_{J - 1/2}^∞ g + g'/24 - 7 g'''/5760 (at J - 1/2), with the derivatives
// from the four lattice terms around J - 1/2; mirrored at the upper end.
template <class Visit> void PoissonWalk<Visit>::endCorrection(bool isLow) noexcept {
    constexpr int kHead = 8;
    constexpr std::array<double, 4> weight = {17.0 / 5760, -291.0 / 5760, 291.0 / 5760,
                                              -17.0 / 5760};
    for (int i = 0; i < 4; ++i) {
        const Point p = isLow ? low(kHead - 2 + i) : high(kHead - 2 + i);
        visit_(p.j, std::exp(logAt(p) - walk_.logPeak), weight[i], Step::Other);
    }
}

// ∫ of the summand over offsets from `from` towards `to`, on panels no wider than sd nor than
// the distance over which the terms change by a factor e, until the panels stop counting.
template <class Visit> void PoissonWalk<Visit>::integrate(double from, double to) noexcept {
    const double dir = to > from ? 1 : -1;
    double t = from;
    for (long panel = 0; dir * (to - t) > 0; ++panel) {
        if (panel > kMaxTerms) {
            walk_.ok = false;
            return;
        }
        // d/dk ln p(k) = ln y - ψ(k + 1), close to -ln(1 + (d + 1/2) / y).
        const double slope = -std::log1p((t + 0.5) / l_.y);
        const double width = std::fmin(std::fmin(sd_, 1 / std::fabs(slope)), dir * (to - t));
        const double mid = t + dir * width / 2;
        double part = 0;
        for (std::size_t i = 0; i < kGaussNode.size(); ++i) {
            for (const double side : {-1.0, 1.0}) {
                const Point p = at(mid + side * kGaussNode[i] * width / 2);
                const double ratio = std::exp(logAt(p) - walk_.logPeak);
                const double weight = kGaussWeight[i] * width / 2;
                visit_(p.j, ratio, weight, Step::Other);
                part += ratio * weight;
            }
        }
        profile_ += part;
        t += dir * width;
        if (dir * slope < 0 && part < kNegligible * profile_) return;
    }
}

template <class Visit> Walk walkPoisson(const Lattice &lattice, Visit &visit) noexcept {
    return PoissonWalk<Visit>(lattice, visit).run();
}

} // namespace queueing::detail
