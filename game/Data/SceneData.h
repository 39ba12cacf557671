#pragma once
#include <string>

#include "Data/SceneType.h"

// One item of one room part; the items of a part are bought in list order.
struct SceneData {
  std::string id;  // ownership flag key, current-item value, sprite name
  std::string name;
  double price = 0;
  SceneType type = SceneType::Window;  // the room part the item belongs to
  float addIncome = 0;                 // added to sceneAddIncome when bought

  bool operator==(const SceneData&) const = default;
};
