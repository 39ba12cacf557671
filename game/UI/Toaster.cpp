/*
 * Plays the message sound, then runs a toast through chained tweens, each started by the end of
 * the one before: 0.2 seconds in, 2 up, 2 fading, so about 4.2 seconds in all.
 */
#include "UI/Toaster.h"

#include "Controllers/AudioController.h"
#include "Data/SfxType.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Toaster::Show(const std::string& text) { Show(text, spawn); }

void Toaster::Show(const std::string& text, const std::function<engine::Node*()>& make) {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::message);
  engine::Node* toast = make ? make() : nullptr;
  if (!toast) {
    engine::Log::Error("toast is not available: " + text);
    return;
  }
  toast->SetLocalPosition({-1000, 0});
  engine::Text* label = toast->GetComponentInChildren<engine::Text>(true);
  if (label) label->text = text;
  // The callbacks run seconds later, when the toast may be gone; each looks its nodes up again
  // through these references.
  engine::Ref<engine::Node> toastRef(toast);
  engine::Ref<engine::Text> labelRef(label);
  engine::DOLocalMoveX(*toast, 0, 0.2f).OnComplete([toastRef, labelRef] {
    engine::Node* node = toastRef.Get();
    if (!node) return;
    engine::DOLocalMoveY(*node, 200, 2).OnComplete([toastRef, labelRef] {
      engine::Node* node = toastRef.Get();
      if (!node) return;
      if (auto* image = node->GetComponent<engine::Image>()) engine::DOFade(*image, 0.0f, 2);
      engine::Text* text = labelRef.Get();
      // The label's fade is what ends the toast, so one without a label is destroyed here, right
      // after its rise.
      if (!text) {
        node->Destroy();
        return;
      }
      engine::DOFade(*text, 0.0f, 2).OnComplete([toastRef] {
        if (engine::Node* node = toastRef.Get()) node->Destroy();
      });
    });
  });
}
