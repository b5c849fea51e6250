// SPDX-License-Identifier: MIT
#include "plan/forecast.h"

#include "pagecalc/limits.h"
#include "plan/csvline.h"
#include "plan/digits.h"
#include "plan/inputerror.h"
#include "plan/intervalgrid.h"
#include "plan/plan.h"
#include "plan/safetext.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <istream>
#include <iterator>
#include <optional>
#include <string_view>

namespace plan {
namespace {

// Without --interval, a clock time that falls back is the next day only up to this step.
constexpr std::int64_t kLongestWrapMinutes = 720;
// The least number of cells a header must have, and the count that DetectDelimiter looks for:
// three columns take two delimiters.
constexpr std::size_t kColumns = 3;

// pos moves only on a match, so after a false return the caller can still try another character at
// the same place.
bool Expect(std::string_view text, std::size_t &pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// HH:MM[:SS] at pos into minutes of the day.
bool ClockTime(std::string_view text, std::size_t &pos, std::chrono::minutes &minuteOfDay) {
    int h = 0, m = 0, s = 0;
    // The parts are read from left to right, each starting where the one before left pos. Hours
    // need two digits here, unlike in LooseClockTime.
    if (!Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, m))
        return false;
    // Seconds may be written but must be 00, since starts are held in whole minutes: 08:30:00
    // passes and 08:30:15 fails.
    if (pos < text.size() && text[pos] == ':')
        if (!Expect(text, pos, ':') || !Digits(text, pos, 2, s) || s != 0) return false;
    if (h > 23 || m > 59) return false;
    minuteOfDay = std::chrono::hours(h) + std::chrono::minutes(m);
    return true;
}

// ParseStart on a view of the text.
bool ParseStartText(std::string_view text, std::int64_t &minute, bool &clockTime) {
    using namespace std::chrono;
    std::size_t pos = 0;
    minutes minuteOfDay{0};
    // A colon in third place tells HH:MM from a date, which has a digit of the year there. Nothing
    // may follow the clock time, so a range such as 08:00-08:30 is refused here and left to
    // ParseForecastStart.
    if (text.size() >= 3 && text[2] == ':') {
        if (!ClockTime(text, pos, minuteOfDay) || pos != text.size()) return false;
        minute = minuteOfDay.count();
        clockTime = true;
        return true;
    }
    int y = 0, mo = 0, d = 0;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, d))
        return false;
    // Building the date checks nothing; ok() refuses a day the calendar lacks, such as 2026-02-30,
    // before the date is converted to days below.
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)),
                              day(static_cast<unsigned>(d))};
    if (!date.ok()) return false;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return false;
    ++pos;
    if (!ClockTime(text, pos, minuteOfDay)) return false;
    // Without a zone the time is taken as if it were UTC, the same as with Z, so the result does
    // not depend on the time zone of the machine.
    minutes offset{0};
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos++] == '-' ? -1 : 1;
        int oh = 0, om = 0;
        if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om) ||
            oh > 23 || om > 59)
            return false;
        // The sign covers hours and minutes together: -03:30 is minus 210 minutes.
        offset = sign * (hours(oh) + minutes(om));
    }
    if (pos != text.size()) return false;
    // An offset says how far local time is ahead of UTC, hence the subtraction. 2026-03-02 is day
    // 20514 since 1970, so 2026-03-02T08:30+01:00 gives 20514 * 1440 + 510 - 60 = 29540610.
    const sys_time<minutes> utc = sys_days(date) + minuteOfDay - offset;
    minute = utc.time_since_epoch().count();
    clockTime = false;
    return true;
}

} // namespace

bool ParseStart(const std::string &text, std::int64_t &minute, bool &clockTime) {
    return ParseStartText(text, minute, clockTime);
}

