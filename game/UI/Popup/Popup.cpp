#include "UI/Popup/Popup.h"

#include "Controllers/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"

namespace {
const bool registered = RegisterPopup<Popup>("Popup");
}

Popup::Popup() = default;

void Popup::BindFields(Popup& popup, engine::FieldBinder& f) {
  f.Field("backgroundColor", popup.backgroundColor);
  f.Field("destroyTime", popup.destroyTime);
}

void Popup::Open() {
  AddBackground();
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::click);
  if (auto* fader = node().GetComponent<engine::FaderGroup>()) fader->interactable = true;
}

void Popup::OpenSilent() { AddBackground(); }

void Popup::AddBackground() {
  engine::Node* parent = node().Parent();
  if (!parent) return;
  engine::Vec2 size{engine::Scene::CanvasWidth, engine::Scene::CanvasHeight};
  if (engine::Scene* scene = GetScene())
    if (engine::Canvas* canvas = engine::Canvas::First(*scene)) size = canvas->node().Size();

  // Beside the window under the same parent (the pop-up root), directly behind it, so it dims
  // every window opened before this one and takes the taps meant for them.
  engine::Node* background = parent->CreateChild(BackgroundName);
  background->anchorMin = background->anchorMax = background->pivot = {0.5f, 0.5f};
  background->anchoredPosition = {0, 0};
  background->localScale = {1, 1};
  background->SetSize(size);
  auto* image = background->AddComponent<engine::Image>();
  image->color = backgroundColor;
  image->raycastTarget = true;
  // The renderer alpha of the backdrop; it multiplies with backgroundColor's own alpha.
  auto* fade = background->AddComponent<engine::FaderGroup>();
  fade->alpha = 0;
  background->SetSiblingIndex(node().SiblingIndex());
  background_ = background;
  engine::To(fade, fade->alpha, 1.0f, BackgroundFadeInSeconds).SetEase(engine::Ease::Linear);
}

void Popup::FadeOutBackground() {
  engine::Node* background = background_.Get();
  if (!background || !background->GetComponent<engine::Image>()) return;
  auto* fade = background->GetComponent<engine::FaderGroup>();
  if (!fade) return;
  engine::KillTweensOf(fade);
  engine::To(fade, fade->alpha, 0.0f, BackgroundFadeOutSeconds).SetEase(engine::Ease::Linear);
}

void Popup::Close() {
  // A second Close while closing would only restart the fade and the delay.
  if (closing_) return;
  closing_ = true;
  if (auto* fader = node().GetComponent<engine::FaderGroup>()) fader->interactable = false;
  if (auto* animator = node().GetComponent<engine::Animator>())
    if (animator->CurrentStateName() == engine::Animator::OpenState) animator->Play(engine::Animator::CloseState);
  FadeOutBackground();
  if (!node().ActiveInHierarchy()) {
    // A hidden window runs no routine: it goes at once rather than never.
    if (engine::Node* background = background_.Get()) background->Destroy();
    node().Destroy();
    return;
  }
  StartRoutine(DestroyAfterDelay());
}

engine::Routine Popup::DestroyAfterDelay() {
  co_await engine::Seconds{destroyTime};
  if (engine::Node* background = background_.Get()) background->Destroy();
  node().Destroy();
}

void Popup::OnDestroy() {
  // A window destroyed some other way (its parent went) must not leave its backdrop behind to
  // swallow every tap.
  if (engine::Node* background = background_.Get()) background->Destroy();
}
