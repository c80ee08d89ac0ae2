#pragma once
// What every fuzz target shares. A target takes the input bytes and returns an empty string
// when every property held, or one line naming the property that broke. The libFuzzer entry
// points (VF_FUZZ_ENTRY) abort on a broken property so the fuzzer keeps the input; the corpus
// replay test (tests/reliability/FuzzCorpusTest.cpp) runs the same functions under g++.
#include "engine/services/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vf::fuzz {

using Problem = std::string;

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Readers log what they reject; millions of runs must not spend their time on standard error.
inline void silenceLog() {
    setLogSink([](LogLevel, const std::string&) {});
}

} // namespace vf::fuzz

// The libFuzzer entry point of one target function.
#define VF_FUZZ_ENTRY(targetCall)                                                                \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                   \
        static const bool quiet = (vf::fuzz::silenceLog(), true);                                \
        (void)quiet;                                                                             \
        const vf::fuzz::Problem problem = targetCall(data, size);                                \
        if (!problem.empty()) {                                                                  \
            std::fprintf(stderr, "property broken: %s\n", problem.c_str());                      \
            std::abort();                                                                        \
        }                                                                                        \
        return 0;                                                                                \
    }
