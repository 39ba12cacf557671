// The riddle (keypad entry, one confirm, the tip video) and the puzzle (pieces dropped on
// places, won when each lies on its own).
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "UI/Popup/minigame/MinigamePuzzleUI.h"
#include "UI/Popup/minigame/MinigameResultUI.h"
#include "UI/Popup/minigame/MinigameRiddeUI.h"
#include "UI/PuzzleItem.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Text.h"

namespace servicestest {
namespace {

using engine::Node;

// Minigame windows are opened through a WindowOpener on the popup root and played with pointer
// input. The outcome is read from the result window, which is looked up again on each call, so no
// pointer to it outlives a round.
class MinigameWindowTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    // The riddle's solution is "739" in these tests, and "tip {0}" turns it into the toast "tip
    // 739". Loaded before StartGame, so the game runs with these texts from its first frame.
    Texts::LoadFiles({{"test.json", kTestTexts}, {"quiz.json", R"({"quiz.tip": "tip {0}", "riddle.code": "739"})"}});
    UseStandInStartWindow();
    StartGame();
    Run(1.0f);
  }
  Node* OpenWindow(const char* path) {
    // The opener is a component and needs a node to live on; every call adds one more "opener"
    // child, which stays there.
    Node* holder = PopupRoot()->CreateChild("opener");
    auto* opener = holder->AddComponent<engine::WindowOpener>();
    opener->templatePath = path;
    Node* window = opener->OpenWindow();
    Frame();
    return window;
  }
  // Null until a game has ended, which tests use to show that nothing was decided yet.
  MinigameResultUI* Result() const {
    for (Node* child : PopupRoot()->Children())
      if (auto* result = child->GetComponent<MinigameResultUI>()) return result;
    return nullptr;
  }
  // False both for a lost game and when there is no result at all, so a test for losing must also
  // check that Result() is not null.
  bool Won() const { return Result() && Result()->winEffectObj->ActiveSelf(); }
};

// Plays the riddle through its keypad nodes. The riddle pointer belongs to the window opened last
// and must be set again when a test opens another.
class RiddleTest : public MinigameWindowTest {
 protected:
  void SetUp() override {
    MinigameWindowTest::SetUp();
    Node* window = OpenWindow("windows/MinigameRiddeUI");
    ASSERT_NE(window, nullptr) << Errors();
    riddle = window->GetComponent<MinigameRiddeUI>();
  }
  // The character '7' taps the node "key7", and an empty string taps nothing. A failed ASSERT
  // leaves this helper but not the test that called it.
  void Type(const std::string& keys) {
    for (char key : keys) ASSERT_TRUE(Pointer().Tap(riddle->node().FindDescendant(std::string("key") + key))) << key;
    Frame();
  }
  void Press(const char* button) {
    ASSERT_TRUE(Pointer().Tap(riddle->node().FindDescendant(button))) << button;
    Frame();
  }
  // Blank slots read as "_", so an entry of "7" in three slots gives "7__".
  std::string Slots() const {
    std::string shown;
    for (engine::Text* slot : riddle->inputText) shown += slot->text == Texts::Get("text.blank") ? "_" : slot->text;
    return shown;
  }
  MinigameRiddeUI* riddle = nullptr;
};

TEST_F(RiddleTest, ConfirmingTheCodeWinsAndAnythingElseLoses) {
  struct Case {
    const char* keys;
    bool win;
  };
  // After the right code come one that is too short, an empty one, one with a wrong last digit and
  // the right digits in reverse order.
  const Case cases[] = {{"739", true}, {"73", false}, {"", false}, {"738", false}, {"937", false}};
  for (const Case& c : cases) {
    // One attempt per window: each case leaves the last result (closing both) and opens anew.
    if (MinigameResultUI* last = Result()) last->Leave();
    Run(1);
    // Replaces the pointer from the previous round, whose window is closed by Leave. In the first
    // round there is no result to leave, so the window from SetUp is still there and this is a
    // second one.
    riddle = OpenWindow("windows/MinigameRiddeUI")->GetComponent<MinigameRiddeUI>();
    Type(c.keys);
    const int clicks = EffectCount("click");
    Press("confirmButton");
    EXPECT_EQ(EffectCount("click"), clicks + 2) << "the confirm key's click, then the result window's";
    ASSERT_NE(Result(), nullptr) << c.keys;
    EXPECT_EQ(Won(), c.win) << c.keys;
  }
}

