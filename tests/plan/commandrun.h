// SPDX-License-Identifier: MIT
// What the planner's tests share: the example day, korvan-plan run in memory on a forecast given
// on standard input, and a text's lines.
#pragma once

#include "plan/cli.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string SampleDay() {
    std::ifstream in(KORVAN_EXAMPLES_DIR "/forecast-day.csv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

inline RunResult RunCommand(const std::vector<std::string> &args, const std::string &forecast) {
    std::istringstream in(forecast);
    std::ostringstream out, err;
    const int status = plan::RunPlanner(args, in, out, err);
    return {status, out.str(), err.str()};
}

inline std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
