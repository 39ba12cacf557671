#pragma once
// The draw behind a rewarded video's multiplier (chapter, race, anomaly, picture and offline
// rewards): a uniform whole number from 0 to 9999; below 5000 the low multiplier, from 5000 the
// high one, so the two come with even odds.
namespace VideoDraw {

inline constexpr int Range = 10000;  // draws 0 .. 9999
inline constexpr int HighFrom = 5000;

// A fresh uniform draw.
int Uniform();

constexpr int Multiplier(int draw, int low, int high) { return draw < HighFrom ? low : high; }

}  // namespace VideoDraw
