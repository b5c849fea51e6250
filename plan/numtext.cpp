// SPDX-License-Identifier: MIT
#include "plan/numtext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace plan {
namespace {

// Rounds the decimal digit string up by one at its last digit; returns true when the carry
// ran off the front (999 -> 000 and a new leading 1).
bool CarryUp(std::string &digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

std::string TrimZeros(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

} // namespace

std::string FieldText(long double x, int decimals) {
    if (!std::isfinite(x) || x == 0) return "0";
    const bool negative = x < 0;
    // %.17Le gives 18 significant digits rounded to nearest, ties to even.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(x));
    std::string digits;
    const char *p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1); // value = d1.d2d3... * 10^exponent

    // Fixed notation: keep the integer digits plus `decimals` more, halves away from zero.
    const int keep = exponent + 1 + decimals;
    std::string kept;
    if (keep >= static_cast<int>(digits.size())) {
        kept = digits + std::string(keep - digits.size(), '0');
    } else if (keep >= 0) {
        kept = digits.substr(0, keep);
        if (digits[keep] >= '5' && CarryUp(kept)) {
            kept.insert(kept.begin(), '1');
        }
    }
    if (keep < 0 || kept.empty() || kept.find_first_not_of('0') == std::string::npos) return "0";
    if (kept.size() <= static_cast<std::size_t>(decimals))
        kept.insert(0, decimals + 1 - kept.size(), '0');
    std::string whole = kept.substr(0, kept.size() - decimals);
    std::string fraction = kept.substr(kept.size() - decimals);
    if (whole.empty()) whole = "0";
    std::string text = TrimZeros(decimals > 0 ? whole + "." + fraction : whole);
    if (negative) text.insert(text.begin(), '-');
    if (text.size() <= 14) return text;

    // Exponent form: 3 significant digits for 2-decimal fields, 4 otherwise.
    const std::size_t significant = decimals <= 2 ? 3 : 4;
    std::string mantissa = digits.substr(0, significant);
    int e = exponent;
    if (digits[significant] >= '5' && CarryUp(mantissa)) {
        mantissa.insert(mantissa.begin(), '1');
        mantissa.pop_back();
        ++e;
    }
    std::string out = negative ? "-" : "";
    out += mantissa.substr(0, 1);
    out += TrimZeros("." + mantissa.substr(1));
    if (out.back() == '.') out.pop_back();
    out += e < 0 ? "E-" : "E+";
    out += std::to_string(std::abs(e));
    return out;
}

double HeldValue(long double x, int decimals) {
    return std::strtod(FieldText(x, decimals).c_str(), nullptr);
}

} // namespace plan
