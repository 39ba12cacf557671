/*
 * Checks how text markup is split into styled runs, how images take their size and fill, how
 * nested FaderGroups combine their alpha, and how a Canvas fits its parent. The markup cases
 * compare complete lists of runs, built by small helpers that fill in only the styles a case
 * needs. The image tests share a static size provider, which their fixture clears after each test.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

struct RichCase {
  const char* input;
  std::vector<TextRun> runs;
};

// GoogleTest prints parameters with this operator, so a failing case shows its markup instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const RichCase& c) { return os << c.input; }

TextRun Plain(std::string text) { return TextRun{std::move(text)}; }
TextRun Bold(std::string text) {
  TextRun r{std::move(text)};
  r.bold = true;
  return r;
}
// A size of 0 stands for "no size tag", which is what the parser must report for text that only
// has a colour.
TextRun Colored(std::string text, Color c, int size = 0) {
  TextRun r{std::move(text)};
  r.hasColor = true;
  r.color = c;
  r.size = size;
  return r;
}

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, SplitsIntoStyledRuns) {
  EXPECT_EQ(Text::ParseRichText(GetParam().input), GetParam().runs);
}

// Tags that open together, such as a colour and a size, merge into one run. Rejected tags join the
// text around them, so that whole string stays a single run, and a tag left open styles everything
// up to the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTest,
    ::testing::Values(
        RichCase{"plain", {Plain("plain")}},
        RichCase{"a<b>bold</b>c", {Plain("a"), Bold("bold"), Plain("c")}},
        RichCase{"<color=#FF0000>red</color> x", {Colored("red", {1, 0, 0, 1}), Plain(" x")}},
        RichCase{"<color=red><size=40>big</size></color>", {Colored("big", {1, 0, 0, 1}, 40)}},
        // Nested colours: the inner one wins until it closes.
        RichCase{"<color=red>a<color=#0000FF>b</color>c</color>",
                 {Colored("a", {1, 0, 0, 1}), Colored("b", {0, 0, 1, 1}), Colored("c", {1, 0, 0, 1})}},
        // Unknown tags, bad values and closings of nothing stay as written.
        RichCase{"1 <u>x</u> </b> <color=#GG0000>y", {Plain("1 <u>x</u> </b> <color=#GG0000>y")}},
        RichCase{"<size=abc>z", {Plain("<size=abc>z")}},
        RichCase{"a < b > c", {Plain("a < b > c")}},
        RichCase{"<b>unclosed", {Bold("unclosed")}}));

TEST(TextTest, RichTextOffKeepsTagsAndPlainTextDropsThem) {
  Text text;
  text.text = "<b>10</b> 金币";
  EXPECT_EQ(text.PlainText(), "10 金币");
  text.richText = false;
  EXPECT_EQ(text.PlainText(), "<b>10</b> 金币");
  EXPECT_FALSE(text.raycastTarget);  // labels do not swallow taps meant for what is below
}

class ImageTest : public ::testing::Test, public UiTest {
 protected:
  // The provider is static and would outlive the test. Clearing it here works even when a test
  // stops early, and keeps later tests from seeing it.
  ~ImageTest() override { Image::nativeSizeProvider = nullptr; }
};

TEST_F(ImageTest, NativeSizeComesFromTheProviderWhenItKnowsTheSprite) {
  Node* n = MakeImage(Root(), "icon", {0, 0, 50, 50});
  Image* image = n->GetComponent<Image>();
  image->sprite = "coin";
  image->SetNativeSize();  // no provider yet
  EXPECT_EQ(n->Size(), (Vec2{50, 50}));
  // A zero size is how this provider says it does not know a sprite. SetNativeSize then leaves the
  // node alone, so "missing" keeps the 245 x 217 of "coin".
  Image::nativeSizeProvider = [](const std::string& sprite) {
    return sprite == "coin" ? Vec2{245, 217} : Vec2{0, 0};
  };
  image->SetNativeSize();
  EXPECT_EQ(n->Size(), (Vec2{245, 217}));
  image->sprite = "missing";
  image->SetNativeSize();
  EXPECT_EQ(n->Size(), (Vec2{245, 217}));
  image->fillAmount = 1.5f;
  EXPECT_FLOAT_EQ(image->FillFraction(), 1);
}

TEST_F(ImageTest, FaderGroupsMultiplyAlphaUntilOneIgnoresItsParents) {
  Node* outer = MakeNode(Root(), "outer", {0, 0, 100, 100});
  outer->AddComponent<FaderGroup>()->alpha = 0.5f;
  Node* middle = MakeNode(outer, "middle", {0, 0, 100, 100});
  FaderGroup* middleGroup = middle->AddComponent<FaderGroup>();
  middleGroup->alpha = 0.5f;
  Node* leaf = MakeImage(middle, "leaf", {0, 0, 100, 100});
  Image* image = leaf->GetComponent<Image>();
  image->color.a = 0.8f;
  // The image's own alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.2f);
  // The outer group drops out and only the middle 0.5 counts. EffectiveAlpha covers groups alone,
  // so the image's 0.8 plays no part.
  middleGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(FaderGroup::EffectiveAlpha(leaf), 0.5f);
  // Disabling the group removes its alpha and its ignore flag together. The result is 0.5 again,
  // but now it comes from the outer group.
  middleGroup->SetEnabled(false);
  EXPECT_FLOAT_EQ(FaderGroup::EffectiveAlpha(leaf), 0.5f);  // only the outer one now
  EXPECT_TRUE(FaderGroup::IsInteractable(leaf));
}

TEST_F(ImageTest, CanvasStretchesOverItsParent) {
  Node* n = Root()->CreateChild("Canvas");
  // A deliberately wrong size, which the Canvas has to replace with its parent's full 720 x 1280.
  n->sizeDelta = {10, 10};
  n->AddComponent<Canvas>();
  EXPECT_EQ(n->WorldRect(), (Rect{0, 0, 720, 1280}));
  EXPECT_EQ(Canvas::First(scene), n->GetComponent<Canvas>());
  Node* deep = n->CreateChild("a")->CreateChild("b");
  EXPECT_EQ(Canvas::Of(deep), n->GetComponent<Canvas>());
}

}  // namespace
