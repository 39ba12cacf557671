#pragma once
#include "Data/EnumNames.h"

// Dialog speakers (girl and girl2 are shown with one name).
enum class PlotDialogType : int {
  girl = 0,
  mother = 1,
  pancake = 2,
  girl2 = 3,
};

template <>
struct EnumNames<PlotDialogType> {
  static constexpr std::string_view typeName = "PlotDialogType";
  static constexpr std::array<std::string_view, 4> members = {"girl", "mother", "pancake", "girl2"};
};
