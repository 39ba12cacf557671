// The user-interface components bind from real templates: values, enumerations, references
// and the window animator's states.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

// Defines one window in memory, with no assets folder, builds it under the scene root and compares
// the live components with the JSON. The window starts inactive and is activated before its fields
// are read. The second half taps the button through the pointer router, first with the fader group
// on the root closed to input and then with it open, to show that the bound flag reaches a control
// further down the tree.
TEST(UiTemplate, WindowTemplateBindsEveryKindOfField) {
  TemplateLibrary library;
  auto tpl = library.Define("windows/Sample", R"({
    "name": "Sample", "active": false,
    "rect": {"anchor": "stretch"},
    "components": [{"type": "FaderGroup", "interactable": false},
                   {"type": "Animator", "states": "window"}],
    "children": [
      {"name": "panel", "rect": {"size": [600, 400]},
       "components": [{"type": "Image", "sprite": "ui/panel", "color": "#FF000080",
                       "fillMethod": "Vertical", "fillAmount": 0.5}]},
      {"name": "title", "components": [{"type": "Text", "text": "你好", "alignment": "UpperLeft", "fontSize": 40}]},
      {"name": "ok", "rect": {"size": [200, 80], "pos": [0, -150]},
       "components": [{"type": "Image", "sprite": "ui/button_green"}, {"type": "Button"}]}
    ]})");
  ASSERT_TRUE(tpl);
  Scene scene;
  Node* window = library.Instantiate(tpl, scene.Root());
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->ActiveSelf());
  window->SetActive(true);

  auto* image = window->Find("panel")->GetComponent<Image>();
  EXPECT_EQ(image->sprite, "ui/panel");
  // The last pair of hex digits is the alpha: 80 is 128 of 255, about 0.502. The tolerance leaves
  // room for rounding.
  EXPECT_NEAR(image->color.a, 128.0f / 255, 1e-3);
  EXPECT_EQ(image->fillMethod, Image::FillMethod::Vertical);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
  auto* title = window->Find("title")->GetComponent<Text>();
  EXPECT_EQ(title->text, "你好");
  EXPECT_EQ(title->alignment, TextAlignment::UpperLeft);
  EXPECT_FALSE(window->GetComponent<FaderGroup>()->interactable);
  auto* animator = window->GetComponent<Animator>();
  // The template says only "window", and that one word must supply both the open and the close
  // state.
  EXPECT_TRUE(animator->HasState(Animator::OpenState));
  EXPECT_TRUE(animator->HasState(Animator::CloseState));

  // The fader group is not interactable, so the button takes no click.
  int clicks = 0;
  window->Find("ok")->GetComponent<Button>()->onClick.Add([&] { ++clicks; });
  // Components start in the first Step after they wake, so a frame runs before the tap; another
  // follows it before the clicks are counted.
  scene.Step(0.016f);
  scene.Service<PointerRouter>().Tap(window->Find("ok"));
  scene.Step(0.016f);
  EXPECT_EQ(clicks, 0);
  // Set straight on the component, with no Step before the next tap, so the change must count at
  // once.
  window->GetComponent<FaderGroup>()->interactable = true;
  scene.Service<PointerRouter>().Tap(window->Find("ok"));
  scene.Step(0.016f);
  // One and not two: the tap refused earlier was not stored up and delivered later.
  EXPECT_EQ(clicks, 1);
}
