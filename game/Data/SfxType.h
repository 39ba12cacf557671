#pragma once
#include "Data/EnumNames.h"

// Sound-effect kinds; a member's name is the name of its effect in the sound library.
enum class SfxType : int {
  click = 0,
  reward = 1,
  cloth = 2,
  message = 3,
  exp = 4,
  close = 5,
  challenge = 6,
  clean = 7,
  upgrade = 8,
  pot = 9,
  challengeResult = 10,
  printer = 11,
};

template <>
struct EnumNames<SfxType> {
  static constexpr std::string_view typeName = "SfxType";
  static constexpr std::array<std::string_view, 12> members = {
      "click", "reward", "cloth", "message", "exp", "close", "challenge", "clean", "upgrade",
      "pot", "challengeResult", "printer"};
};
