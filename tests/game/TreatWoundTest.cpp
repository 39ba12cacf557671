// The treat-wound game of chapter 13 over the shipped window, opened from the chapter list: the
// story gate, the shuffled shelf, which drops count, the fifteen steps and their animations, the
// dialogs, the countdown, the videos for time and a tip (and the countdown going on when a video
// brings nothing), success and failure, and the game ending only once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StoryTestSupport.h"
#include "UI/Popup/PlotListUI.h"
#include "UI/Popup/TreatWoundUI.h"
#include "UI/TreatWoundItem.h"
#include "UI/TreatWoundSceneItem.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace storytest {
namespace {

using engine::Node;
using engine::Vec2;

// Test texts: the countdown is the bare number, tip n reads "tip n", what step n needs reads
// "need n", a tool's label is its id.
std::string WoundTexts() {
  // Built as JSON and dumped to a string, so it loads like one more texts file. Its roles must not
  // occur in the other files of the same load, which would be refused as ambiguous.
  nlohmann::json texts = {{"treatwound.countdown", "{0}"},   {"treatwound.tipFormat", "hint: {0}"},
                          {"treatwound.line.patient", "on the drip"}, {"treatwound.line.bandaged", "bandaged"},
                          {"treatwound.success", "all better"},     {"treatwound.failure", "too late"}};
  for (int step = 0; step < TreatWoundUI::StepCount; ++step) {
    texts["treatwound.tip." + std::to_string(step)] = "tip " + std::to_string(step);
    texts["treatwound.need." + std::to_string(step)] = "need " + std::to_string(step);
  }
  std::ifstream in(GAME_SOURCE_DIR "/assets/windows/TreatWoundUI.json");
  const nlohmann::json window = nlohmann::json::parse(in);
  // The labels are taken from the shipped window's own tool list, so a tool added there gets its
  // test text without a change here.
  for (const auto& tool : window["components"][0]["tools"])
    texts["treatwound.tool." + tool["id"].get<std::string>()] = tool["id"];
  return texts.dump();
}

// Plays the wound game through the real screens with taps and drags. OpenGame goes from a saved
// story position through the main screen to the chapter list and sets list; OpenAgain taps the
// list's button and sets game, which the other helpers read. DoStep makes the one right drop of a
// step, and PlayTo repeats it, reading the dialogs and waiting out the animations. The drags and
// waits also use up countdown time, which the tests on the clock have to reckon with.
class TreatWoundTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    // The two files StoryTest has loaded are passed again together with the new one, so this
    // single load holds the texts of the whole screen.
    Texts::LoadFiles({{"test.json", servicestest::kTestTexts}, {"story.json", kStoryTexts}, {"wound.json", WoundTexts()}});
  }

  // From the main screen's chapter button and the list's go button.
  void OpenGame(int chapter, int step) {
    StartAt(chapter, step);
    // Dialogs that open with the start are read first, so that they do not receive the tap meant
    // for the chapter button.
    FinishDialogs();
    Run(1.0f);  // the advert service starts and loads its video
    ASSERT_TRUE(Pointer().Tap(MainNode("plotButton")));
    Frame();
    auto lists = Open<PlotListUI>();
    ASSERT_EQ(lists.size(), 1u);
    list = lists.front();
    Run(0.5f);
    OpenAgain();
  }
  // Needs the chapter list open and the previous game closed. It points game at the new window;
  // cards and nodes fetched from the old one must not be used afterwards.
  void OpenAgain() {
    ASSERT_TRUE(Pointer().Tap(list->goPlotBtn));
    Frame();
    auto games = Open<TreatWoundUI>();
    ASSERT_EQ(games.size(), 1u) << Errors();
    game = games.front();
    // This half second already counts for the clock, so a test begins with about half of the first
    // "120" used up.
    Run(0.5f);  // the opening animation
  }

  std::string Timer() const { return game->timerText->text; }
  int TimerValue() const { return std::stoi(Timer()); }
  Node* Object(const std::string& name) const { return game->node().FindDescendant(name); }
  bool Shown(const std::string& name) const { return Object(name)->ActiveInHierarchy(); }
  engine::Image* ImageOf(const std::string& name) const { return Object(name)->GetComponent<engine::Image>(); }

  // The cards in shelf order, used ones included: a taken card is hidden but remains a child of
  // the shelf, so callers that want a usable card must check ActiveSelf.
  std::vector<TreatWoundItem*> Cards() const {
    std::vector<TreatWoundItem*> cards;
    for (Node* child : game->toolsContent->Children())
      if (auto* card = child->GetComponent<TreatWoundItem>()) cards.push_back(card);
    return cards;
  }
  std::vector<std::string> ShelfOrder() const {
    std::vector<std::string> ids;
    for (TreatWoundItem* card : Cards()) ids.push_back(card->Tool().id);
    return ids;
  }
  TreatWoundItem* Card(const std::string& id) const {
    for (TreatWoundItem* card : Cards())
      if (card->Tool().id == id) return card;
    return nullptr;
  }
  TreatWoundSceneItem* MeshedSkin() const { return Object("newpiObj")->GetComponent<TreatWoundSceneItem>(); }

  // A finger drag from `from` to `to`, released there.
  void DragFinger(Vec2 from, Vec2 to) {
    // A frame follows each pointer event, so one drag takes four frames, about a sixteenth of a
    // second on the countdown.
    Pointer().Press(engine::MousePointerId, from);
    Frame();
    Pointer().Move(engine::MousePointerId, (from + to) * 0.5f);
    Frame();
    Pointer().Move(engine::MousePointerId, to);
    Frame();
    Pointer().Release(engine::MousePointerId, to);
    Frame();
  }
  static Vec2 Centre(Node* node) { return node->WorldRect().Center(); }
  // The finger takes hold of the icon, the part of the card that is dragged, and not of the card's
  // centre.
  void DropCard(TreatWoundItem* card, Vec2 to) { DragFinger(Centre(card->icon->GetNode()), to); }
  // The drop area of a card's tool.
  static Vec2 PlaceOf(TreatWoundItem* card) { return Centre(card->Tool().target); }

  // Does step `step` as a player does: the card (or the scene piece) of that step onto its place.
  void DoStep(int step) {
    ASSERT_EQ(game->current, step);
    // One step is done with the piece of skin lying in the scene instead of a card from the shelf;
    // its own index tells which step that is.
    if (MeshedSkin()->index == step) {
      DragFinger(Centre(Object("newpiObj")), Centre(MeshedSkin()->targets.front()));
    } else {
      TreatWoundItem* card = nullptr;
      for (TreatWoundItem* c : Cards())
        if (c->Tool().index == step) card = c;
      ASSERT_NE(card, nullptr) << "no card for step " << step;
      DropCard(card, PlaceOf(card));
    }
    // The step counter moves at the drop itself, not at the end of the animation, so this can be
    // checked at once.
    ASSERT_EQ(game->current, step + 1) << "step " << step << " not taken";
  }
  // Steps from the current one up to (not including) `step`, each animation played out and
  // the two dialogs read.
  void PlayTo(int step) {
    // Does nothing when the game is already at or past the step. PlayTo(14) includes the last drop
    // and its shake, so the game has ended when it returns.
    while (game->current < step) {
      DoStep(game->current);
      // The counter has already moved on: 3 means step 2 was just done and the patient speaks, 13
      // means step 12 was done and the bandage is remarked on. An open dialog would take the next
      // drag.
      if (game->current == 3 || game->current == 13) FinishDialogs();
      Run(TreatWoundUI::StepSeconds + 0.1f);
    }
  }

  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (Node* child : PopupRoot()->Children())
      if (child->name == "Toast" && !child->IsDestroying())
        texts.push_back(child->GetComponentInChildren<engine::Text>()->text);
    return texts;
  }
  void Tap(const std::string& button) {
    ASSERT_TRUE(Pointer().Tap(Object(button)));
    Frame();
  }
  // Frames until the countdown shows `seconds`.
  void RunUntilTimer(int seconds) {
    // The limit of 300 seconds at 64 frames each keeps a stopped clock from hanging the test. The
    // loop ends on the first frame that shows the value, so nearly a whole second of it is left.
    for (int frame = 0; frame < 300 * 64 && TimerValue() != seconds; ++frame) Frame();
    ASSERT_EQ(TimerValue(), seconds);
  }

  PlotListUI* list = nullptr;
  TreatWoundUI* game = nullptr;
};