namespace {

// One or two digits at pos into value.
bool ShortNumber(std::string_view text, std::size_t &pos, int &value) {
    if (!Digits(text, pos, 1, value)) return false;
    int next = 0;
    // Digits moves pos only when it succeeds, so a missing second digit leaves pos right after the
    // first. It can overwrite its target even when it fails, which is why the second digit goes
    // into a variable of its own.
    if (Digits(text, pos, 1, next)) value = value * 10 + next;
    return true;
}

// H:MM or HH:MM[:00] at pos into minutes of the day; 24:00 too when `endOfDay`.
bool LooseClockTime(std::string_view text, std::size_t &pos, std::int32_t &minuteOfDay,
                    bool endOfDay) {
    int h = 0, m = 0, s = 0;
    // The hour may have one digit but the minutes need two, so 8:05 passes and 8:5 does not.
    if (!ShortNumber(text, pos, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, m))
        return false;
    if (pos < text.size() && text[pos] == ':')
        if (!Expect(text, pos, ':') || !Digits(text, pos, 2, s) || s != 0) return false;
    // 24:00 names the end of a day and passes only as the end of a range; it comes out as 1440,
    // which the caller folds to 0.
    if (m > 59 || (h > 23 && !(endOfDay && h == 24 && m == 0))) return false;
    minuteOfDay = h * 60 + m;
    return true;
}

void SkipSpaces(std::string_view text, std::size_t &pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
}

// D.M.YYYY or D/M/YYYY (M/D/YYYY in MonthDay order) at pos into days since 1970-01-01.
bool LocalDate(std::string_view text, std::size_t &pos, DateOrder order, std::int64_t &days) {
    using namespace std::chrono;
    int first = 0, second = 0, y = 0;
    if (!ShortNumber(text, pos, first) || pos >= text.size()) return false;
    // The mark after the first number has to stand before the year as well, so 14.12/2026 is
    // refused.
    const char mark = text[pos];
    if ((mark != '.' && mark != '/') || !Expect(text, pos, mark) ||
        !ShortNumber(text, pos, second) || !Expect(text, pos, mark) || !Digits(text, pos, 4, y))
        return false;
    // Dots mean day first whatever the order asked for; the order decides slashes only. 3/4/2026
    // is 3 April, or 4 March in MonthDay order.
    const bool monthFirst = mark == '/' && order == DateOrder::MonthDay;
    const int d = monthFirst ? second : first, mo = monthFirst ? first : second;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)),
                              day(static_cast<unsigned>(d))};
    if (!date.ok()) return false;
    days = sys_days(date).time_since_epoch().count();
    return true;
}

} // namespace

bool ParseForecastStart(std::string_view text, DateOrder order, std::int64_t &minute,
                        bool &clockTime, std::int32_t &endMinuteOfDay) {
    // -1 stands for a start without an end and also stays for ISO date-times; ReadStart tests for
    // it. It cannot be 0, which is a real end at midnight.
    endMinuteOfDay = -1;
    // ISO 8601 date-times keep their one reading: a '-' after the time is a UTC offset.
    std::size_t pos = 0;
    int yearDigits = 0;
    if (Digits(text, pos, 4, yearDigits) && pos < text.size() && text[pos] == '-')
        return ParseStartText(text, minute, clockTime);
    // The probe for a year may have moved pos past four digits, so reading begins again at the
    // front.
    pos = 0;
    std::int64_t days = 0;
    std::int32_t minuteOfDay = 0;
    // Whichever of the three marks comes first decides the form: a colon means a clock time, a dot
    // or a slash a date. Text with none of them goes on as a clock time and fails there for want
    // of a colon.
    const std::size_t mark = text.find_first_of(".:/");
    clockTime = mark == std::string_view::npos || text[mark] == ':';
    if (!clockTime) {
        if (!LocalDate(text, pos, order, days) || pos >= text.size() || text[pos] != ' ')
            return false;
        SkipSpaces(text, pos);
    }
    if (!LooseClockTime(text, pos, minuteOfDay, false)) return false;
    SkipSpaces(text, pos);
    if (pos < text.size() && text[pos] == '-') {
        ++pos;
        SkipSpaces(text, pos);
        std::int32_t end = 0;
        if (!LooseClockTime(text, pos, end, true)) return false;
        // An end of 24:00 becomes 0, the same minute of the day as midnight, so that CheckSpacing
        // can compare ends modulo a day: "23:30 - 24:00" gives a start of 1410 and an end of 0.
        endMinuteOfDay = end % static_cast<std::int32_t>(kMinutesPerDay);
    }
    if (pos != text.size()) return false;
    // A clock time stays a minute of the day, while a date counts from 1970: 14.12.2026 is day
    // 20801, so 14.12.2026 08:00 gives 20801 * 1440 + 480 = 29953920. The two scales cannot be
    // compared, so one file must not mix them.
    minute = clockTime ? minuteOfDay : days * kMinutesPerDay + minuteOfDay;
    return true;
}

// Reads two or three numbers joined by colons and assigns them from the right, since the last one
// is the seconds: 3:05 gives 185 and 1:02:03 gives 3723. A single number is refused, because plain
// seconds are ParseNumber's business, and `seconds` is written only on success.
bool ParseAhtClock(std::string_view text, double &seconds) {
    std::size_t pos = 0;
    int parts[3] = {};
    int count = 0;
    while (count < 3) {
        const std::size_t start = pos;
        if (!ShortNumber(text, pos, parts[count])) return false;
        if (count > 0 && pos - start != 2) return false; // :MM and :SS have two digits
        ++count;
        if (pos == text.size()) break;
        if (!Expect(text, pos, ':')) return false;
    }
    if (count < 2 || pos != text.size()) return false;
    const int h = count == 3 ? parts[0] : 0, m = parts[count - 2], s = parts[count - 1];
    // The leading part is not held below 60: as MM:SS, 90:00 is 5400 seconds. Minutes that follow
    // an hour must stay under 60.
    if (s > 59 || (count == 3 && m > 59)) return false;
    seconds = h * 3600.0 + m * 60.0 + s;
    return true;
}

