// SPDX-License-Identifier: MIT
// Numbers as the calculator's value fields show them, so the planner prints and sums exactly
// what a planner would read off the window.
#pragma once

#include <string>

namespace plan {

// The text a result field with `decimals` decimals shows for x: 18 significant digits, then
// exact halves rounded away from zero, trailing zeros dropped, exponent form past 14 characters.
// Non-finite values give "0" (a field never holds them).
std::string FieldText(long double x, int decimals);

// The number such a field reads back after showing x: the nearest double to FieldText(x).
double HeldValue(long double x, int decimals);

} // namespace plan
