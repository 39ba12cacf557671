#pragma once
// One row of the chapter list: the chapter's number and name, its icon (set in the template)
// and a mark on the chapters already passed.
#include "Data/PlotData.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class PlotListItem : public engine::Component {
 public:
  engine::Text* nameTxt = nullptr;
  engine::Image* icon = nullptr;
  engine::Node* arrive = nullptr;
  engine::Text* indexText = nullptr;

  void BindPlot(const PlotData& plot);
};
