// SPDX-License-Identifier: MIT
// A seeded mutation loop for fuzz targets written against the libFuzzer interface
// (LLVMFuzzerTestOneInput), so that GCC builds under the sanitizers can run them without
// libFuzzer. Inputs that a target accepts join the corpus and are mutated further.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace fuzz {

// Tokens the mutations insert, next to single bytes, runs and splices.
struct Dictionary {
    std::vector<std::string> tokens;
};

// Stops the run with the input that broke a property: prints what was wrong and the input as
// a C string, then aborts.
[[noreturn]] void Fail(const std::string &what);

// Marks the current input as worth mutating further (it reached the end of a reader).
void KeepInput();

// Runs the target over the seeds, then over mutations of the corpus until `iterations` inputs
// or `seconds` have passed. Usage of the program:
//   fuzzer [iterations] [seed] [seconds]   the loop (defaults 1000000, 20261215, 20)
//   fuzzer --run FILE...                   each file once, to reproduce a finding
// The mutations depend on the seed alone, so a finding reported at iteration i of seed s
// comes back with "fuzzer i+1 s 0" (no time limit).
int MutationLoopMain(int argc, char **argv, const std::vector<std::string> &seeds,
                     const Dictionary &dictionary, std::size_t maxSize);

// The text of a file, for seeds from the examples; empty when it cannot be read.
std::string ReadFileText(const std::string &path);

// The sample forecast and shrinkage profile, the seeds of every run.
struct Examples {
    std::string forecast;
    std::string profile;
};
// False, with a message on standard error, when either is missing from the examples folder.
bool ReadExamples(Examples &examples);

} // namespace fuzz
