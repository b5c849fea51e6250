// SPDX-License-Identifier: MIT
// Assertions for results that are defined to the last bit.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace trf1test {

inline std::string describe(float value) {
    char text[96];
    std::snprintf(text, sizeof text, "%.9g (%a, 0x%08x)", static_cast<double>(value),
                  static_cast<double>(value), std::bit_cast<std::uint32_t>(value));
    return text;
}

// Same IEEE bit pattern, so 0 and -0 differ and equal NaNs match.
inline testing::AssertionResult SameBits(float expected, float actual) {
    if (std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(actual))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "expected " << describe(expected) << "\n  computed " << describe(actual);
}

// actual rounds to the given six-significant-digit figure.
inline testing::AssertionResult RoundsTo(double rounded, float actual) {
    const double value = actual;
    const bool ok =
        rounded == 0
            ? value == 0
            : std::fabs(value - rounded) <=
                  0.5000001 * std::pow(10.0, std::floor(std::log10(std::fabs(rounded))) - 5);
    if (ok) return testing::AssertionSuccess();
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", rounded);
    return testing::AssertionFailure()
           << "expected about " << text << "\n  computed " << describe(actual);
}

} // namespace trf1test
