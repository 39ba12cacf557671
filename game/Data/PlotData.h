#pragma once
#include <string>
#include <vector>

#include "Data/PlotDialogData.h"

// A story chapter.
struct PlotData {
  std::string id;
  int index = 0;  // chapter number from 0, shown as index + 1
  std::string name;
  std::string tip;      // the chapter's mission tip
  int unlockLevel = 0;  // player level needed before the chapter's story steps run
  double reward = 0;    // the chapter's money reward
  std::vector<PlotDialogData> dialogs;  // played by position by the story steps

  bool operator==(const PlotData&) const = default;
};
