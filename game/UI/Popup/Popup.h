#pragma once
// The base of every pop-up window: opening over a dimming backdrop with the click sound,
// closing with the window's closing animation, a backdrop fade and delayed destruction.
// A window template's root carries this component (or a subclass), a FaderGroup and an
// Animator with the "open" and "close" states, and is stored inactive ("active": false) so
// that its launcher can set it up before its creation code runs.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/IOpenable.h"

class Popup : public engine::Component, public engine::IOpenable {
 public:
  Popup();

  // Backdrop colour and destroy delay; a template may set its own.
  engine::Color backgroundColor{10.0f / 255, 10.0f / 255, 10.0f / 255, 0.6f};
  float destroyTime = 0.5f;

  // Backdrop, click sound, interactable.
  void Open() override;
  // Backdrop only (the start window).
  void OpenSilent();
  // Non-interactable, closing animation (only from the open state), backdrop fade, destroy
  // after destroyTime. Safe to call more than once: the window is destroyed once.
  virtual void Close();

  void AddBackground();
  void FadeOutBackground();
  engine::Routine DestroyAfterDelay();

  engine::Node* Background() const { return background_.Get(); }
  bool IsClosing() const { return closing_; }

  // Removes the backdrop of a window destroyed without Close; an override must call it.
  void OnDestroy() override;

  // The fixed names of the backdrop object and of the animator's states.
  static constexpr const char* BackgroundName = "PopupBackground";
  static constexpr float BackgroundFadeInSeconds = 0.4f;
  static constexpr float BackgroundFadeOutSeconds = 0.2f;

  // The template fields every window has (backgroundColor, destroyTime).
  static void BindFields(Popup& popup, engine::FieldBinder& f);

 private:
  engine::Ref<engine::Node> background_;
  bool closing_ = false;
};

// Registers a window class under its name with the base fields bound too, e.g.
//   const bool registered = RegisterPopup<RewardUI>("RewardUI", [](RewardUI& ui, engine::FieldBinder& f) {
//     f.NodeRef("lightObj", ui.lightObj);
//   });
template <typename T>
bool RegisterPopup(const std::string& typeName, std::function<void(T&, engine::FieldBinder&)> bind = {}) {
  return engine::ComponentRegistry::Register<T>(typeName, [bind](T& window, engine::FieldBinder& f) {
    Popup::BindFields(window, f);
    if (bind) bind(window, f);
  });
}