// The fourth key is dropped rather than pushing out the first, so "7394" stays "739" and still
// wins.
TEST_F(RiddleTest, TheEntryHoldsNoMoreThanItsSlotsSoTheCodeAndMoreIsNotTyped) {
  Type("7394");
  EXPECT_EQ(riddle->entry, "739");
  EXPECT_EQ(Slots(), "739");
  Press("confirmButton");
  EXPECT_TRUE(Won());
}

TEST_F(RiddleTest, DeleteTakesTheLastCharacterAndDoesNothingOnAnEmptyEntry) {
  Type("73");
  Press("deleteButton");
  EXPECT_EQ(riddle->entry, "7");
  EXPECT_EQ(Slots(), "7__");
  Press("deleteButton");
  EXPECT_EQ(riddle->entry, "");
  // The entry is already empty here, so this press must leave it as it is.
  Press("deleteButton");
  EXPECT_EQ(riddle->entry, "");
  EXPECT_EQ(Slots(), "___");
}

TEST_F(RiddleTest, TheHintAndTheCofferShowTheirViewsAndTheTipVideoShowsTheCode) {
  const int messages = EffectCount("message");
  Press("hintButton");
  EXPECT_TRUE(riddle->tipObj->ActiveSelf());
  EXPECT_EQ(EffectCount("message"), messages + 1);
  riddle->tipObj->SetActive(false);
  Press("cofferButton");
  EXPECT_TRUE(riddle->cofferObj->ActiveSelf());
  riddle->cofferObj->SetActive(false);
  Press("tipButton");
  // Waits for loading and playing the simulated video, with one second to spare for the reward to
  // arrive.
  Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f);
  Node* toast = PopupRoot()->Find("Toast");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->GetComponentInChildren<engine::Text>()->text, "tip 739");
}

// Sorts the pieces by their own index, so pieces[i] is the one whose right place is i.
class PuzzleTest : public MinigameWindowTest {
 protected:
  void SetUp() override {
    MinigameWindowTest::SetUp();
    Node* window = OpenWindow("windows/MinigamePuzzleUI");
    ASSERT_NE(window, nullptr) << Errors();
    puzzle = window->GetComponent<MinigamePuzzleUI>();
    // The index is used directly as an array slot and so must lie between 0 and 4. A slot that no
    // piece claims stays null.
    for (PuzzleItem* piece : window->GetComponentsInChildren<PuzzleItem>()) pieces[static_cast<size_t>(piece->index)] = piece;
  }
  // The pieces start in one pile; the tests lay them out in rows so that each press takes the
  // piece it means (a player takes whichever lies on top).
  void SpreadOut() {
    for (size_t i = 0; i < pieces.size(); ++i) {
      // Piece 0 lies at y -120 and piece 4 at -600.
      pieces[i]->node().SetLocalPosition({0, -120.0f * static_cast<float>(i + 1)});
      pieces[i]->node().localRotation = 0;
      // Home moves along with the piece, because a piece that misses returns there and would
      // otherwise go back to the pile.
      pieces[i]->homePosition = pieces[i]->node().LocalPosition();
    }
  }
  // Drags the piece of place `index` onto place `onto` and lets go.
  void Drop(int index, int onto) {
    PuzzleItem* piece = pieces[static_cast<size_t>(index)];
    Node* place = piece->targets[static_cast<size_t>(onto)];
    // Both points are read before the press, since the piece moves during the drag. Press, move
    // and release each get a frame of their own, so the game sees them as separate steps.
    const engine::Vec2 from = piece->node().WorldPosition();
    const engine::Vec2 to = place->WorldPosition();
    Pointer().Press(engine::MousePointerId, from);
    Frame();
    Pointer().Move(engine::MousePointerId, to);
    Frame();
    Pointer().Release(engine::MousePointerId, to);
    Frame();
  }
  MinigamePuzzleUI* puzzle = nullptr;
  std::array<PuzzleItem*, 5> pieces{};
};

