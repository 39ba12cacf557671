/*
 * Creates components by type name through ComponentRegistry and fills them from JSON, to check
 * that type names, field names and enum names lead to the right class and values. Bind joins the
 * parts: it creates the component, runs the binder registered for its type against a JsonBinder,
 * and returns the object as its real class. The type's binder offers its fields by name, and
 * JsonBinder fills those whose key is present and leaves the others at their defaults. References
 * to nodes and components are only noted by name, so no scene is needed.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/ui/HighlightMarker.h"
#include "engine/ui/TutorialOverlay.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"

using namespace engine;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// Binds plain values from a JSON object the way a template does; records references and
// failures instead of resolving them.
class JsonBinder : public FieldBinder {
 public:
  // The parentheses around the moved value matter: with braces, nlohmann::json can treat the
  // argument as a list and wrap the object in an array, and no key would be found.
  explicit JsonBinder(nlohmann::json values) : values_(std::move(values)) {}
  // Names of the reference fields the component asked for, noted whether or not the JSON has a
  // value for them.
  std::vector<std::string> references;
  // An unknown enum name adds just the field name, while Fail adds the name, a colon and the
  // problem.
  std::vector<std::string> failures;

  void Field(const char* name, bool& v) override { Read(name, v); }
  void Field(const char* name, int& v) override { Read(name, v); }
  void Field(const char* name, float& v) override { Read(name, v); }
  void Field(const char* name, double& v) override { Read(name, v); }
  void Field(const char* name, std::string& v) override { Read(name, v); }
  // Expects an array of two numbers, x first.
  void Field(const char* name, Vec2& v) override {
    if (auto* j = Find(name)) v = {(*j)[0].get<float>(), (*j)[1].get<float>()};
  }
  void Field(const char* name, Color& v) override {
    if (auto* j = Find(name)) Color::FromHex(j->get<std::string>(), v);
  }
  void Field(const char* name, std::vector<std::string>& v) override { Read(name, v); }
  void Field(const char* name, std::vector<float>& v) override { Read(name, v); }
  void Field(const char* name, std::vector<int>& v) override { Read(name, v); }
  void Json(const char* name, nlohmann::json& v) override {
    if (auto* j = Find(name)) v = *j;
  }
  // Stores the position of the name in members, so a name found third becomes 2. The list must
  // therefore be in the order of the enum's values. An absent key or an unknown name leaves v
  // unchanged.
  void Enum(const char* name, int& v, const std::vector<std::string>& members) override {
    auto* j = Find(name);
    if (!j) return;
    auto it = std::find(members.begin(), members.end(), j->get<std::string>());
    if (it == members.end())
      failures.push_back(name);
    else
      v = static_cast<int>(it - members.begin());
  }
  void NodeRef(const char* name, Node*&) override { references.push_back(name); }
  void NodeRefs(const char* name, std::vector<Node*>&) override { references.push_back(name); }
  void TemplatePath(const char* name, std::string& v) override { Read(name, v); }
  void MethodCalls(const char* name, std::vector<MethodCall>&) override { references.push_back(name); }
  void Fail(const char* name, const std::string& problem) override { failures.push_back(std::string(name) + ": " + problem); }

 protected:
  // The callback that would receive the node is dropped without being called, so the component's
  // pointer keeps its initial value.
  void RequestComponent(const char* name, const std::type_info&, std::function<bool(Node*)>) override {
    references.push_back(name);
  }
  void RequestComponents(const char* name, const std::type_info&, std::function<bool(const std::vector<Node*>&)>) override {
    references.push_back(name);
  }

 private:
  // Returns a pointer into values_, which stays valid as long as this binder lives and its values
  // are unchanged. Null means the key is absent, and callers then keep the default.
  const nlohmann::json* Find(const char* name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &*it;
  }
  // The conversion accepts any JSON number for a numeric field, so the integer 10 can fill a
  // float. A value of the wrong kind, such as a string for a number, throws and fails the test.
  template <typename T>
  void Read(const char* name, T& v) {
    if (auto* j = Find(name)) v = j->get<T>();
  }
  nlohmann::json values_;
};

// Creates and fills one component, which the caller then owns. The binders are kept in a static
// list so that a pointer given out through binderOut stays valid after the return; since the list
// holds unique_ptrs, its growth doesn't move the binders.
template <typename T>
std::unique_ptr<T> Bind(const std::string& type, nlohmann::json values, JsonBinder** binderOut = nullptr) {
  static std::vector<std::unique_ptr<JsonBinder>> binders;
  std::unique_ptr<Component> c = ComponentRegistry::Create(type);
  // The ASSERT macros need a function returning void, so the check is an EXPECT followed by an
  // explicit return.
  EXPECT_NE(c, nullptr) << type;
  if (!c) return nullptr;
  binders.push_back(std::make_unique<JsonBinder>(std::move(values)));
  (*ComponentRegistry::FindBinder(type))(*c, *binders.back());
  if (binderOut) *binderOut = binders.back().get();
  T* typed = dynamic_cast<T*>(c.get());
  EXPECT_NE(typed, nullptr) << type << " creates another class";
  // Hands ownership from the base pointer to the typed one. Without the release both would delete
  // the same object.
  c.release();
  return std::unique_ptr<T>(typed);
}

TEST(RegistryTest, EveryTypeIsRegisteredUnderItsClassName) {
  std::vector<std::string> names = ComponentRegistry::TypeNames();
  for (const char* name : {"Canvas", "Image", "Text", "Button", "Toggle", "Slider", "ScrollView", "HorizontalLayout",
                           "VerticalLayout", "GridLayout", "FaderGroup", "Animator", "TutorialOverlay",
                           "HighlightMarker", "RectMask", "ContentSizeFitter"}) {
    EXPECT_THAT(names, Contains(name));
    // Creating by name and then reading TypeName back catches a class registered under the name of
    // another one. The list above is a minimum: further registered types don't fail the test.
    auto c = ComponentRegistry::Create(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->TypeName(), name);
  }
}

TEST(RegistryTest, FieldsBindByMemberName) {
  auto image = Bind<Image>("Image", {{"sprite", "coin"}, {"fillAmount", 0.25}, {"fillMethod", "Radial360"},
                                     {"fillOrigin", 2}, {"raycastTarget", false}, {"color", "#FF000080"}});
  EXPECT_EQ(image->sprite, "coin");
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
  EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial360);
  EXPECT_EQ(image->fillOrigin, 2);
  EXPECT_FALSE(image->raycastTarget);
  // The first two hex digits are red, and FF maps to 1.
  EXPECT_FLOAT_EQ(image->color.r, 1);

  auto text = Bind<Text>("Text", {{"text", "你好"}, {"alignment", "LowerRight"}, {"wrap", false}, {"fontSize", 40}});
  EXPECT_EQ(text->alignment, TextAlignment::LowerRight);
  EXPECT_FALSE(text->wrap);
  EXPECT_EQ(text->fontSize, 40);

  JsonBinder* binder = nullptr;
  auto slider = Bind<Slider>("Slider", {{"maxValue", 10}, {"wholeNumbers", true}}, &binder);
  EXPECT_FLOAT_EQ(slider->maxValue, 10);
  EXPECT_TRUE(slider->wholeNumbers);
  // Neither reference is in the JSON above. They appear because the slider's binder asks for these
  // fields by name.
  EXPECT_THAT(binder->references, Contains("fillRect"));
  EXPECT_THAT(binder->references, Contains("handleRect"));

  // A braced list whose items are all pairs starting with a string becomes a JSON object, while
  // {80, 90} stays an array, as the Vec2 field expects.
  auto grid = Bind<GridLayout>("GridLayout", {{"cellSize", {80, 90}}, {"constraint", "FixedColumnCount"},
                                              {"constraintCount", 4}, {"childAlignment", "MiddleCenter"}});
  EXPECT_EQ(grid->cellSize, (Vec2{80, 90}));
  EXPECT_EQ(grid->constraint, GridLayout::Constraint::FixedColumnCount);
  EXPECT_EQ(grid->childAlignment, ChildAlignment::MiddleCenter);

  auto group = Bind<FaderGroup>("FaderGroup", {{"interactable", false}, {"blocksRaycasts", false}});
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
}

TEST(RegistryTest, AnimatorStatesFromTemplates) {
  // A plain string for states selects a ready-made set, which brings its own default state when
  // the template names none.
  auto window = Bind<Animator>("Animator", {{"states", "window"}});
  EXPECT_TRUE(window->HasState("open"));
  EXPECT_TRUE(window->HasState("close"));
  EXPECT_EQ(window->defaultState, "open");

  auto custom = Bind<Animator>("Animator", {{"states", "window"}, {"defaultState", ""}});
  EXPECT_EQ(custom->defaultState, "");  // a template may start with nothing playing

  JsonBinder* binder = nullptr;
  // The nested braces build an array with one state object. Its unknown easing has to be reported
  // through Fail and not thrown, since Bind must still return.
  auto broken = Bind<Animator>("Animator", {{"states", {{{"name", "x"}, {"easing", "zigzag"}}}}}, &binder);
  ASSERT_EQ(binder->failures.size(), 1u);
  // The message has to name both the field and the rejected value, so that a template's author can
  // find the mistake.
  EXPECT_THAT(binder->failures[0], HasSubstr("states"));
  EXPECT_THAT(binder->failures[0], HasSubstr("zigzag"));
}

}  // namespace
