// The switch that lets a template's buttons show and hide a panel by name.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/ActiveSwitch.h"

using namespace engine;

namespace {

TEST(ActiveSwitch, ShowsHidesAndTogglesItsOwnNodeEvenWhileHidden) {
  Scene scene;
  Node* panel = scene.Root()->CreateChild("panel");
  Node* inside = panel->CreateChild("inside");
  auto* sw = panel->AddComponent<ActiveSwitch>();
  // The panel is hidden before the first call, so the methods have to work on a component whose
  // own node is inactive.
  panel->SetActive(false);
  ASSERT_TRUE(sw->HasMethod("Show"));

  struct Step {
    const char* method;
    bool shown;
  };
  // Starting from hidden, the second Show proves that repeating a call changes nothing, and the
  // two Toggles go from hidden to shown and back.
  for (const Step& step : {Step{"Show", true}, Step{"Show", true}, Step{"Hide", false}, Step{"Toggle", true},
                           Step{"Toggle", false}}) {
    sw->CallMethod(step.method);
    EXPECT_EQ(panel->ActiveSelf(), step.shown) << step.method;
    EXPECT_EQ(inside->ActiveInHierarchy(), step.shown) << step.method;
  }
}

TEST(ActiveSwitch, IsKnownToTemplates) { EXPECT_TRUE(ComponentRegistry::Has("ActiveSwitch")); }

}  // namespace