struct GateCase {
  const char* name;
  // Chapter and step of the story before the window opens and after it.
  std::pair<int, int> at, after;
};

class TreatWoundGateTest : public TreatWoundTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TreatWoundGateTest, OpeningAtChapterThirteenStepOneSavesStepTwo) {
  OpenGame(GetParam().at.first, GetParam().at.second);
  // The position in memory and the saved one are both compared, so a step that moved without being
  // saved is noticed.
  EXPECT_EQ(Pair(), GetParam().after);
  EXPECT_EQ(SavedPair(), GetParam().after);
  EXPECT_EQ(game->ParentPopup(), list);
  EXPECT_EQ(game->current, 0);
}

// Opening moves the story from step 1 to step 2 and leaves steps 2 and 5 as they are. The case
// names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Positions, TreatWoundGateTest,
                         ::testing::Values(GateCase{"FirstAttempt", {13, 1}, {13, 2}},
                                           GateCase{"LaterAttempt", {13, 2}, {13, 2}},
                                           GateCase{"OddStep", {13, 5}, {13, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreatWoundTest, TheGameOpensOnTheWardWithEveryToolOnTheShelf) {
  OpenGame(13, 1);
  // Still the full time after the opening animation, since the first second has not passed yet.
  EXPECT_EQ(Timer(), "120");
  EXPECT_TRUE(Shown("wound00"));
  EXPECT_FALSE(Shown("wound01"));
  EXPECT_TRUE(Shown("changqunObj"));
  for (const char* hidden : {"shuyedaiObj", "yangqizhaoObj", "baozhaObj", "tangshanggaoObj"}) EXPECT_FALSE(Shown(hidden)) << hidden;
  const auto cards = Cards();
  ASSERT_EQ(cards.size(), game->tools.size());
  EXPECT_EQ(cards.size(), 14u);
  for (TreatWoundItem* card : cards) {
    EXPECT_EQ(card->node().name, "tool_" + card->Tool().id);
    EXPECT_EQ(card->nameText->text, card->Tool().id) << "the label is the tool's name";
    EXPECT_EQ(card->icon->sprite, TreatWoundUI::IconPrefix + card->Tool().id);
    ASSERT_FALSE(card->targets.empty());
    // A card may have further targets in front, but its own place must come last.
    EXPECT_EQ(card->targets.back(), card->Tool().target) << "the tool's place is the card's last target";
    EXPECT_FALSE(card->selectImage->ActiveSelf());
  }
  EXPECT_EQ(Errors(), "");
}

TEST_F(TreatWoundTest, EachOpeningShufflesTheShelfAnew) {
  // Starting at step 2 keeps the story where it is, so the openings differ in nothing but the
  // shelf.
  OpenGame(13, 2);
  std::vector<std::vector<std::string>> orders{ShelfOrder()};
  for (int i = 0; i < 3; ++i) {
    game->Close();
    // Gives the closed window time to go before the list's button beneath it is tapped again.
    Run(1.0f);
    OpenAgain();
    orders.push_back(ShelfOrder());
  }
  auto sorted = [](std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  for (size_t i = 1; i < orders.size(); ++i) {
    EXPECT_EQ(sorted(orders[i]), sorted(orders[0])) << "the same fourteen tools";
    // Fourteen tools have 14!, about 87 billion, orders, so an even shuffle practically does not
    // repeat the previous one by chance.
    EXPECT_NE(orders[i], orders[i - 1]) << "opening " << i << " kept the order of the one before";
  }
}

TEST(TreatWoundShuffleTest, AShuffleIsAPermutationAndOrdersDifferFromOneShuffleToTheNext) {
  const std::vector<int> start{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 20; ++i) {
    std::vector<int> list = start;
    TreatWoundUI::Shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, start);
    seen.insert(list);
  }
  // Twenty shuffles would normally give twenty different orders; asking for at least 16 leaves
  // room for luck and still catches a shuffle that keeps producing the same few.
  EXPECT_GT(seen.size(), 15u);
  // Lists of one and of no element must come through unchanged, without an index out of range.
  std::vector<int> one{7};
  TreatWoundUI::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> none;
  TreatWoundUI::Shuffle(none);
  EXPECT_TRUE(none.empty());
}

TEST_F(TreatWoundTest, AHeldIconIsLiftedOverTheWindowWithItsFrameAndGoesBackIntoItsCard) {
  OpenGame(13, 2);
  TreatWoundItem* card = Card("scissors");
  Node* icon = card->icon->GetNode();
  const Vec2 home = icon->LocalPosition();
  const Vec2 start = Centre(icon);
  // Held 5 units off the centre on purpose. When the finger moves from (5, 5) to (5, 305), the
  // icon's centre must move by 300 and must not jump onto the finger.
  Pointer().Press(engine::MousePointerId, start + Vec2{5, 5});
  Frame();
  EXPECT_EQ(icon->Parent(), &game->node()) << "drawn over the shelf and the scene";
  EXPECT_TRUE(card->selectImage->ActiveSelf());
  Pointer().Move(engine::MousePointerId, start + Vec2{5, 305});
  Frame();
  EXPECT_NEAR(Centre(icon).y, start.y + 300, 0.01f) << "follows the finger, keeping where it was held";
  EXPECT_NEAR(Centre(icon).x, start.x, 0.01f);
  // Let go in the window's top corner, where no tool belongs (the shelf is shuffled, so the
  // point above the card may be the tool's own place).
  Pointer().Move(engine::MousePointerId, Vec2{24, 1256});
  Frame();
  Pointer().Release(engine::MousePointerId, Vec2{24, 1256});
  Frame();
  // The icon changes parents while it is held, so both have to be restored: the card as its parent
  // and the old local position within it.
  EXPECT_EQ(icon->Parent(), &card->node());
  EXPECT_FALSE(card->selectImage->ActiveSelf());
  EXPECT_EQ(icon->LocalPosition(), home);
  EXPECT_EQ(game->current, 0);
}

struct DropCase {
  const char* name;
  int stepWhenDropped;  // the gauze's step is 5
  bool onItsPlace;
  bool taken;
};

// Time and place are varied separately: the right place one step early, both right, and the right
// step with the wrong place. Just the middle case may change the game.
class TreatWoundDropTest : public TreatWoundTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(TreatWoundDropTest, OnlyTheToolOfTheCurrentStepDroppedOnItsPlaceIsTaken) {
  OpenGame(13, 2);
  PlayTo(GetParam().stepWhenDropped);
  TreatWoundItem* gauze = Card("gauze");
  ASSERT_EQ(gauze->Tool().index, 5);
  const Vec2 home = gauze->icon->GetNode()->LocalPosition();
  // The steps played before have made the same sound, so the check is on the difference and not on
  // the total.
  const int sounds = EffectCount("cloth");
  DropCard(gauze, GetParam().onItsPlace ? PlaceOf(gauze) : Vec2{360, 1200});
  EXPECT_EQ(gauze->node().ActiveSelf(), !GetParam().taken);
  EXPECT_EQ(game->current, GetParam().stepWhenDropped + (GetParam().taken ? 1 : 0));
  EXPECT_EQ(EffectCount("cloth"), sounds + (GetParam().taken ? 1 : 0)) << "a wrong drop is not punished, not even by a sound";
  // Holds for a taken drop too: the icon returns to its card even though that card is now hidden.
  EXPECT_EQ(gauze->icon->GetNode()->Parent(), &gauze->node());
  EXPECT_EQ(gauze->icon->GetNode()->LocalPosition(), home);
}

INSTANTIATE_TEST_SUITE_P(Drops, TreatWoundDropTest,
                         ::testing::Values(DropCase{"OnItsPlaceAStepEarly", 4, true, false},
                                           DropCase{"OnItsPlaceAtItsStep", 5, true, true},
                                           DropCase{"ElsewhereAtItsStep", 5, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreatWoundTest, NoStepTakesTheIceAndTheSkinPieceWorksOnlyAtItsStep) {
  OpenGame(13, 2);
  TreatWoundItem* ice = Card("ice");
  // The ice has a real drop place, so what turns it away is its index and not a missing target.
  for (int step : {0, 1}) {
    PlayTo(step);
    DropCard(ice, PlaceOf(ice));
    EXPECT_TRUE(ice->node().ActiveSelf());
    EXPECT_EQ(game->current, step);
  }
  // The piece of skin appears after step 6 and belongs to step 10, so at step 9 it can be dragged
  // but must go back to where it lay.
  PlayTo(9);
  Node* skin = Object("newpiObj");
  ASSERT_TRUE(skin->ActiveInHierarchy());
  const Vec2 home = skin->LocalPosition();
  DragFinger(Centre(skin), Centre(MeshedSkin()->targets.front()));
  EXPECT_EQ(game->current, 9) << "a step early";
  EXPECT_EQ(skin->LocalPosition(), home);
  EXPECT_TRUE(skin->ActiveSelf());
  PlayTo(10);
  DragFinger(Centre(skin), {360, 1200});
  EXPECT_EQ(game->current, 10);
  EXPECT_EQ(skin->LocalPosition(), home);
  // The same drag that failed at step 9 now counts, which shows that the step made the difference.
  DragFinger(Centre(skin), Centre(MeshedSkin()->targets.front()));
  EXPECT_EQ(game->current, 11);
  EXPECT_FALSE(skin->ActiveSelf()) << "laid on the burn";
}

TEST_F(TreatWoundTest, TheFirstStepsUndressAndConnectHerAndHerLineLeadsToTheCloseUp) {
  OpenGame(13, 2);
  DoStep(0);
  EXPECT_FALSE(Shown("changqunObj"));
  // The next drop follows without a wait: these steps change the scene at once, and the counter
  // has already moved.
  DoStep(1);
  EXPECT_TRUE(Shown("yangqizhaoObj"));
  DoStep(2);
  EXPECT_TRUE(Shown("shuyedaiObj"));
  EXPECT_EQ(DialogLine(), "on the drip");
  EXPECT_TRUE(Shown("wound00")) << "the ward stays until she has spoken";
  const int before = TimerValue();
  Run(3.0f);
  // A dialog in the middle of the game does not stop the clock; the ending does.
  EXPECT_EQ(TimerValue(), before - 3) << "the countdown runs on under the dialog";
  FinishDialogs();
  EXPECT_FALSE(Shown("wound00"));
  EXPECT_TRUE(Shown("wound01"));
  EXPECT_TRUE(Shown("shangkouObj"));
  for (const char* hidden : {"shangkou1Obj", "shangkou2Obj", "shangkou3Obj", "penObj", "piObj", "newpiObj", "jiujingObj",
                             "qupiqiObj", "youshabuObj", "yanshuiObj", "kuochuanggongjuObj", "chongxixiaoduObj",
                             "zhenxianObj", "fengzhenObj", "baozha1Obj"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  // One sound for each of the three drops taken so far.
  EXPECT_EQ(EffectCount("cloth"), 3);
}

TEST_F(TreatWoundTest, FadingStepsShowTheirObjectAndTakeItAwayOverTwoSeconds) {
  struct Case {
    int step;
    const char* object;
  };
  OpenGame(13, 2);
  // These three steps share one pattern: the object appears opaque, fades evenly and is hidden at
  // the end. Step 7 also changes the wound to its next state.
  for (const Case& c : {Case{3, "jiujingObj"}, Case{7, "yanshuiObj"}, Case{9, "chongxixiaoduObj"}}) {
    PlayTo(c.step);
    DoStep(c.step);
    EXPECT_TRUE(Shown(c.object)) << c.object;
    // One frame is 1/64 of a second, so of a two-second fade 1/128 or about 0.008 is gone, which
    // fits the tolerance of 0.01.
    EXPECT_NEAR(ImageOf(c.object)->color.a, 1.0f, 0.01f) << "one frame into the fade";
    Run(1.0f);
    EXPECT_NEAR(ImageOf(c.object)->color.a, 0.5f, 0.02f) << c.object << ": linear";
    Run(1.05f);
    // 2.05 seconds have passed since the drop, just beyond the two-second fade.
    EXPECT_FALSE(Shown(c.object)) << c.object;
    if (c.step == 7) {
      EXPECT_FALSE(Shown("shangkouObj"));
      EXPECT_TRUE(Shown("shangkou1Obj"));
    }
  }
}

TEST_F(TreatWoundTest, TheDermatomeFillsItsStripAsTheBladeRunsDownThenTheSkinLiesInTheBasin) {
  OpenGame(13, 2);
  PlayTo(4);
  DoStep(4);
  Node* strip = Object("qupiqiObj");
  // The blade is the strip's first child, so it shows only while the strip is active, and the
  // order of children in the template matters.
  Node* blade = strip->Child(0);
  EXPECT_TRUE(strip->ActiveInHierarchy());
  EXPECT_TRUE(blade->ActiveInHierarchy());
  EXPECT_NEAR(ImageOf("qupiqiObj")->fillAmount, 0, 0.01f) << "one frame into the fill";
  EXPECT_EQ(blade->LocalPosition().x, TreatWoundUI::BladeStartX);
  EXPECT_NEAR(blade->LocalPosition().y, TreatWoundUI::BladeStartY, 1.5f);
  EXPECT_FALSE(Shown("penObj"));
  Run(1.0f);
  EXPECT_NEAR(ImageOf("qupiqiObj")->fillAmount, 0.5f, 0.02f);
  // Blade and fill run on the same time, so halfway through the fill the blade stands midway
  // between its start and end heights.
  EXPECT_NEAR(blade->LocalPosition().y, (TreatWoundUI::BladeStartY + TreatWoundUI::BladeEndY) / 2, 2.0f);
  Run(1.05f);
  EXPECT_FLOAT_EQ(ImageOf("qupiqiObj")->fillAmount, 1);
  // The blade alone is hidden at the end; hiding the strip would take away the skin mark that has
  // to stay.
  EXPECT_FALSE(blade->ActiveSelf());
  EXPECT_TRUE(strip->ActiveSelf()) << "the strip it took stays";
  EXPECT_TRUE(Shown("penObj"));
  EXPECT_TRUE(Shown("piObj"));
  DoStep(5);
  // Steps 5 and 6 follow each other directly; their changes are there right after the drop.
  EXPECT_TRUE(Shown("youshabuObj"));
  DoStep(6);
  EXPECT_FALSE(Shown("piObj"));
  EXPECT_TRUE(Shown("newpiObj"));
}

TEST_F(TreatWoundTest, ShakingToolsWorkTwoSecondsAndGoWhileTheWoundBeneathFadesIn) {
  struct Case {
    int step;
    const char* tool;
    const char* fadingIn;
  };
  OpenGame(13, 2);
  for (const Case& c : {Case{8, "kuochuanggongjuObj", "shangkou2Obj"}, Case{11, "zhenxianObj", "fengzhenObj"}}) {
    PlayTo(c.step);
    DoStep(c.step);
    EXPECT_TRUE(Shown(c.tool));
    EXPECT_TRUE(Shown(c.fadingIn));
    EXPECT_NEAR(ImageOf(c.fadingIn)->color.a, 0.0f, 0.01f) << "from nothing";
    float largest = 0;
    // The rotation swings through zero, so a single reading could miss the shake. The largest of
    // 64 frames, one second, is compared instead.
    for (int frame = 0; frame < 64; ++frame) {
      Frame();
      largest = std::max(largest, std::abs(Object(c.tool)->localRotation));
    }
    EXPECT_GT(largest, 5.0f) << c.tool << " shakes";
    EXPECT_LE(largest, 40.0f);
    EXPECT_NEAR(ImageOf(c.fadingIn)->color.a, 0.5f, 0.02f);
    Run(1.05f);
    EXPECT_FALSE(Shown(c.tool)) << c.tool;
    // The rotation is put back to exactly zero, so the tool does not stay tilted.
    EXPECT_EQ(Object(c.tool)->localRotation, 0.0f);
    EXPECT_EQ(ImageOf(c.fadingIn)->color.a, 1.0f);
  }
  DoStep(12);
  EXPECT_TRUE(Shown("baozha1Obj"));
  // Active itself but not yet visible, because the ward above it is still hidden; Shown would be
  // false here. It appears as soon as the dialog brings the ward back.
  EXPECT_TRUE(Object("baozhaObj")->ActiveSelf()) << "ready on the ward's view";
  EXPECT_EQ(DialogLine(), "bandaged");
  FinishDialogs();
  EXPECT_TRUE(Shown("wound00"));
  EXPECT_FALSE(Shown("wound01"));
  EXPECT_TRUE(Shown("baozhaObj"));
}

TEST_F(TreatWoundTest, TheGraftIsLaidOnAndTheBasinPutAway) {
  OpenGame(13, 2);
  PlayTo(10);
  DoStep(10);
  EXPECT_TRUE(Shown("shangkou3Obj"));
  EXPECT_FALSE(Shown("penObj"));
}

TEST_F(TreatWoundTest, TheOintmentsShakeEndsTheGameAsASuccessThatMovesTheStoryOnAndClosesTheList) {
  OpenGame(13, 1);
  PlayTo(13);
  // Thirteen drops for steps 0 to 12, the piece of skin at step 10 among them, with one sound
  // each.
  EXPECT_EQ(EffectCount("cloth"), 13);
  DoStep(13);
  EXPECT_EQ(EffectCount("cloth"), 14);
  EXPECT_TRUE(Shown("tangshanggaoObj"));
  EXPECT_EQ(Dialog(), nullptr);
  Run(1.9f);
  EXPECT_EQ(Dialog(), nullptr) << "the ointment is still being put on";
  // 1.9 and 0.2 seconds make 2.1, just past the two seconds of the shake, so the ending is pinned
  // to its close.
  Run(0.2f);
  EXPECT_FALSE(Shown("tangshanggaoObj"));
  EXPECT_EQ(DialogLine(), "all better");
  EXPECT_TRUE(game->TimerPaused());
  const std::string stopped = Timer();
  Run(3.0f);
  EXPECT_EQ(Timer(), stopped) << "the countdown stopped with the ending";
  // The success has been told but not read to its end, so the saved story still stands at step 2;
  // closing the dialog moves it on.
  EXPECT_EQ(SavedPair(), (std::pair{13, 2}));
  // FinishDialogs closes the game and may destroy it. The Ref then turns null and can be tested,
  // which the plain pointer game cannot.
  engine::Ref<TreatWoundUI> window(game);
  FinishDialogs();
  EXPECT_TRUE(!window || window->IsClosing());
  EXPECT_TRUE(Open<PlotListUI>().empty());
  // Step 3 is saved; the main screen then gives the chapter's reward and goes on to chapter 14.
  EXPECT_EQ(SavedPair(), (std::pair{13, 3}));
  TakeChapterReward();
  EXPECT_EQ(SavedPair(), (std::pair{14, 0}));
}

TEST_F(TreatWoundTest, ASuccessWithTheStoryElsewhereChangesNoStepAndStillClosesBothWindows) {
  // Success moves the story on from step 2. At step 5 it must leave the position alone but still
  // tell the ending and close the windows.
  OpenGame(13, 5);
  PlayTo(14);
  Run(0.5f);
  EXPECT_EQ(DialogLine(), "all better");
  FinishDialogs();
  EXPECT_EQ(Pair(), (std::pair{13, 5}));
  EXPECT_TRUE(Open<TreatWoundUI>().empty());
  EXPECT_TRUE(Open<PlotListUI>().empty());
}

// Follows the clock to its end: "0" is shown for a whole second before the game is lost. Unlike a
// success, a failure keeps the chapter list open and the story at step 2, so the player can try
// again.
TEST_F(TreatWoundTest, TheCountdownShowsZeroForASecondThenTheGameIsLostAndOnlyTheGameCloses) {
  OpenGame(13, 1);
  DoStep(0);
  // The window opened half a second ago: 120 shown at once, 119 a second after the opening.
  Run(0.5f);
  EXPECT_EQ(Timer(), "119");
  // About 120 seconds since the opening, so the last number shows and the loss is still one second
  // away.
  Run(119.0f);
  EXPECT_EQ(Timer(), "0");
  EXPECT_EQ(Dialog(), nullptr);
  Run(1.0f);
  EXPECT_EQ(DialogLine(), "too late");
  EXPECT_EQ(Timer(), "0");
  Run(5.0f);
  EXPECT_EQ(Open<DialogUI>().size(), 1u) << "lost once";
  FinishDialogs();
  EXPECT_TRUE(Open<TreatWoundUI>().empty());
  ASSERT_EQ(Open<PlotListUI>().size(), 1u);
  EXPECT_EQ(SavedPair(), (std::pair{13, 2}));

  // The new window must start from the beginning: full time, step 0, the first clothing back and
  // no card used.
  OpenAgain();
  EXPECT_EQ(Timer(), "120");
  EXPECT_EQ(game->current, 0);
  EXPECT_TRUE(Shown("changqunObj"));
  EXPECT_EQ(Cards().size(), 14u);
  for (TreatWoundItem* card : Cards()) EXPECT_TRUE(card->node().ActiveSelf());
}

TEST_F(TreatWoundTest, EachTimeVideoStopsTheCountdownWhileItPlaysThenAddsTwoMinutes) {
  OpenGame(13, 2);
  RunUntilTimer(10);
  Tap("addTimeButton");
  Run(3.0f);
  EXPECT_EQ(Timer(), "10") << "standing while the video plays";
  EXPECT_TRUE(game->TimerPaused());
  // 10 seconds left and 120 added make 130, the first value shown after the reward.
  RunUntilTimer(130);
  Run(0.6f);  // the next video loads
  // A second may have passed while the next video loaded, so this is 130 or 129; the checks below
  // count from the value read here.
  const int left = TimerValue();
  EXPECT_GE(left, 129);
  Tap("addTimeButton");
  Run(7.0f);
  EXPECT_EQ(TimerValue(), left + 120) << "a second video adds as much again";
  Run(2.0f);
  EXPECT_EQ(TimerValue(), left + 118) << "counting again";
}

TEST_F(TreatWoundTest, TheTipVideoTellsWhatToDoAtTheCurrentStepAndTheCountdownGoesOn) {
  OpenGame(13, 2);
  Tap("tipButton");
  Run(3.0f);
  EXPECT_TRUE(game->TimerPaused());
  Run(4.0f);
  // The format text wraps the tip of the current step: "hint: {0}" around "tip 0".
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"hint: tip 0"}));
  EXPECT_FALSE(game->TimerPaused());
  const int running = TimerValue();
  Run(2.0f);
  EXPECT_EQ(TimerValue(), running - 2);
  DoStep(0);
  DoStep(1);
  Run(3.0f);
  Tap("tipButton");
  Run(7.0f);
  // Steps 0 and 1 are done, so the tip is for step 2. The last entry is read because the list may
  // still hold an older toast.
  EXPECT_EQ(Toasts().back(), "hint: tip 2");
}

TEST_F(TreatWoundTest, TheTipAskedForDuringTheLastShakeIsTheLastTipAndLeavesTheEndedCountdownStopped) {
  OpenGame(13, 2);
  PlayTo(13);
  DoStep(13);
  // After the drop of step 13 the counter stands at 14 while the shake still runs, which is why
  // the tip is number 14. The success comes while the video plays, so the end of the video must
  // not start the clock again.
  Tap("tipButton");
  Run(7.0f);
  EXPECT_EQ(DialogLine(), "all better");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"hint: tip 14"}));
  EXPECT_TRUE(game->TimerPaused());
  const std::string stopped = Timer();
  // Longer than a full countdown of 120 seconds: a clock that had been restarted would have run
  // out by now and opened a second dialog.
  Run(130.0f);
  EXPECT_EQ(Timer(), stopped);
  EXPECT_EQ(Open<DialogUI>().size(), 1u) << "no failure after the success";
}