namespace {

// What a column holds: the three every forecast has, then the optional ones.
enum Role { kStartRole, kCallsRole, kAhtRole, kPatienceRole, kLinesRole, kMinAgentsRole, kRoles };
// Splits the enum into required and optional roles. A new optional role therefore goes after
// kAhtRole and before kRoles, with its name at the same place in kRoleNames, which is indexed by
// role.
constexpr int kMainRoles = 3;

// What each role is called in messages.
constexpr const char *kRoleNames[kRoles] = {"the interval start", "the calls offered",
                                            "the AHT in seconds", kPatienceColumn,
                                            kLinesColumn,         kMinAgentsColumn};

// The header words of each role, lower case, with '_' for blanks and hyphens: those of English
// exports first, then German, French, Dutch and Spanish ones.
constexpr std::string_view kStartWords[] = {
    "interval",   "start",   "time",           "datetime",   "date_time",
    "timestamp",  "period",  "interval_start", "start_time", "intervall",
    "zeit",       "uhrzeit", "beginn",         "zeitraum",   "intervallbeginn",
    "intervalle", "heure",   "début",          "debut",      "période",
    "periode",    "tijd",    "tijdstip",       "begin",      "intervalo",
    "hora",       "inicio",  "periodo"};
// The lists are compared with what HeaderWord returns, so an entry written with an ASCII capital,
// a blank or a hyphen could not match.
constexpr std::string_view kCallsWords[] = {
    "calls",        "offered",       "volume",   "calls_offered",  "offered_calls",
    "contacts",     "call_volume",   "anrufe",   "angebot",        "angebotene_anrufe",
    "anrufvolumen", "anzahl_anrufe", "appels",   "appels_offerts", "oproepen",
    "aanbod",       "aangeboden",    "llamadas", "volumen",        "llamadas_ofrecidas",
    "ofrecidas"};
constexpr std::string_view kAhtWords[] = {"aht",
                                          "aht_seconds",
                                          "aht_s",
                                          "aht_sec",
                                          "handle_time",
                                          "handling_time",
                                          "avg_handle_time",
                                          "average_handle_time",
                                          "bearbeitungszeit",
                                          "aht_sekunden",
                                          "dmt",
                                          "aht_secondes",
                                          "gbt",
                                          "afhandeltijd",
                                          "behandeltijd",
                                          "aht_seconden",
                                          "tmo",
                                          "aht_segundos"};
constexpr std::string_view kPatienceWords[] = {kPatienceColumn, "patience"};
constexpr std::string_view kLinesWords[] = {kLinesColumn};
constexpr std::string_view kMinAgentsWords[] = {kMinAgentsColumn};

// A header cell as the word lists write it: lower case (ASCII), blanks and hyphens as '_', a
// unit in brackets dropped ("AHT (s)" is "aht").
std::string HeaderWord(std::string_view cell) {
    cell = cell.substr(0, cell.find_first_of("(["));
    std::string word;
    for (const char c : cell) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are kept as parts of UTF-8 letters, so "Début" becomes "début";
        // without that test its accented letter would turn into an underscore.
        if (std::isalnum(u) || u >= 0x80)
            word += static_cast<char>(std::tolower(u));
        else if (!word.empty() && word.back() != '_')
            word += '_';
    }
    if (!word.empty() && word.back() == '_') word.pop_back();
    return word;
}

// The role a header cell names; kRoles for none.
int RoleOf(std::string_view cell) {
    const std::string word = HeaderWord(cell);
    // The whole word has to match, so "Calls per hour", which becomes "calls_per_hour", names no
    // role.
    const auto in = [&](const auto &words) {
        return std::find(std::begin(words), std::end(words), word) != std::end(words);
    };
    if (in(kStartWords)) return kStartRole;
    if (in(kCallsWords)) return kCallsRole;
    if (in(kAhtWords)) return kAhtRole;
    if (in(kPatienceWords)) return kPatienceRole;
    if (in(kLinesWords)) return kLinesRole;
    if (in(kMinAgentsWords)) return kMinAgentsRole;
    return kRoles;
}

// The columns of a file: 1-based for each role, 0 for none.
struct Columns {
    int of[kRoles] = {};
    std::size_t header = 0; // cells of the header row, beyond which a row may fill none
    std::size_t wanted = 0; // cells a row is split into
};

const char *HeaderExample(char delimiter) {
    return delimiter == ';'    ? "interval;calls;aht_seconds"
           : delimiter == '\t' ? "interval<tab>calls<tab>aht_seconds"
                               : "interval,calls,aht_seconds";
}

