#pragma once
// The digit fonts: one picture each, the ten digits '0' to '9' side by side in cells of one size.
// The labels and the asset check read the same facts here.

struct NumberFont {
    const char* file;
    int cellWidth, cellHeight;
    static constexpr int kCells = 10;
    static constexpr char kFirst = '0';
};

inline constexpr NumberFont kDistanceDigitsBig{"fonts/num_distance_big.png", 35, 48};
inline constexpr NumberFont kDistanceDigitsSmall{"fonts/num_distance_small.png", 21, 29};