// Three ways for a video to bring nothing, for both buttons: playback fails, the video lasts 4
// seconds and its reward comes too soon, or the player closes it.
struct FailedVideoCase {
  const char* name;
  const char* button;
  bool failPlayback;
  float videoSeconds;
  bool closedByThePlayer;
};

class TreatWoundFailedVideoTest : public TreatWoundTest, public ::testing::WithParamInterface<FailedVideoCase> {};

TEST_P(TreatWoundFailedVideoTest, AVideoThatBringsNothingLetsTheCountdownGoOn) {
  // Set before OpenGame, because the advert service starts and loads its video in there.
  services.simulatedVideo.failPlayback = GetParam().failPlayback;
  services.simulatedVideo.videoSeconds = GetParam().videoSeconds;
  ServicesSettings::SetActive(services);
  OpenGame(13, 2);
  Tap(GetParam().button);
  if (GetParam().closedByThePlayer) {
    EXPECT_TRUE(game->TimerPaused());
    Run(1.0f);
    Node* panel = scene->Find(engine::AdvertSdk::PanelName);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Pointer().Tap(panel->Find(engine::AdvertSdk::CloseName)));
  }
  Run(10.0f);
  EXPECT_FALSE(game->TimerPaused());
  // At most 115 means that at least five seconds were counted after the video. A reward of 120
  // seconds would have put the value far above the start, so the two bounds together rule out both
  // a stopped clock and added time.
  EXPECT_LT(TimerValue(), 116) << "counting again";
  EXPECT_GT(TimerValue(), 100) << "no time was added";
  EXPECT_TRUE(Toasts().empty()) << "no tip was given";
}

