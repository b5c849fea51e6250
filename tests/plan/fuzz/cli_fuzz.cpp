// SPDX-License-Identifier: MIT
// Fuzz target for the whole korvan-plan command (plan::RunPlanner): options, forecast on
// standard input, shrinkage profile, output and chart files in a private temporary folder.
// The input holds three parts separated by the byte 0x1E: option lines "name=value", the
// forecast, and optionally the profile. Names come from a fixed list and file names are the
// fuzzer's own, so no input can make the run write outside its folder.
#include "mutation_loop.h"

#include "pagecalc/conversions.h"
#include "pagecalc/limits.h"
#include "plan/cli.h"
#include "plan/csvline.h"
#include "plan/forecast.h"
#include "plan/inputerror.h"
#include "plan/staffing.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Staff beyond this is not planned: every candidate runs a recursion over the staff, so the
// cost grows with its square (the same bound as the trf1 fuzz run's).
constexpr double kStaffBound = 3000;
constexpr char kSeparator = '\x1e';

fs::path folder;

std::string Part(const std::string &input, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = input.find(kSeparator, start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const std::size_t end = input.find(kSeparator, start);
    return input.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool HasPart(const std::string &input, int index) {
    std::size_t at = 0;
    for (int i = 0; i < index; ++i) {
        at = input.find(kSeparator, at);
        if (at == std::string::npos) return false;
        ++at;
    }
    return true;
}

struct Run {
    std::vector<std::string> args;
    std::int32_t interval = 0;
    char delimiter = 0;
    double capPercent = 0;
    bool output = false;
    bool chart = false;
    bool help = false;
};

// The options of the first part: values go in "--name=value" form, so a value can never
// become an option of its own.
Run Options(const std::string &text) {
    static const char *const kValued[] = {"sl",        "asa",        "answer-time", "max-occupancy",
                                          "shrinkage", "interval",   "format",      "delimiter",
                                          "patience",  "max-abandon"};
    Run run;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t eq = line.find('=');
        const std::string name = line.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        if (name == "help") {
            run.args.push_back("--help");
            run.help = true;
        } else if (name == "output") {
            run.args.push_back("--output=" + (folder / "plan.out").string());
            run.output = true;
        } else if (name == "fractional") {
            run.args.push_back("--fractional");
        } else if (name == "chart") {
            run.args.push_back("--chart=" + (folder / "chart.svg").string());
            run.chart = true;
        } else {
            for (const char *valued : kValued)
                if (name == valued) run.args.push_back("--" + name + "=" + value);
        }
        double number = 0;
        if (name == "interval" && plan::ParseDecimal(value, number, false) && number >= 1 &&
            number <= pagecalc::kMaxIntervalMinutes && number == static_cast<std::int32_t>(number))
            run.interval = static_cast<std::int32_t>(number);
        if (name == "delimiter" && (value == "," || value == ";")) run.delimiter = value[0];
        if (name == "max-occupancy" && plan::ParseDecimal(value, number, false) && number >= 1 &&
            number <= 100)
            run.capPercent = number;
    }
    return run;
}

// The largest staff the forecast could need; 0 when the command will refuse the forecast.
double StaffNeeded(const std::string &forecast, const Run &run) {
    std::istringstream in(forecast);
    try {
        const plan::Forecast f = plan::ReadForecast(in, "fuzz", run.interval, run.delimiter);
        double most = 0;
        for (const auto &row : f.rows)
            most = std::max(
                most,
                pagecalc::AgentsPageLoad(row.calls, row.ahtSeconds, f.intervalMinutes).workload);
        return run.capPercent > 0 ? most * 100 / run.capPercent : most;
    } catch (const plan::InputError &) {
        return 0;
    }
}

// Cells are quoted cut short; option values, which the system bounds, are quoted whole (each
// byte shown as at most four).
void CheckMessages(const std::string &err, std::size_t optionBytes) {
    if (err.size() > 2000 + 4 * optionBytes)
        fuzz::Fail("messages of " + std::to_string(err.size()) + " bytes");
    for (const char c : err)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
            fuzz::Fail("control character in the messages: " + err);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string input(reinterpret_cast<const char *>(data), size);
    const std::string options = Part(input, 0);
    Run run = Options(options);
    const std::string forecast = Part(input, 1);
    if (HasPart(input, 2)) {
        std::ofstream(folder / "profile.csv", std::ios::binary) << Part(input, 2);
        run.args.push_back("--shrinkage-profile=" + (folder / "profile.csv").string());
    }
    if (StaffNeeded(forecast, run) > kStaffBound) return 0;
    std::error_code ec;
    fs::remove(folder / "plan.out", ec);
    fs::remove(folder / "chart.svg", ec);

    std::istringstream in(forecast);
    std::ostringstream out, err;
    const int status = plan::RunPlanner(run.args, in, out, err);
    CheckMessages(err.str(), options.size());
    if (status != plan::kExitOk && status != plan::kExitWriteFailed &&
        status != plan::kExitBadInput)
        fuzz::Fail("exit status " + std::to_string(status));
    if (status != plan::kExitOk) {
        if (err.str().empty()) fuzz::Fail("failed without a message");
        if (fs::exists(folder / "plan.out") || fs::exists(folder / "chart.svg"))
            fuzz::Fail("a failed run left an output file");
        return 0;
    }
    if (run.help) {
        if (out.str().find("Usage: korvan-plan") == std::string::npos) fuzz::Fail("no help");
        return 0;
    }
    if (run.output && !fs::exists(folder / "plan.out")) fuzz::Fail("no output file");
    if (run.chart && !fs::exists(folder / "chart.svg")) fuzz::Fail("no chart");
    if (!run.output && out.str().empty()) fuzz::Fail("nothing written");
    fuzz::KeepInput();
    return 0;
}

int main(int argc, char **argv) {
    fuzz::Examples examples;
    if (!fuzz::ReadExamples(examples)) return 1;
    const std::string &forecast = examples.forecast;
    const std::string &profile = examples.profile;
    char name[] = "/tmp/korvan-plan-fuzz-XXXXXX";
    if (!::mkdtemp(name)) {
        std::perror("mkdtemp");
        return 1;
    }
    folder = name;
    const std::string sep(1, kSeparator);
    const std::vector<std::string> seeds = {
        "sl=80/20\nmax-occupancy=85\n" + sep + forecast + sep + profile,
        "asa=30\nanswer-time=15\nformat=table\nchart=\n" + sep + forecast,
        "shrinkage=22.5\ninterval=15\noutput=\n" + sep + forecast,
        "delimiter=;\n" + sep +
            "Intervall;Anrufe;AHT\n2026-03-02T08:00;12,5;180\n2026-03-02T08:15;13;181\n" + sep +
            "week_hours;37,5\nPausen;7,5;min/day\n",
        "sl=90/15\n" + sep + "start,calls,aht\n23:30,10,180\n23:45,12,200\n00:00,9,0\n",
        "patience=120\nmax-abandon=5\nfractional\nchart=\n" + sep +
            "start,calls,aht,patience_seconds\n08:00,100,180,60\n08:15,120,190,\n"
            "08:30,300,200,0.5\n",
    };
    const fuzz::Dictionary dictionary{{
        ",",
        ";",
        "\"",
        "\n",
        "\r\n",
        sep,
        "=",
        "+-",
        "e+",
        "-0",
        "0",
        "100",
        "99.99999",
        "1e308",
        "99999999",
        "99999",
        "21474836",
        "00:00",
        "23:45",
        "24:00",
        "T",
        "+14:00",
        "/",
        "sl=",
        "asa=",
        "answer-time=",
        "max-occupancy=",
        "shrinkage=",
        "interval=",
        "format=table",
        "delimiter=;",
        "output=",
        "chart=",
        "help=",
        "patience=",
        "max-abandon=",
        "fractional",
        "patience_seconds",
        "week_hours",
        "min/day",
        "\x1b[2J",
        "\xC2\x9B",
    }};
    const int status = fuzz::MutationLoopMain(argc, argv, seeds, dictionary, 16'384);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return status;
}
