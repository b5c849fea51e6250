// SPDX-License-Identifier: MIT
#include "mutation_loop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <random>
#include <sstream>

// Under AddressSanitizer a finding of the sanitizers also prints the input that caused it.
#if defined(__SANITIZE_ADDRESS__)
#define KORVAN_FUZZ_DEATH_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVAN_FUZZ_DEATH_CALLBACK 1
#endif
#endif
#ifdef KORVAN_FUZZ_DEATH_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace fuzz {
namespace {

// Points at the caller's string without owning or copying it. RunOne sets it before each target
// call, so PrintInput may be used only while that string is alive, or after a reset to null.
const std::string *current = nullptr; // the input under test, for reports
std::uint64_t currentIteration = 0;
std::uint64_t currentSeed = 0;
// The answer from target to loop: RunOne clears it, KeepInput sets it during the target call, and
// MutationLoopMain reads it once the call has returned.
bool keep = false;

// Prints the input under test and saves it as fuzz-finding-<seed>-<iteration> in the working
// folder, for --run.
void PrintInput() {
    // Nothing is under test before the first RunOne or after the loop has ended, so a sanitizer
    // death at those times prints no input.
    if (!current) return;
    const std::string file =
        "fuzz-finding-" + std::to_string(currentSeed) + "-" + std::to_string(currentIteration);
    // The whole input is saved before the shortened listing is printed. When the file cannot be
    // opened, the listing still follows.
    if (std::FILE *saved = std::fopen(file.c_str(), "wb")) {
        std::fwrite(current->data(), 1, current->size(), saved);
        std::fclose(saved);
        std::fprintf(stderr, "fuzz: input saved as %s\n", file.c_str());
    }
    std::fprintf(stderr, "fuzz: iteration %llu of seed %llu, input of %zu bytes:\n\"",
                 static_cast<unsigned long long>(currentIteration),
                 static_cast<unsigned long long>(currentSeed), current->size());
    std::size_t shown = 0;
    for (const char c : *current) {
        // Only the first 2048 bytes are listed; the saved file has no such cut.
        if (++shown > 2048) {
            std::fputs("...", stderr);
            break;
        }
        // Plain char may be signed, so byte 0xFF could compare as -1 and print as FFFFFFFF. A hex
        // escape is followed by a closing and reopening quote because C would otherwise take
        // following hex digits into it: byte 0x1B before "A" prints as \x1B""A.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            std::fprintf(stderr, "\\%c", c);
        else if (c == '\n')
            std::fputs("\\n\"\n\"", stderr);
        else if (u < 0x20 || u >= 0x7F)
            std::fprintf(stderr, "\\x%02X\"\"", u);
        else
            std::fputc(c, stderr);
    }
    std::fputs("\"\n", stderr);
}

class Mutator {
public:
    // Keeps a reference to the dictionary, which must outlive the mutator. The same seed and the
    // same sequence of calls and corpora repeat the same inputs.
    Mutator(std::uint64_t seed, const Dictionary &dictionary, std::size_t maxSize)
        : random_(seed)
        , dictionary_(dictionary)
        , maxSize_(maxSize) {}

    // Works on a copy of a random corpus entry, so the corpus stays unchanged. The corpus must not
    // be empty, since entry 0 is read even then.
    std::string Mutate(const std::vector<std::string> &corpus) {
        std::string s = corpus[Below(corpus.size())];
        const std::size_t rounds = 1 + Below(4);
        for (std::size_t r = 0; r < rounds; ++r)
            MutateOnce(s, corpus);
        // The cut comes after all rounds, so a string may grow past the limit in between: four
        // runs of 70,000 bytes add 280,000 to a limit of 200,000.
        if (s.size() > maxSize_) s.resize(maxSize_);
        return s;
    }

private:
    // A number from 0 to n - 1, or 0 without drawing when n is 0. Adding, removing or reordering
    // calls changes what every later draw yields for a seed.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : random_() % n; }

    void MutateOnce(std::string &s, const std::vector<std::string> &corpus) {
        // One past the last byte is allowed, so that insertions can also append. It is drawn even
        // for the cases that do not use it.
        const std::size_t at = Below(s.size() + 1);
        switch (Below(9)) {
        case 0: // flip a bit
            if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1u << Below(8));
            break;
        case 1: // any byte
            if (!s.empty()) s[Below(s.size())] = static_cast<char>(Below(256));
            break;
        case 2: // a token replaces a byte
            if (!s.empty()) s.replace(Below(s.size()), 1, Token());
            break;
        case 3:
        case 4: // a token is inserted
            s.insert(at, Token());
            break;
        case 5: // a range goes
            // A position at the very end has nothing to erase, so the range then starts at 0. With
            // 5 bytes and position 5, erasing starts at the first byte; erase itself stops at the
            // end of the string.
            if (!s.empty()) s.erase(at < s.size() ? at : 0, 1 + Below(16));
            break;
        case 6: { // a range is copied elsewhere, such as a row repeated
            if (s.empty()) break;
            const std::size_t from = Below(s.size());
            // Copied out first, so the insertion can land inside the range it came from. substr
            // shortens the chunk when fewer bytes remain.
            const std::string chunk = s.substr(from, 1 + Below(64));
            s.insert(Below(s.size() + 1), chunk);
            break;
        }
        case 7: { // a splice of two inputs
            const std::string &other = corpus[Below(corpus.size())];
            s = s.substr(0, at) + other.substr(Below(other.size() + 1));
            break;
        }
        default: // a long run of one byte, past the readers' limits now and then
            // One run in 16 has 70,000 bytes, the others 1 to 300. The index bound 11 must match
            // the number of bytes in the literal.
            s.insert(at, Below(16) == 0 ? 70'000 : 1 + Below(300),
                     "\n,;\" 09:\r\x1b\xff"[Below(11)]);
            break;
        }
    }