// The header row: which column holds what, by its words. A header that names none of the
// three is read by position, with a note.
Columns ReadHeader(const LineReader &reader, const CsvLine &csv, char delimiter,
                   const DateOrder order, Forecast &forecast) {
    const std::string &line = reader.line();
    // The width is checked first because the code below reads cells 0 to 2 without asking. The
    // column reported lies just behind the last character, where the next cell was expected.
    if (csv.count < kColumns)
        throw reader.Error(static_cast<int>(line.size()) + 1,
                           "missing column: expected a header row with three columns "
                           "(interval start, calls, AHT seconds), found " +
                               std::to_string(csv.count) +
                               MixedDelimiterNote(line, delimiter, kColumns));
    std::int64_t minute = 0;
    bool clock = false;
    std::int32_t end = 0;
    // A first cell that reads as a start means that the file begins with data. Taken as a header,
    // "08:00,12,180" would be consumed here and its interval lost.
    if (ParseForecastStart(csv.cells[0].text, order, minute, clock, end))
        throw reader.Error(csv.cells[0].column,
                           "expected a header row naming the columns, such as " +
                               std::string(HeaderExample(delimiter)) + ", found an interval (" +
                               QuotedCell(csv.cells[0].text) +
                               "); give --no-header to read a file without one by position: "
                               "start, calls, AHT");
    Columns columns;
    columns.header = csv.count;
    int mainNamed = 0;
    for (std::size_t i = 0; i < csv.cells.size(); ++i) {
        const CsvCell &cell = csv.cells[i];
        const int role = RoleOf(cell.text);
        if (role == kRoles) continue;
        // A reference into columns.of, so the assignment below records the role. If it is not 0
        // here, an earlier cell named the same role, and there is no telling which of the two to
        // read.
        int &column = columns.of[role];
        if (column > 0)
            throw reader.Error(
                cell.column,
                std::string(role < kMainRoles ? "a second column of " : "a second column named ") +
                    kRoleNames[role] + " (columns " + std::to_string(column) + " and " +
                    std::to_string(i + 1) + ": " + QuotedCell(csv.cells[column - 1].text) + ", " +
                    QuotedCell(cell.text) + "): expected one");
        column = static_cast<int>(i) + 1;
        if (role < kMainRoles) ++mainNamed;
    }
    int *const of = columns.of;
    // An optional column among the first three rules out reading by position, which would also
    // take that column for the start, the calls or the AHT. Such a header goes to the branch that
    // demands the missing names instead.
    const bool optionalInFirst = std::any_of(of + kMainRoles, of + kRoles, [](int c) {
        return c > 0 && c <= static_cast<int>(kColumns);
    });
    if (mainNamed == 0 && !optionalInFirst) {
        // Words it does not know: the order of the columns is today's, start, calls, AHT.
        for (int role = 0; role < kMainRoles; ++role)
            of[role] = role + 1;
        // The InputError is built for its text only and not thrown, so that a note names its
        // source and line in the same form as an error.
        forecast.notes.push_back(
            InputError(forecast.source, reader.number(), 0,
                       "the header row names no column it knows (" + QuotedCell(csv.cells[0].text) +
                           ", " + QuotedCell(csv.cells[1].text) + ", " +
                           QuotedCell(csv.cells[2].text) +
                           "): read by position, column 1 as the interval start, 2 as the calls "
                           "offered, 3 as the AHT in seconds")
                .what());
    } else {
        // Calls and AHT must be named once the header is not read by position; only the start can
        // be made good from column 1, further down.
        for (int role : {kCallsRole, kAhtRole})
            if (of[role] == 0)
                throw reader.Error(0,
                                   "the header row names no column of " +
                                       std::string(kRoleNames[role]) + ": expected one of " +
                                       (role == kCallsRole ? "calls, offered, volume, Anrufe"
                                                           : "aht, aht_seconds, handle_time, AHT") +
                                       " (korvan-plan --help lists the words)");
        if (of[kStartRole] == 0) {
            // Column 1 can serve as the start only while no role has claimed it. "day,calls,aht"
            // passes, with a note that column 1 is the start; "calls,aht,day" throws.
            if (std::find(of, of + kRoles, 1) != of + kRoles)
                throw reader.Error(0, "the header row names no column of the interval start: "
                                      "expected one of interval, start, time, datetime "
                                      "(korvan-plan --help lists the words)");
            of[kStartRole] = 1;
            forecast.notes.push_back(InputError(forecast.source, reader.number(), 1,
                                                "column 1 (" + QuotedCell(csv.cells[0].text) +
                                                    ") read as the interval start")
                                         .what());
        }
    }
    forecast.patienceColumn = of[kPatienceRole];
    forecast.linesColumn = of[kLinesRole];
    forecast.minAgentsColumn = of[kMinAgentsRole];
    // Rows are split up to the rightmost column in use. With the start in 1, calls in 2 and AHT in
    // 5 that is 5, and the text of later cells is not kept. Roles without a column hold 0 and do
    // not affect the maximum.
    columns.wanted = static_cast<std::size_t>(*std::max_element(of, of + kRoles));
    return columns;
}

// The columns of a file without a header row: start, calls, AHT by position; the first row's
// cells are all a row may fill.
Columns PositionalColumns(const CsvLine &csv) {
    Columns columns;
    for (int role = 0; role < kMainRoles; ++role)
        columns.of[role] = role + 1;
    // A first row with fewer than three cells still gets a width of three, and CheckRowCells then
    // reports the missing column.
    columns.header = std::max(csv.count, kColumns);
    columns.wanted = kColumns;
    return columns;
}

