#pragma once
// Text from a printf pattern: asset names with numbers in them ("fighter%d.png").
#include <cstdio>
#include <string>

template <class... Args> std::string formatted(const char* pattern, Args... args) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}
