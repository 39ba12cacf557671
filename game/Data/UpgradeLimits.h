#pragma once
// The highest levels the offers sell, and the automatic tappers' wait that follows from the
// tapper level. A level above its maximum (a late second reward, an edited save) is never used
// as it stands: the tappers wait as at the maximum, so their wait never reaches zero.
#include <algorithm>
#include <climits>

namespace UpgradeLimits {

inline constexpr int kMaxAutoTapLevel = 6;       // each automatic tapper: 2.0 s at level 1 down to 1.0 s
inline constexpr int kMaxMultiplierLevel = 20;   // the experience and money multipliers

// Seconds between two automatic taps at this tapper level, in single precision; 0 when the
// tapper is off (level below 1).
inline float AutoTapSeconds(int level) {
  if (level < 1) return 0.0f;
  const int used = std::min(level, kMaxAutoTapLevel);
  return 2.0f - 0.2f * static_cast<float>(used - 1);
}


// A saved level or count raised by a reward or a purchase: at the integer maximum (an edited or
// very long-played save) it stays there instead of wrapping to a negative level.
inline int SaturatingAdd(int value, int add) {
  const long long sum = static_cast<long long>(value) + add;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
}  // namespace UpgradeLimits