// A row fills the columns it needs and no cell beyond the header's.
void CheckRowCells(const LineReader &reader, const CsvLine &csv, char delimiter,
                   const Columns &columns) {
    const std::string &line = reader.line();
    // Only the three main columns have to be there. A row may stop short of an optional one, which
    // OptionalCell treats like a blank cell.
    for (int role = 0; role < kMainRoles; ++role)
        if (static_cast<std::size_t>(columns.of[role]) > csv.count)
            throw reader.Error(static_cast<int>(line.size()) + 1,
                               "missing column: expected " + std::string(kRoleNames[role]) +
                                   " (three columns: interval start, calls, AHT seconds)" +
                                   MixedDelimiterNote(line, delimiter, kColumns));
    // A cell beyond the header's columns is most often a decimal comma in a file separated by
    // commas ("08:00,12,5,180"), which would shift the AHT silently.
    if (csv.lastFilled > columns.header)
        throw reader.Error(csv.lastFilledColumn,
                           "found " + std::to_string(csv.lastFilled) +
                               " cells where the header row has " + std::to_string(columns.header) +
                               (delimiter == ',' ? "; a decimal comma in a file separated by "
                                                   "commas must be quoted (\"12,5\"), or the "
                                                   "columns separated by semicolons"
                                                 : ""));
}

// A number in a cell: with the delimiter's decimal mark, and in a tab-separated file with
// either.
bool ParseNumber(std::string_view text, double &value, char delimiter) {
    // A sign is let through so that -5 reaches the range checks of ReadCalls and ReadAht and is
    // reported as out of range, not as something other than a number.
    if (ParseDecimal(text, value, true, DecimalMark(delimiter))) return true;
    // With tabs the point is tried first, so 12,5 fails above and reads as 12.5 here.
    return delimiter == '\t' && ParseDecimal(text, value, true, ',');
}

// True when a start cell is a totals row's label: Total, Totals, Summe, Gesamt, Totaal, ...
bool IsTotalsLabel(std::string_view cell) {
    // Starts begin with a digit; labels with a letter.
    if (cell.empty() || !std::isalpha(static_cast<unsigned char>(cell[0]))) return false;
    static constexpr std::string_view kWords[] = {"total", "summe", "gesamt", "totaal", "totale",
                                                  "sum",   "somme", "suma",   "totaux", "som"};
    const std::string word = HeaderWord(cell);
    // Matching the front of the word lets "Total calls" pass as "total_calls". After the other
    // words no letter may follow, so "Summary" does not pass for "sum"; "total" may run on, as in
    // "Totals".
    for (std::string_view w : kWords)
        if (word.compare(0, w.size(), w) == 0 &&
            (word.size() == w.size() || !std::isalpha(static_cast<unsigned char>(word[w.size()])) ||
             w == "total"))
            return true;
    return false;
}

// The calls offered, within the Agents page's field.
float ReadCalls(const LineReader &reader, const CsvCell &cell, char delimiter) {
    double calls = 0;
    if (!ParseNumber(cell.text, calls, delimiter))
        throw reader.Error(cell.column, "expected the calls offered as a number, found " +
                                            QuotedCell(cell.text) +
                                            DecimalMarkNote(cell.text, delimiter));
    // Checked as a double, before the narrowing to float, so that the limit applies to the figure
    // as it was written.
    if (calls < 0 || calls > pagecalc::kMaxCalls)
        throw reader.Error(cell.column, "expected the calls offered between 0 and " +
                                            std::to_string(pagecalc::kMaxCalls) + ", found " +
                                            QuotedCell(cell.text));
    return static_cast<float>(calls);
}

// The AHT in whole seconds, within the Agents page's field: seconds, decimals rounded to the
// nearest second (`rounded` set), or [H:]MM:SS.
std::int32_t ReadAht(const LineReader &reader, const CsvCell &cell, char delimiter, bool &rounded) {
    double aht = 0;
    // The clock form is tried only when the text is no plain number. The two cannot be confused,
    // because ParseDecimal refuses a colon and ParseAhtClock needs one.
    if (!ParseNumber(cell.text, aht, delimiter) && !ParseAhtClock(cell.text, aht))
        throw reader.Error(cell.column, "expected the AHT in seconds (or as MM:SS), found " +
                                            QuotedCell(cell.text) +
                                            DecimalMarkNote(cell.text, delimiter));
    // Tested before rounding, since -0.4 would round to a zero that passes the limit below.
    if (aht < 0)
        throw reader.Error(cell.column, "expected a non-negative AHT in seconds, found " +
                                            QuotedCell(cell.text));
    // Halves round away from zero, so 180.5 becomes 181. The limit is then applied to the rounded
    // figure, the one that is stored.
    const double whole = std::round(aht);
    if (whole > pagecalc::kMaxCallSeconds)
        throw reader.Error(cell.column, "expected the AHT in seconds from 0 to " +
                                            std::to_string(pagecalc::kMaxCallSeconds) + ", found " +
                                            QuotedCell(cell.text));
    // The flag is set but not cleared here, so it speaks for the rows read so far; the caller
    // compares it before and after the call to find the first rounded row.
    rounded = rounded || whole != aht;
    return static_cast<std::int32_t>(whole);
}

