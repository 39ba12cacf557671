#pragma once
// The printer's piggy bank (one row of the configuration): every printed cell drops a coin in;
// once full it can be emptied for a flat amount of money, or a larger one after a video.
struct PigData {
  int pigFullClick = 1000;         // printed cells that fill the piggy bank
  double pigReward = 100000;       // money for emptying a full piggy bank
  double pigVideoReward = 500000;  // money for emptying it after a rewarded video

  bool operator==(const PigData&) const = default;
};
