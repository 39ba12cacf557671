#pragma once
#include "Data/EnumNames.h"

// The four room parts; a member's name is part of the save key of the part's current item.
enum class SceneType : int {
  Window = 0,
  Bed = 1,
  Cupboard = 2,
  Floor = 3,
};

template <>
struct EnumNames<SceneType> {
  static constexpr std::string_view typeName = "SceneType";
  static constexpr std::array<std::string_view, 4> members = {"Window", "Bed", "Cupboard", "Floor"};
};
