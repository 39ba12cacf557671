#pragma once
// The level of a video-levelled money window (the money tree and the minigame list), from the
// saved count of upgrade videos and the videos each level needs after the one before. The last
// level whose running total of needs the count reaches wins.
#include <array>
#include <cstddef>

struct VideoTreeLevel {
  int levelIndex = 0;  // 0-based level reached
  int rest = 0;        // videos watched since that level was reached

  template <size_t N>
  static VideoTreeLevel For(int videoCount, const std::array<int, N>& videoNeeds, int startIndex = 0) {
    VideoTreeLevel level{startIndex, 0};
    int sum = 0;
    for (size_t i = 0; i < N; ++i) {
      sum += videoNeeds[i];
      if (videoCount >= sum) {
        level.levelIndex = static_cast<int>(i);
        level.rest = videoCount - sum;
      }
    }
    return level;
  }
};