// The cell of an optional column (1-based; 0: none); nullptr for no column or a blank cell.
const CsvCell *OptionalCell(const std::vector<CsvCell> &cells, int column) {
    const auto i = static_cast<std::size_t>(column);
    // 0 is tested first because i - 1 would wrap round for it. The pointer returned leads into the
    // caller's cells and holds only until the next line is split into them.
    if (i == 0 || i > cells.size() || cells[i - 1].text.empty()) return nullptr;
    return &cells[i - 1];
}

// The row's own patience from the patience cell; none for a blank cell or no column, which
// leaves the row to --patience.
std::optional<double> ReadPatience(const LineReader &reader, const std::vector<CsvCell> &cells,
                                   const Forecast &forecast, char delimiter) {
    const CsvCell *found = OptionalCell(cells, forecast.patienceColumn);
    if (!found) return {};
    const CsvCell &cell = *found;
    double seconds = 0;
    // A cell that is filled but unreadable or out of range throws; it does not fall back to
    // --patience as a blank one does.
    if (!ParseNumber(cell.text, seconds, delimiter) || !kPatienceRange.Contains(seconds))
        throw reader.Error(cell.column, "expected the mean patience in seconds, " +
                                            RangeText(kPatienceRange) +
                                            ", or a blank cell, found " + QuotedCell(cell.text) +
                                            DecimalMarkNote(cell.text, delimiter));
    return seconds;
}

// The row's own lines from the lines cell: a whole number in kLinesRange; none for a blank cell or
// no column, which leaves the row to --lines.
std::optional<double> ReadLines(const LineReader &reader, const std::vector<CsvCell> &cells,
                                const Forecast &forecast, char delimiter) {
    const CsvCell *found = OptionalCell(cells, forecast.linesColumn);
    if (!found) return {};
    const CsvCell &cell = *found;
    double lines = 0;
    // ParseNumber has to come first, as the other tests look at the value it writes. The
    // comparison with floor refuses 12.5 but takes 12.0 and 4e1, so it is the value that must be
    // whole and not its spelling.
    if (!ParseNumber(cell.text, lines, delimiter) || !kLinesRange.Contains(lines) ||
        lines != std::floor(lines))
        throw reader.Error(cell.column, "expected the lines as a whole number " +
                                            RangeText(kLinesRange) + ", or a blank cell, found " +
                                            QuotedCell(cell.text) +
                                            DecimalMarkNote(cell.text, delimiter));
    return lines;
}

// The row's least staff from the min_agents cell: a whole number of agents; none for a blank
// cell or no column, which leaves the row to --min-agents.
std::optional<double> ReadMinAgents(const LineReader &reader, const std::vector<CsvCell> &cells,
                                    const Forecast &forecast, char delimiter) {
    const CsvCell *found = OptionalCell(cells, forecast.minAgentsColumn);
    if (!found) return {};
    double agents = 0;
    if (!ParseNumber(found->text, agents, delimiter) || !kMinAgentsRange.Contains(agents) ||
        agents != std::floor(agents))
        throw reader.Error(found->column, "expected the least agents as a whole number " +
                                              RangeText(kMinAgentsRange) +
                                              ", or a blank cell, found " +
                                              QuotedCell(found->text));
    return agents;
}

// The row's start: as ParseForecastStart reads it, every row written the same way, and short
// enough for the plan to echo it whole.
void ReadStart(const LineReader &reader, const CsvCell &cell, DateOrder order, bool first,
               Forecast &forecast, ForecastRow &row) {
    bool clockTime = false;
    std::int32_t end = -1;
    if (!ParseForecastStart(cell.text, order, row.startMinute, clockTime, end) ||
        cell.text.size() > StartText::kCapacity) {
        // The hint appears only while slashes are read day first: 12/31/2026 then fails for want
        // of a month 31, though it is a date when read month first.
        const bool slashes = cell.text.find('/') != std::string::npos;
        throw reader.Error(cell.column,
                           "expected the interval start as HH:MM or an ISO 8601 date-time such as "
                           "2026-03-02T08:30 (or a date such as 14.12.2026 08:00), found " +
                               QuotedCell(cell.text) +
                               (slashes && order == DateOrder::DayMonth
                                    ? "; dates with slashes are read day first, "
                                      "--date-order mdy reads them month first"
                                    : ""));
    }
    CheckStartKind(cell, forecast.source, reader.number(), first, clockTime, forecast.clockTimes);
    // Without a range `end` is -1 and the row's end is left alone, so that CheckSpacing has
    // nothing to confirm for this row.
    if (end >= 0) row.endMinuteOfDay = end;
}

} // namespace

