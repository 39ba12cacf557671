#pragma once
// A result slot of the find-the-anomaly game: empty until an anomaly is found, then it shows the
// anomaly's icon and name.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class FindExceptionItem : public engine::Component {
 public:
  engine::Image* icon = nullptr;  // its object is shown once the slot is filled
  engine::Text* tipText = nullptr;

  void ShowFound(const std::string& tip, const std::string& iconSprite);
  bool Filled() const;
};