INSTANTIATE_TEST_SUITE_P(
    Videos, TreatWoundFailedVideoTest,
    ::testing::Values(FailedVideoCase{"TimePlaybackFails", "addTimeButton", true, 6, false},
                      FailedVideoCase{"TimeRewardTooSoon", "addTimeButton", false, 4, false},
                      FailedVideoCase{"TimeVideoClosed", "addTimeButton", false, 6, true},
                      FailedVideoCase{"TipPlaybackFails", "tipButton", true, 6, false},
                      FailedVideoCase{"TipRewardTooSoon", "tipButton", false, 4, false},
                      FailedVideoCase{"TipVideoClosed", "tipButton", false, 6, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What decides is the moment of the last drop and not the end of its animation. Half a second of
// "1" is left while the shake needs two, so a clock that went on would lose a game already won.
TEST_F(TreatWoundTest, TheLastRightDropMadeInTimeWinsThoughTheClockWouldRunOutDuringItsShake) {
  OpenGame(13, 1);
  PlayTo(13);
  RunUntilTimer(1);
  Run(0.5f);
  DoStep(13);  // the ointment goes on with half a second of "1" left; its shake takes two
  EXPECT_TRUE(game->TimerPaused()) << "the clock stops as the last tool lands";
  // A video asked for and closed unrewarded during the shake does not start the clock again.
  Tap("addTimeButton");
  Run(1.0f);
  Node* panel = scene->Find(engine::AdvertSdk::PanelName);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Pointer().Tap(panel->Find(engine::AdvertSdk::CloseName)));
  // With the second before it this makes 2.5 seconds since the video was asked for, enough for the
  // shake to finish.
  Run(1.5f);
  EXPECT_EQ(Timer(), "1");
  EXPECT_EQ(DialogLine(), "all better");
  Run(5.0f);
  // Five more seconds would be plenty for the remaining "1" and "0" to pass if the clock were
  // still running.
  EXPECT_EQ(Open<DialogUI>().size(), 1u) << "no failure after the success";
  FinishDialogs();
  EXPECT_EQ(SavedPair(), (std::pair{13, 3}));
}

// The line about what is needed changes at the drop, so each round first checks the text of its
// step, then does the step and tries a tool of another one.
TEST_F(TreatWoundTest, TheSceneSaysWhatTheWoundNeedsAtEveryStep) {
  OpenGame(13, 2);
  ASSERT_NE(game->needText, nullptr);
  EXPECT_TRUE(game->needText->GetNode()->ActiveInHierarchy());
  for (int step = 0; step < TreatWoundUI::LastStep; ++step) {
    EXPECT_EQ(game->needText->text, "need " + std::to_string(step));
    DoStep(step);
    if (game->current == 3 || game->current == 13) FinishDialogs();
    // A wrong tool changes nothing of it.
    for (TreatWoundItem* card : Cards())
      if (card->node().ActiveSelf() && card->Tool().index != game->current && card->Tool().target) {
        DropCard(card, PlaceOf(card));
        break;
      }
    EXPECT_EQ(game->current, step + 1);
    Run(TreatWoundUI::StepSeconds + 0.1f);
  }
  EXPECT_EQ(game->needText->text, "need 14");
  EXPECT_TRUE(game->needText->GetNode()->ActiveInHierarchy()) << "also on the close-up and back on the ward";
}

TEST_F(TreatWoundTest, TheCloseButtonLeavesTheGameUntoldAndTheChapterListStartsItAfresh) {
  OpenGame(13, 1);
  // Remembered to show that leaving early neither pays nor costs money.
  const double money = DataController::playerInfo.money;
  PlayTo(4);
  Tap("closeButton");
  EXPECT_TRUE(game->IsClosing());
  // The clock stops as soon as the window begins to close, so it cannot run out and tell a failure
  // during the closing animation.
  EXPECT_TRUE(game->TimerPaused());
  Run(130.0f);  // long past the countdown's end
  EXPECT_TRUE(Open<TreatWoundUI>().empty());
  EXPECT_TRUE(Open<DialogUI>().empty()) << "no ending is told";
  ASSERT_EQ(Open<PlotListUI>().size(), 1u) << "the chapter list stays open";
  EXPECT_EQ(SavedPair(), (std::pair{13, 2})) << "only the opening's step";
  EXPECT_EQ(DataController::playerInfo.money, money);

  OpenAgain();
  EXPECT_EQ(Timer(), "120");
  EXPECT_EQ(game->current, 0);
  EXPECT_TRUE(Shown("wound00"));
  EXPECT_TRUE(Shown("changqunObj"));
}

TEST_F(TreatWoundTest, ATimeVideoRewardedAfterTheSuccessAddsNothingAndNothingEndsTheGameAgain) {
  OpenGame(13, 2);
  PlayTo(13);
  DoStep(13);
  // Asked for during the last shake: the success comes first and the reward second. Added time
  // would change the stopped number, and a restarted clock would end the game a second time.
  Tap("addTimeButton");
  Run(8.0f);  // the success came during the video; its reward arrives after it
  EXPECT_EQ(DialogLine(), "all better");
  EXPECT_TRUE(game->TimerPaused());
  const std::string stopped = Timer();
  Run(130.0f);
  EXPECT_EQ(Timer(), stopped);
  EXPECT_EQ(Open<DialogUI>().size(), 1u);
  FinishDialogs();
  // The success moved the story by one step, from 2 to 3; the late reward did not move it again.
  EXPECT_EQ(Pair(), (std::pair{13, 3}));
}

TEST_F(TreatWoundTest, NoDropCountsOnceTheGameHasEnded) {
  OpenGame(13, 2);
  PlayTo(2);
  RunUntilTimer(0);
  // "0" stands for one second before the game counts as lost.
  Run(1.0f);
  ASSERT_EQ(DialogLine(), "too late");
  const int sounds = EffectCount("cloth");
  // Called directly because the dialog lies over the window and a drag would not reach the shelf.
  // The method itself must refuse: no step, no sound, and the object of step 2 stays hidden.
  game->NextTreatStep();
  EXPECT_EQ(game->current, 2);
  EXPECT_EQ(EffectCount("cloth"), sounds);
  EXPECT_FALSE(Shown("shuyedaiObj"));
}

}  // namespace
}  // namespace storytest
