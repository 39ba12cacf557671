#pragma once
// A small scene for user-interface tests: nodes placed by world rect, a recorder of pointer
// events and a probe that samples the primary pointer during Update.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Image.h"

namespace uitest {

using namespace engine;

// Places a node so that its world rect is (x, y, w, h) under a parent anchored at the bottom
// left, pivot centred.
inline Node* MakeNode(Node* parent, const std::string& name, Rect r) {
  Node* n = parent->CreateChild(name);
  n->anchorMin = n->anchorMax = {0, 0};
  n->pivot = {0.5f, 0.5f};
  n->sizeDelta = {r.w, r.h};
  Rect p = parent->WorldRect();
  n->anchoredPosition = {r.x - p.x + r.w / 2, r.y - p.y + r.h / 2};
  return n;
}

inline Node* MakeImage(Node* parent, const std::string& name, Rect r) {
  Node* n = MakeNode(parent, name, r);
  n->AddComponent<Image>();
  return n;
}

// Writes every pointer event it hears into a shared log, so the log outlives the component.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  explicit Recorder(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
  void OnPointerDown(PointerEventData& e) override { Write("down", e); }
  void OnPointerUp(PointerEventData& e) override { Write("up", e); }
  void OnPointerClick(PointerEventData& e) override { Write("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Write("begin", e); }
  void OnDrag(PointerEventData& e) override { Write("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Write("end", e); }

 private:
  void Write(const char* what, const PointerEventData& e) {
    log_->push_back(std::string(what) + ":" + node().name + ":" + std::to_string(e.pointerId));
  }
  std::shared_ptr<std::vector<std::string>> log_;
};

// Only press and release, like a tap pad.
class PressReleaseRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  explicit PressReleaseRecorder(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
  void OnPointerDown(PointerEventData& e) override { Write("down", e); }
  void OnPointerUp(PointerEventData& e) override { Write("up", e); }

 private:
  void Write(const char* what, const PointerEventData& e) {
    log_->push_back(std::string(what) + ":" + node().name + ":" + std::to_string(e.pointerId));
  }
  std::shared_ptr<std::vector<std::string>> log_;
};

// Samples the primary pointer's state in Update, as game code does.
class PrimaryProbe : public Component {
 public:
  struct Sample {
    bool held, pressed, released;
  };
  std::vector<Sample> samples;
  void Update(float) override {
    auto& router = GetScene()->Service<PointerRouter>();
    samples.push_back({router.IsPrimaryHeld(), router.WasPrimaryPressedThisFrame(), router.WasPrimaryReleasedThisFrame()});
  }
};

class UiTest {
 public:
  UiTest() : router(scene.Service<PointerRouter>()) {}
  void Frame() { scene.Step(1.0f / 60.0f); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  Node* Root() { return scene.Root(); }
  Scene scene;
  PointerRouter& router;
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

}  // namespace uitest
