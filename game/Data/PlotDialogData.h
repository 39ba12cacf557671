#pragma once
#include <string>
#include <vector>

#include "Data/PlotDialogType.h"

// One dialog scene: a speaker and the lines shown one after another. Also built in code by
// the story minigames.
struct PlotDialogData {
  PlotDialogType type = PlotDialogType::girl;
  std::vector<std::string> dialog;

  bool operator==(const PlotDialogData&) const = default;
};
