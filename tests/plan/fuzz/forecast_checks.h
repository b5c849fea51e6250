// SPDX-License-Identifier: MIT
// The promises every forecast reader keeps, checked by the fuzz targets: a message that names
// the file and is safe to print, and a forecast whose rows are in range and in order.
#pragma once

#include "mutation_loop.h"

#include "pagecalc/limits.h"
#include "plan/forecast.h"
#include "plan/inputerror.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace fuzz {

// A reader's message: led by the file's name, at most 600 bytes, no control characters, no
// negative line or column.
inline void CheckMessage(const plan::InputError &e, const std::string &source) {
    const std::string what = e.what();
    if (what.rfind(source, 0) != 0) Fail("message without the file name: " + what);
    if (what.size() > 600) Fail("message of " + std::to_string(what.size()) + " bytes");
    for (const char c : what)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            Fail("control character in the message: " + what);
    if (e.line() < 0 || e.column() < 0) Fail("negative place in: " + what);
}

// A forecast read: rows within the page's limits, rising starts and lines, the interval asked
// for or a uniform one shorter than a day.
inline void CheckForecast(const plan::Forecast &f, std::int32_t interval) {
    if (f.rows.empty()) Fail("forecast without rows");
    if (f.intervalMinutes < 1 || f.intervalMinutes > pagecalc::kMaxIntervalMinutes)
        Fail("interval of " + std::to_string(f.intervalMinutes) + " minutes");
    if (interval > 0 && f.intervalMinutes != interval) Fail("interval option not kept");
    if (interval == 0 && f.rows.size() > 1 && f.intervalMinutes >= 1440)
        Fail("inferred interval of a day or more");
    for (std::size_t i = 0; i < f.rows.size(); ++i) {
        const plan::ForecastRow &row = f.rows[i];
        // The calls are held as a single, as on the page: 99999999 becomes 1e8.
        if (!(row.calls >= 0 && row.calls <= static_cast<float>(pagecalc::kMaxCalls)) ||
            std::signbit(row.calls))
            Fail("calls out of range");
        if (row.ahtSeconds < 0 || row.ahtSeconds > pagecalc::kMaxCallSeconds)
            Fail("AHT out of range");
        if (i == 0) continue;
        const plan::ForecastRow &above = f.rows[i - 1];
        const std::int64_t step = row.startMinute - above.startMinute;
        if (row.line <= above.line) Fail("lines not rising");
        if (step <= 0) Fail("starts not rising");
        if (interval == 0 && step != f.intervalMinutes) Fail("spacing not uniform");
    }
}

} // namespace fuzz
