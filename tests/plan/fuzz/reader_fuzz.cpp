// SPDX-License-Identifier: MIT
// Fuzz target for the forecast and shrinkage profile readers. The first byte chooses the
// reader, the delimiter and the interval; the rest is the file. A reader either returns a
// forecast or profile that keeps its promises, or throws InputError with a message that is
// safe to print; nothing else may happen (no other exception, no sanitizer report).
#include "forecast_checks.h"
#include "mutation_loop.h"

#include "pagecalc/limits.h"
#include "plan/forecast.h"
#include "plan/inputerror.h"
#include "plan/shrinkage.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

// Given to the readers as the file's name and to CheckMessage, so both must use this one constant.
constexpr char kSource[] = "fuzz.csv";

// Fails the run when a profile that the reader accepted breaks its ranges. The comparisons are
// negated as a whole so that NaN, for which each comparison is false, fails as well.
void CheckProfile(const plan::ShrinkageProfile &p) {
    if (!(p.weekHours > 0) || !std::isfinite(p.weekHours)) fuzz::Fail("week hours not positive");
    // The total may be 0 but must stay below 100: 99.9 passes and 100 fails.
    if (!(p.totalPercent >= 0 && p.totalPercent < 100)) fuzz::Fail("total out of range");
    for (const auto &event : p.events)
        if (!std::isfinite(event.percent) || !std::isfinite(event.amount))
            fuzz::Fail("event not finite");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The first byte is read next, so an empty input has to leave here.
    if (size == 0) return 0;
    // Bit 0 picks the profile reader, bits 1-2 the delimiter and bits 3-5 the interval; the top
    // two bits have no effect. 0x2C, binary 101100, gives the forecast reader, delimiter ';' (slot
    // 2) and interval 1440 (slot 5).
    const unsigned choice = data[0];
    // Four entries for a two-bit index, and eight intervals for a three-bit one, so no first byte
    // can index past either table. Changing a table's size means changing its mask.
    static constexpr char kDelimiters[] = {0, ',', ';', 0};
    static constexpr std::int32_t kIntervals[] = {0, 0, 15, 1, 60, 1440, 99999, 0};
    const char delimiter = kDelimiters[(choice >> 1) & 3];
    // The length is passed explicitly, so zero bytes inside the input reach the reader. An input
    // of one byte gives an empty file.
    std::istringstream in(std::string(reinterpret_cast<const char *>(data) + 1, size - 1));
    try {
        if (choice & 1) {
            CheckProfile(plan::ReadShrinkageProfile(in, kSource, delimiter));
        } else {
            const std::int32_t interval = kIntervals[(choice >> 3) & 7];
            // The interval goes to the check as well, so that the forecast is judged against what
            // was asked for.
            fuzz::CheckForecast(plan::ReadForecast(in, kSource, interval, delimiter), interval);
        }
        // Reached only when the reader accepted the text and the checks passed, so rejected inputs
        // do not join the corpus.
        fuzz::KeepInput();
    } catch (const plan::InputError &e) {
        // A refusal is an expected outcome, but its message is still checked. Other exceptions
        // pass through to RunOne, which reports them.
        fuzz::CheckMessage(e, kSource);
    }
    return 0;
}

int main(int argc, char **argv) {
    fuzz::Examples examples;
    if (!fuzz::ReadExamples(examples)) return 1;
    const std::string &forecast = examples.forecast;
    const std::string &profile = examples.profile;
    // Each seed starts with its choice byte, added as a one-character string because a literal
    // beginning with \0 would end there. \x10 is 16: bit 0 is clear for the forecast reader, and
    // 16 >> 3 is 2, the slot of interval 15.
    const std::vector<std::string> seeds = {
        std::string(1, '\0') + forecast,
        std::string(1, '\x10') + forecast, // with --interval 15
        std::string(1, '\x01') + profile,
        std::string(1, '\0') + "\xEF\xBB\xBFIntervall;Anrufe;AHT\r\n2026-03-02T08:00;12,5;180\r\n"
                               "2026-03-02T08:15;\"13,25\";181\r\n2026-03-02T08:30+01:00;1e2;9\r\n",
        std::string(1, '\x01') + "# Profil\nweek_hours;37,5\nPausen;7,5;min/day\n"
                                 "\"Urlaub; Jahr\";2;Weeks per Year\n",
        std::string(1, '\0') + "start;calls;aht;Patience_Seconds\n08:00;1;180;90,5\n08:15;2;2;\n",
        std::string(1, '\0') + "start,calls,aht,note\n23:30,1,1,\"a \"\"b\"\"\"\n23:45,2,2,\n"
                               "00:00,3,3,x\n",
    };
    // Several tokens come in pairs around a boundary, such as 99999999 and 100000000, or
    // 2026-02-29, which is no date, and 2024-02-29, which is one.
    const fuzz::Dictionary dictionary{{
        ",",
        ";",
        "\"",
        "\"\"",
        "\n",
        "\r\n",
        "\t",
        " ",
        "+",
        "-",
        "+-",
        ".",
        "e+",
        "e-",
        "1e308",
        "99999999",
        "100000000",
        "99999",
        "100000",
        "21474836",
        "-0",
        "0",
        "00:00",
        "23:45",
        "24:00",
        ":60",
        ":00",
        "T",
        "Z",
        "+14:00",
        "-00:30",
        "2026-02-29",
        "2024-02-29",
        "9999-12-31",
        "0000-01-01",
        "week_hours",
        "min/day",
        "Hours per Year",
        "Weeks per Year",
        "#",
        "\xEF\xBB\xBF",
        "nan",
        "inf",
        "\x1b[2J",
        "\xE2\x80\xAE",
        "\xC2\x9B",
        ",,,,,,,,",
    }};
    // The limit counts the choice byte too, so a mutated file has at most 199,999 bytes, still
    // room for a run of 70,000.
    return fuzz::MutationLoopMain(argc, argv, seeds, dictionary, 200'000);
}
