#pragma once
#include <string>

// A timed tapping race against a rival.
struct ChallengeData {
  std::string id;  // the rival's sprites
  int index = 0;   // place in the sequence, compared with MakeMoneyInfo.challengeIndex
  std::string name;
  double capacity = 0;   // the rival's gain per step
  float clickDelay = 0;  // seconds between the rival's steps
  double endTarget = 0;  // total that ends the race
  double reward = 0;     // money paid for a win

  bool operator==(const ChallengeData&) const = default;
};
