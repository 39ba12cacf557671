#pragma once
// A tool of the treat-wound shelf, as the window's template lists it: the step at which it is
// accepted, the icon it shows, its label and where in the scene it is dropped.
#include <string>

namespace engine {
class Node;
}

struct TreatWoundTool {
  int index = -1;                  // the step that takes this tool (no step takes a negative one)
  std::string id;                  // icon: TreatWoundUI::IconPrefix followed by the id
  std::string name;                // the card's label
  engine::Node* target = nullptr;  // the drop area in the scene
};
