#pragma once
// Wires a button of a template to methods called by name: each click of the Button on the same
// node calls the listed methods in order, e.g.
//   {"type": "Button"}, {"type": "ClickCalls", "onClick": [{"target": ".", "method": "GoPlot"}]}
// (the window opener's "OpenWindow" is such a method too).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/template/MethodCall.h"

class ClickCalls : public engine::Component {
 public:
  std::vector<engine::MethodCall> onClick;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription click_;
};