// Goes through the input once. The first line that is not blank settles the delimiter and the
// columns, each later one becomes a row or a totals line, and the notes that need the whole file
// are added at the end. A fault throws at once, so a Forecast that is returned has at least one
// row, which CheckSpacing relies on.
Forecast ReadForecastRows(std::istream &in, const std::string &source, const ReadOptions &options) {
    Forecast forecast;
    forecast.source = source;
    LineReader reader(in, source);
    CsvLine csv;
    char delimiter = options.delimiter;
    // Empty until the first line with content has been read, which is how the loop knows that the
    // header is still to come.
    std::optional<Columns> columns;
    int totalsLine = 0;      // a totals row met, to be the last
    std::string totalsLabel; // its label, for the note
    int roundedLine = 0;     // the first row whose AHT was rounded
    bool rounded = false;

    while (reader.Next()) {
        const std::string &line = reader.line();
        // Blank lines are skipped wherever they stand, even above the header. The reader has
        // counted them, so the line numbers in messages still fit the file.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // A delimiter of 0 asks for detection, which happens once: later lines are split by the
        // first line's choice, even if they look different.
        if (!columns && delimiter == 0) delimiter = DetectDelimiter(line, kColumns);
        // Every cell of the header, for the column names; of a row, those the columns need.
        const std::size_t wanted = columns ? columns->wanted : kMaxLineBytes + 1;
        if (!SplitCsvLine(line, delimiter, wanted, csv))
            throw reader.Error(csv.faultColumn, csv.fault);
        if (!columns && options.header) {
            columns = ReadHeader(reader, csv, delimiter, options.dateOrder, forecast);
            continue;
        }
        // Without a header the first line gives the width and is also an interval, so it goes on
        // through the loop instead of ending in `continue`.
        if (!columns) columns = PositionalColumns(csv);
        CheckRowCells(reader, csv, delimiter, *columns);
        const std::vector<CsvCell> &cells = csv.cells;
        // The index is valid because CheckRowCells has shown that the line reaches each main
        // column, and `wanted` is no lower than any of them, so their text was kept. Columns count
        // from 1, hence the subtraction.
        const CsvCell &startCell = cells[columns->of[kStartRole] - 1];
        // Tested before the numbers are read, so a totals row may hold any text in its other
        // cells, though it has passed CheckRowCells like an interval.
        if (IsTotalsLabel(startCell.text)) {
            // Further totals rows may follow the first, such as a sum and then a total; messages
            // name the first one.
            if (totalsLine == 0) {
                totalsLine = reader.number();
                totalsLabel = startCell.text;
            }
            continue;
        }
        // An interval after a totals row shows that the totals stood in the middle. The error
        // points at the totals row, not at this one.
        if (totalsLine > 0)
            throw InputError(source, totalsLine, 1,
                             "a totals row (" + QuotedCell(totalsLabel) +
                                 ") between intervals: expected totals only as the last row");
        ForecastRow row{startCell.text, 0, 0, 0, reader.number()};
        // `rows` being empty tells ReadStart that this is the first interval, so the row must not
        // be appended until it has been read.
        ReadStart(reader, startCell, options.dateOrder, forecast.rows.empty(), forecast, row);
        row.calls = ReadCalls(reader, cells[columns->of[kCallsRole] - 1], delimiter);
        const bool roundedBefore = rounded;
        row.ahtSeconds = ReadAht(reader, cells[columns->of[kAhtRole] - 1], delimiter, rounded);
        if (rounded && !roundedBefore) roundedLine = reader.number();
        row.patienceSeconds = ReadPatience(reader, cells, forecast, delimiter);
        row.lines = ReadLines(reader, cells, forecast, delimiter);
        row.minAgents = ReadMinAgents(reader, cells, forecast, delimiter);
        forecast.rows.push_back(std::move(row));
    }

    if (!columns) throw InputError(source, 0, 0, "empty file: expected a header row and intervals");
    if (forecast.rows.empty())
        throw InputError(source, reader.number(), 0,
                         "no intervals: expected rows after the header");
    // One note stands for the whole file, so that a forecast with decimals in each row does not
    // fill the output with the same remark.
    if (roundedLine > 0)
        forecast.notes.push_back(InputError(source, roundedLine, 0,
                                            "AHT with decimals rounded to whole seconds, as "
                                            "the Agents page holds it (this row and any below)")
                                     .what());
    if (totalsLine > 0)
        forecast.notes.push_back(
            InputError(source, totalsLine, 0,
                       "the totals row (" + QuotedCell(totalsLabel) + ") skipped")
                .what());
    // The delimiter as used, whether given or detected, so that a plan can be written with the
    // same one.
    forecast.delimiter = delimiter;
    return forecast;
}

Forecast ReadForecastRows(std::istream &in, const std::string &source, char delimiter) {
    ReadOptions options;
    options.delimiter = delimiter;
    return ReadForecastRows(in, source, options);
}

