/*
 * Runs a configured list of method calls when the Button on the same node is clicked. Awake
 * subscribes and OnDestroy drops the subscription; without a Button, the component logs an error
 * and stays idle.
 */
#include "UI/ClickCalls.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<ClickCalls>("ClickCalls", [](ClickCalls& c, engine::FieldBinder& f) {
  f.MethodCalls("onClick", c.onClick);
});
}  // namespace

void ClickCalls::Awake() {
  auto* button = node().GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("ClickCalls on '" + node().Path() + "': no Button on the node");
    return;
  }
  engine::Ref<ClickCalls> self(this);
  click_ = button->onClick.Subscribe([self] {
    ClickCalls* calls = self.Get();
    if (!calls) return;
    // A call may destroy this very window; the list is copied so it outlives that.
    const std::vector<engine::MethodCall> list = calls->onClick;
    // Only the local copy is used from here, since `calls` may dangle after the first call.
    for (const engine::MethodCall& call : list) call.Call();
  });
}

void ClickCalls::OnDestroy() { click_.Reset(); }
