#pragma once
#include "Data/EnumNames.h"

// How an outfit or a staff member becomes available.
enum class UnlockType : int {
  Video = 0,
  Level = 1,
  Unlock = 2,
};

template <>
struct EnumNames<UnlockType> {
  static constexpr std::string_view typeName = "UnlockType";
  static constexpr std::array<std::string_view, 3> members = {"Video", "Level", "Unlock"};
};