// Sets intervalMinutes from the length given, else from the range of a single row, else from the
// common spacing of the starts, once the starts have passed the walk. It needs at least one row,
// as rows.front() is read without a test. An intervalMinutes of 0 asks for the length to be
// inferred.
void CheckSpacing(Forecast &forecast, std::int32_t intervalMinutes) {
    auto &rows = forecast.rows;
    // Returns the error without throwing it, so `throw` stays visible at each place that uses it.
    const auto fail = [&](const ForecastRow &row, const std::string &what) {
        return InputError(forecast.source, row.line, 1, what);
    };
    // With --interval the starts need only rise, and HH:MM starts may fall back by any step.
    const bool inferred = intervalMinutes == 0;
    // Read as the next day, 00:00 after 23:30 is a step of 30 minutes, well within 720. 08:30
    // after 09:00 would be a step of 1410, the mark of a list in descending order.
    GridWalk grid({forecast.clockTimes, inferred, inferred ? kLongestWrapMinutes : kMinutesPerDay,
                   GridLength::ShorterThanADay});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ForecastRow &row = rows[i];
        const GridFault fault = grid.Next(row.startMinute);
        if (fault == GridFault::None) continue;
        const ForecastRow &above = rows[i - 1]; // the first row breaks nothing
        const std::string later =
            "expected a start later than the row above (" + above.start + "), found " + row.start;
        switch (fault) {
        case GridFault::None:
            break;
        case GridFault::LongFallBack:
            throw fail(row, later +
                                ": HH:MM starts continue on the next day only after midnight; "
                                "are the rows in descending order? Give --interval to read them "
                                "a day apart");
        case GridFault::NotLater:
            throw fail(row, later);
        case GridFault::BadLength:
            throw fail(row, "the spacing of the starts is " + std::to_string(grid.spacing()) +
                                " minutes, a day or more: give --interval to plan intervals "
                                "that long");
        case GridFault::Uneven:
            throw fail(row, "non-uniform spacing: expected a start " +
                                std::to_string(grid.spacing()) + " minutes after " + above.start +
                                " as in the rows above, found " + row.start + " (" +
                                std::to_string(grid.step()) +
                                " minutes); give --interval to set the length");
        }
    }
    if (intervalMinutes > 0) {
        // A given length is taken as it is, without comparing it with the spacing; only an end
        // written in a range can still contradict it below.
        forecast.intervalMinutes = intervalMinutes;
    } else if (rows.size() < 2 && !rows.front().endMinuteOfDay) {
        throw InputError(forecast.source, rows.front().line, 0,
                         "one interval only: the length cannot be inferred; give --interval");
    } else if (rows.size() < 2) {
        const std::int64_t start = rows.front().startMinute % kMinutesPerDay;
        // Taking 1 off before the remainder and adding it back gives 1 to 1440 instead of 0 to
        // 1439, so equal start and end mean a whole day. 23:30 - 00:00 has start 1410 and end 0:
        // (0 - 1410 + 1440 - 1) % 1440 + 1 = 30.
        const std::int64_t length =
            (*rows.front().endMinuteOfDay - start + kMinutesPerDay - 1) % kMinutesPerDay + 1;
        forecast.intervalMinutes = static_cast<std::int32_t>(length);
    } else {
        forecast.intervalMinutes = static_cast<std::int32_t>(grid.spacing());
    }
    // A start written as a range confirms the length with its end.
    for (const ForecastRow &row : rows) {
        if (!row.endMinuteOfDay) continue;
        // A remainder keeps the sign of its dividend, so a date before 1970 gives a negative one;
        // adding a day and taking the remainder again brings it into 0 to 1439.
        const std::int64_t start =
            (row.startMinute % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
        // 08:00 - 08:30 with 30-minute intervals gives (480 + 30) % 1440 = 510, which is its end.
        // With --interval 15 it gives 495, and the row is refused. The remainder lets the last
        // interval of a day end at 0.
        if ((start + forecast.intervalMinutes) % kMinutesPerDay != *row.endMinuteOfDay)
            throw fail(row, "the interval " + row.start + " ends " +
                                std::to_string((*row.endMinuteOfDay - start + kMinutesPerDay) %
                                               kMinutesPerDay) +
                                " minutes after its start, the intervals are " +
                                std::to_string(forecast.intervalMinutes) + " minutes long");
    }
}

Forecast ReadForecast(std::istream &in, const std::string &source, std::int32_t intervalMinutes,
                      const ReadOptions &options) {
    Forecast forecast = ReadForecastRows(in, source, options);
    // Comes after all rows are read, since the length depends on the whole list of starts and on
    // whether they are clock times.
    CheckSpacing(forecast, intervalMinutes);
    return forecast;
}

Forecast ReadForecast(std::istream &in, const std::string &source, std::int32_t intervalMinutes,
                      char delimiter) {
    ReadOptions options;
    options.delimiter = delimiter;
    return ReadForecast(in, source, intervalMinutes, options);
}

} // namespace plan