    std::string Token() {
        // One draw in four gives a random byte even with a dictionary, so bytes that no token
        // contains still turn up.
        if (dictionary_.tokens.empty() || Below(4) == 0)
            return std::string(1, static_cast<char>(Below(256)));
        return dictionary_.tokens[Below(dictionary_.tokens.size())];
    }

    std::mt19937_64 random_;
    const Dictionary &dictionary_;
    std::size_t maxSize_;
};

// Runs the target once. Any exception that leaves the target counts as a finding and ends the
// process through Fail; a normal return leaves the verdict in `keep`.
void RunOne(const std::string &input) {
    current = &input;
    keep = false;
    try {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(input.data()), input.size());
    } catch (const std::exception &e) {
        Fail(std::string("escaped exception: ") + e.what());
    } catch (...) {
        Fail("escaped exception of unknown type");
    }
}

} // namespace

void Fail(const std::string &what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    PrintInput();
    std::abort();
}

void KeepInput() {
    keep = true;
}

std::string ReadFileText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ReadExamples(Examples &examples) {
    examples.forecast = ReadFileText(KORVAN_EXAMPLES_DIR "/forecast-day.csv");
    examples.profile = ReadFileText(KORVAN_EXAMPLES_DIR "/shrinkage-profile.csv");
    // An empty file counts as missing, because ReadFileText gives the same empty text for both.
    if (!examples.forecast.empty() && !examples.profile.empty()) return true;
    std::fprintf(stderr, "the examples are missing from %s\n", KORVAN_EXAMPLES_DIR);
    return false;
}

int MutationLoopMain(int argc, char **argv, const std::vector<std::string> &seeds,
                     const Dictionary &dictionary, std::size_t maxSize) {
#ifdef KORVAN_FUZZ_DEATH_CALLBACK
    __sanitizer_set_death_callback(PrintInput);
#endif
    // Checked before the numbers are parsed, since strtoull would read "--run" as 0 iterations.
    if (argc > 1 && std::strcmp(argv[1], "--run") == 0) {
        for (int i = 2; i < argc; ++i) {
            const std::string input = ReadFileText(argv[i]);
            RunOne(input);
        }
        std::printf("%d files run\n", argc - 2);
        return 0;
    }
    // Text without leading digits parses as 0, which runs the seeds and no mutations.
    const std::uint64_t iterations = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    currentSeed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261215;
    const double seconds = argc > 3 ? std::strtod(argv[3], nullptr) : 20;

    std::vector<std::string> corpus;
    for (const auto &seed : seeds) {
        RunOne(seed);
        // Seeds join the corpus whether or not the target accepted them.
        corpus.push_back(seed);
    }
    // Mutate needs an entry to start from; with no seeds it grows inputs from an empty string.
    if (corpus.empty()) corpus.emplace_back();
    constexpr std::size_t kCorpusLimit = 512;
    Mutator mutator(currentSeed, dictionary, maxSize);
    // A generator of its own, so choosing a slot to overwrite takes no draws from the mutator.
    std::mt19937_64 replace(currentSeed ^ 0x9E3779B97F4A7C15ULL);
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t kept = 0;
    std::uint64_t i = 0;
    for (; i < iterations; ++i) {
        // The clock is read once in 64 inputs to keep its cost low, so a run can pass the limit by
        // up to 63 inputs. Zero or negative seconds switch the limit off.
        if (seconds > 0 && i % 64 == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
                seconds)
            break;
        currentIteration = i;
        const std::string input = mutator.Mutate(corpus);
        RunOne(input);
        // A full corpus gives up a random later entry and keeps its seeds at the front. With 7
        // seeds the overwritten index is 7 + r % 505, from 7 to 511; this needs fewer than 512
        // seeds.
        if (keep) {
            ++kept;
            if (corpus.size() < kCorpusLimit)
                corpus.push_back(input);
            else
                corpus[seeds.size() + replace() % (kCorpusLimit - seeds.size())] = input;
        }
    }
    // The last input was destroyed with the loop body, so the pointer is cleared before anything
    // later can ask PrintInput to read it.
    current = nullptr;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu inputs in %.1f s from seed %llu, %llu accepted, corpus %zu\n",
                static_cast<unsigned long long>(i), elapsed,
                static_cast<unsigned long long>(currentSeed), static_cast<unsigned long long>(kept),
                corpus.size());
    return 0;
}

} // namespace fuzz
