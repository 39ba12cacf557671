#include "engine/platform/FloatingNumber.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<FloatingNumber>("FloatingNumber", [](FloatingNumber& n, FieldBinder& f) {
  f.ComponentRef("label", n.label);
  f.Field("rise", n.rise);
  f.Field("duration", n.duration);
  f.Field("fadeDelay", n.fadeDelay);
  f.Field("popScale", n.popScale);
});
}  // namespace

FloatingNumber* FloatingNumber::Spawn(TemplateLibrary& library, const std::string& templatePath, Node* parent,
                                      Vec2 localPoint, const std::string& text) {
  if (!parent) return nullptr;
  Node* node = library.Instantiate(templatePath, parent);
  if (!node) return nullptr;
  auto* number = node->GetComponent<FloatingNumber>();
  if (!number) {
    Log::Error("floating number " + TemplateLibrary::DisplayPath(templatePath) + ": its root has no FloatingNumber");
    node->Destroy();
    return nullptr;
  }
  // An automatic tap may come while the pointer is anywhere: keep the number inside the area.
  const Rect area = parent->LocalRect();
  localPoint.x = std::clamp(localPoint.x, area.x, area.x + area.w);
  localPoint.y = std::clamp(localPoint.y, area.y, area.y + area.h);
  node->SetLocalPosition(localPoint);
  if (!node->ActiveSelf()) node->SetActive(true);
  number->Play(text);
  return number;
}

void FloatingNumber::Play(const std::string& text) {
  if (!label) label = node().GetComponentInChildren<Text>(true);
  if (label) label->text = text;
  Node& self = node();
  KillTweensOf(&self);
  self.localScale = {popScale, popScale};
  DOScale(self, 1.0f, PopSeconds);
  Ref<Node> nodeRef(&self);
  auto destroy = [nodeRef] {
    if (Node* n = nodeRef.Get()) n->Destroy();
  };
  Tween& riseTween = DOAnchorPosY(self, self.anchoredPosition.y + rise, duration);
  if (!label) {
    riseTween.OnComplete(destroy);
    return;
  }
  KillTweensOf(label);
  DOFade(*label, 0.0f, std::max(0.0f, duration - fadeDelay)).SetDelay(fadeDelay).SetEase(Ease::Linear).OnComplete(destroy);
}

}  // namespace engine
