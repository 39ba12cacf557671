#pragma once
// Small component types registered for the template tests, with a field of every kind the
// field binder offers and a record of their lifecycle calls.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/template/IOpenable.h"
#include "engine/template/MethodCall.h"

namespace template_test {

// "Awake root", "OnEnable root/child", "Start ..." in call order.
std::vector<std::string>& Events();

class TestMarker : public engine::Component {
 public:
  TestMarker();
  int id = 0;
  int pings = 0;
};

class TestProbe : public engine::Component {
 public:
  bool flag = false;
  int count = 7;  // a default a missing field keeps
  float ratio = 0;
  double amount = 0;
  std::string label = "default";
  engine::Vec2 offset;
  engine::Color tint;
  std::vector<std::string> words;
  std::vector<float> weights;
  std::vector<int> steps;
  nlohmann::json settings;
  int mode = 0;
  engine::Node* target = nullptr;
  std::vector<engine::Node*> targets;
  TestMarker* marker = nullptr;
  std::vector<TestMarker*> markers;
  std::string window;
  std::vector<engine::MethodCall> onClick;

  // What Awake saw, to check that references are bound before components wake.
  bool targetBoundAtAwake = false;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Click();  // runs onClick, the way a button would
};

class TestWindow : public engine::Component, public engine::IOpenable {
 public:
  int opened = 0;
  bool activeWhenOpened = false;
  void Open() override;
};

}  // namespace template_test