TEST_F(PuzzleTest, PiecesStartTiltedAlongTheirRowAndSnapUprightOntoAPlace) {
  for (PuzzleItem* piece : pieces) {
    ASSERT_NE(piece, nullptr);
    // The start position and tilt are checked against limits and not against exact values.
    EXPECT_LE(std::abs(piece->node().LocalPosition().x), PuzzleItem::SpreadX);
    EXPECT_FLOAT_EQ(piece->node().LocalPosition().y, 0);
    EXPECT_LE(std::abs(piece->node().localRotation), PuzzleItem::MaxTiltDegrees);
  }
  const int sounds = EffectCount("cloth");
  Drop(2, 2);
  EXPECT_TRUE(pieces[2]->placed);
  EXPECT_FLOAT_EQ(pieces[2]->node().localRotation, 0);
  EXPECT_EQ(pieces[2]->node().LocalPosition(), pieces[2]->targets[2]->LocalPosition());
  EXPECT_FALSE(pieces[2]->targets[2]->ActiveSelf()) << "the place takes no second piece";
  EXPECT_EQ(EffectCount("cloth"), sounds + 1);
  EXPECT_EQ(pieces[2]->node().SiblingIndex(), 0) << "drawn behind the loose pieces";
}

TEST_F(PuzzleTest, APieceDroppedOnAFilledPlaceOrNowhereGoesHomeKeepingItsTilt) {
  SpreadOut();
  Drop(0, 0);
  // SpreadOut has set the tilt to 0, so a visible one is given here; otherwise a piece
  // straightened on its way home would go unnoticed.
  pieces[1]->node().localRotation = 12;
  const engine::Vec2 home = pieces[1]->homePosition;
  const float tilt = pieces[1]->node().localRotation;
  Drop(1, 0);  // the first place is filled (hidden)
  EXPECT_FALSE(pieces[1]->placed);
  EXPECT_EQ(pieces[1]->node().LocalPosition(), home);
  EXPECT_FLOAT_EQ(pieces[1]->node().localRotation, tilt);
  // The one entry is from piece 0; a drop that fails adds none.
  EXPECT_EQ(puzzle->results.size(), 1u);
}

TEST_F(PuzzleTest, FivePiecesOnTheirOwnPlacesWin) {
  SpreadOut();
  for (int i = 0; i < 5; ++i) {
    // Checked before every drop, so a result that came after four pieces or fewer would fail here.
    EXPECT_EQ(Result(), nullptr);
    Drop(i, i);
  }
  EXPECT_EQ(puzzle->results, std::vector<bool>(5, true));
  EXPECT_TRUE(Won());
}

TEST_F(PuzzleTest, OnePieceOnAnotherPlaceLosesOnceAllFiveLie) {
  SpreadOut();
  // Pieces 0 and 1 swap places, which fills every place although two of them hold the wrong piece.
  Drop(0, 1);
  Drop(1, 0);
  Drop(2, 2);
  Drop(3, 3);
  EXPECT_EQ(Result(), nullptr) << "a wrong drop is not signalled";
  Drop(4, 4);
  ASSERT_NE(Result(), nullptr);
  EXPECT_FALSE(Won());
}

TEST_F(PuzzleTest, APlacedPieceCannotBeDraggedAgain) {
  SpreadOut();
  Drop(3, 3);
  const engine::Vec2 placedAt = pieces[3]->node().LocalPosition();
  Pointer().Press(engine::MousePointerId, pieces[3]->node().WorldPosition());
  Frame();
  Pointer().Move(engine::MousePointerId, pieces[3]->node().WorldPosition() + engine::Vec2{100, -200});
  Frame();
  Pointer().Release(engine::MousePointerId, pieces[3]->node().WorldPosition() + engine::Vec2{100, -200});
  Frame();
  EXPECT_EQ(pieces[3]->node().LocalPosition(), placedAt);
  // A second entry would count the same piece twice towards the five that end the game.
  EXPECT_EQ(puzzle->results.size(), 1u);
}

}  // namespace
}  // namespace servicestest
