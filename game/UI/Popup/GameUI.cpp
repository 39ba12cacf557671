/*
 * Shows the saved player state on the main screen and runs the story from it. OnEnable and
 * level-ups lead to RefreshScreen, which hides what the chapter has not reached, redraws counters
 * and look, and hands UpdatePlot to the offline earnings as the thing to run next. UpdatePlot
 * repeats RunStoryStep, a table keyed by the pair currentPlot and currentPlotStep. A step that
 * needs a dialog or reward opens it through the shared StoryWindowGuard and returns; the window's
 * continuation, wrapped by AtPair, then changes the pair and often runs the table again.
 */
#include "UI/Popup/GameUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Controllers/WindowQueue.h"
#include "Data/GameConstants.h"
#include "Data/GameSettings.h"
#include "Data/StoryIds.h"
#include "Data/Texts.h"
#include "Model/RoomChain.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/platform/FloatingNumber.h"
#include "engine/platform/SkillProgressPanel.h"
#include "engine/ui/HighlightMarker.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gc = GameConstants;

namespace {

const bool registered = RegisterPopup<GameUI>("GameUI", [](GameUI& ui, engine::FieldBinder& f) {
  f.NodeRefs("btnsObj", ui.btnsObj);
  f.NodeRef("bottomObj", ui.bottomObj);
  f.NodeRef("profileObj", ui.profileObj);
  f.NodeRefs("rubbishsObj", ui.rubbishsObj);
  f.NodeRef("broomObj", ui.broomObj);
  f.NodeRef("broomFingerObj", ui.broomFingerObj);
  f.NodeRef("upgradeObj", ui.upgradeObj);
  f.NodeRef("clickTip", ui.clickTip);
  f.TemplatePath("clickNumber", ui.clickNumber);
  f.NodeRef("rectParent", ui.rectParent);
  f.ComponentRef("exp", ui.exp);
  f.ComponentRef("expProgressImage", ui.expProgressImage);
  f.ComponentRef("level", ui.level);
  f.ComponentRef("money", ui.money);
  f.ComponentRef("girl", ui.girl);
  f.ComponentRef("scene_window", ui.scene_window);
  f.ComponentRef("scene_bed", ui.scene_bed);
  f.ComponentRef("scene_cupboard", ui.scene_cupboard);
  f.ComponentRef("scene_floor", ui.scene_floor);
  f.NodeRef("clothTip", ui.clothTip);
});

// Text roles of the screen.
constexpr const char* kExpRole = "gameui.exp";
constexpr const char* kLevelRole = "gameui.level";
constexpr const char* kMoneyRole = "gameui.money";
constexpr const char* kExpTapRole = "gameui.expTap";

constexpr float kExpPulseScale = 1.4f;
constexpr float kExpPulseSeconds = 0.1f;

// Experience written as a whole number (what has been earned so far, rounded down).
std::string WholeNumber(float value) {
  // Converting NaN, an infinity or a number beyond long long is undefined, so these are dealt with
  // before the cast: non-finite input gives "0", and 9.0e18 lies just inside the 64-bit limit of
  // about 9.22e18. An ordinary 12.9 gives "12".
  if (!std::isfinite(value)) return "0";
  const double clamped = std::clamp(static_cast<double>(value), -9.0e18, 9.0e18);
  return std::to_string(static_cast<long long>(std::floor(clamped)));
}

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

GameController* Controller() {
  GameController* controller = GameController::Instance();
  if (!controller) engine::Log::Error("main screen: no game controller in the scene");
  return controller;
}

// The four flags a chapter waits for. A chapter without a gate gives nullptr, which GateOpen
// reports as closed, not open.
const std::array<std::string_view, 4>* GateSet(int chapter) {
  switch (chapter) {
    case 7: return &StoryIds::kGateChapter7;
    case 10: return &StoryIds::kGateChapter10;
    case 17: return &StoryIds::kGateChapter17;
    default: return nullptr;
  }
}

}  // namespace

GameUI::GameUI() {
  DefineMethod("OnMissionClick", [this] { OnMissionClick(); });
}

// --- Life cycle ---

void GameUI::Awake() {
  // Experience and money changes redraw just the counters, outfit and room changes just the
  // pictures and upgrade marks. Only a level-up goes on to the story, because a chapter can be
  // waiting for that level.
  listeners_.Add(DataController::ExpTap.Subscribe([this] { OnExpTapFeedback(); }));
  listeners_.Add(DataController::ExpChanged.Subscribe([this] { RefreshCounters(); }));
  listeners_.Add(DataController::MoneyChanged.Subscribe([this] { RefreshCounters(); }));
  listeners_.Add(DataController::ClothChanged.Subscribe([this] { RefreshLook(); }));
  listeners_.Add(DataController::SceneChanged.Subscribe([this] { RefreshLook(); }));
  listeners_.Add(DataController::LevelUp.Subscribe([this] { OnLevelUp(); }));

  // Each part's button of the upgrade panel opens the room-upgrade window for its part.
  if (upgradeObj) {
    for (engine::Node* child : upgradeObj->Children()) {
      auto* button = child->GetComponent<engine::Button>();
      if (!button) continue;
      // The index of the matching name is cast to SceneType, so UpgradePartNames must keep the
      // enum's order: "cupboard" at index 2 becomes the part with value 2. A child with no
      // matching name counts as Window. The handler captures the part by value, as this variable
      // ends with the loop pass.
      SceneType part = SceneType::Window;
      for (size_t i = 0; i < UpgradePartNames.size(); ++i)
        if (child->name == UpgradePartNames[i]) part = static_cast<SceneType>(i);
      buttonListeners_.Add(button->onClick.Subscribe([this, part] { ShowSceneUpgrade(part); }));
    }
  }
  if (broomFingerObj) {
    // Taken before the hint animation has moved the finger, so that StartBroomPhase can put it
    // back to the same place each time.
    fingerStart_ = broomFingerObj->LocalPosition();
    fingerStartKnown_ = true;
  }
}

void GameUI::OnEnable() {
  // Hiding the screen (while the money-making screen is up) stops its routines; the idle hint
  // keeps counting from where it was when the screen comes back.
  if (!IsRoutineRunning(idleRoutine_)) idleRoutine_ = StartRoutine(IdleHintRoutine());
  RefreshScreen();
}

void GameUI::OnDestroy() {
  Popup::OnDestroy();
  // The handlers hold a plain this pointer, so the subscriptions have to go before the object
  // does.
  listeners_.Clear();
  buttonListeners_.Clear();
}

void GameUI::OnLevelUp() {
  // An automatic tap can raise the level during a race or a minigame; the story's next window
  // (a chapter's first dialog) would open over the game. The screen runs its story once the game
  // is over instead.
  WindowQueue* queue = WindowQueue::Instance();
  if (!queue) {
    RefreshScreen();
    return;
  }
  // The queue may run this long after the call, when the screen could be gone; the Ref is asked
  // again at that moment.
  engine::Ref<GameUI> self(this);
  queue->AfterTimedGames("main screen level-up", [self] {
    if (GameUI* ui = self.Get()) ui->RefreshScreen();
  });
}

// --- Button handlers ---

void GameUI::OnMissionClick() {
  if (GameController* controller = Controller()) controller->ShowMissionTip();
}

void GameUI::ShowSceneUpgrade(SceneType type) {
  if (GameController* controller = Controller()) controller->ShowSceneUpgrade(type);
}

// --- Refresh ---

void GameUI::RefreshScreen() {
  const int chapter = DataController::playerInfo.currentPlot;
  const int step = DataController::playerInfo.currentPlotStep;
  SetShown(broomObj, false);
  SetShown(clickTip, false);
  for (engine::Node* piece : rubbishsObj) SetShown(piece, chapter == 0 || chapter == 1);
  // These two lines only hide; a part that is not hidden here keeps the state it had. The story
  // table does the showing: at (2, 1) the bottom bar is switched off here and on again by
  // RunStoryStep, and the upgrade panel appears when the dialog of (7, 0) ends.
  if (chapter < 2 || (chapter == 2 && step < 2)) SetShown(bottomObj, false);
  if (chapter < 7 || (chapter == 7 && step == 0)) SetShown(upgradeObj, false);
  if (chapter <= 2) {
    // All buttons go off first and the money button comes back after, so the order matters.
    // FinishChapterTwo shows the whole set again.
    for (engine::Node* button : btnsObj) SetShown(button, false);
    SetShown(profileObj, false);
    if (chapter == 2 && step >= 1) SetShown(FindButton(MoneyScreenButtonName), true);
  }
  RefreshCounters();
  RefreshLook();

  engine::Ref<GameUI> self(this);
  // Handed over as a callback, so the story runs when the offline earnings call it; with no
  // controller it runs at once.
  auto runStory = [self] {
    if (GameUI* ui = self.Get()) ui->UpdatePlot();
  };
  if (GameController* controller = GameController::Instance())
    controller->ShowOfflineEarnings(runStory);
  else
    runStory();
}

void GameUI::RefreshCounters() {
  const ExpData& curve = GameSettings::Active().expdata;
  const int playerLevel = DataController::PlayerLevel();
  // The need grows by a fixed amount per level, starting from the base at level 1. With a base of
  // 100 and 50 added per level, level 3 needs 100 + 50 * 2 = 200, and a remainder of 80 fills 0.4
  // of the bar.
  const float need = curve.LevelExpBase + curve.LevelExpAdd * static_cast<float>(playerLevel - 1);
  const float remainder = DataController::levelExpRemainder;
  if (exp) exp->text = Texts::Format(kExpRole, WholeNumber(remainder), WholeNumber(need));
  if (expProgressImage) {
    float fill = need > 0 ? remainder / need : 0.0f;
    // Written as a negated test so that NaN also ends up as an empty bar; a plain fill <= 0 would
    // be false for NaN and let it through to the image.
    if (!(fill > 0)) fill = 0;
    expProgressImage->fillAmount = std::min(fill, 1.0f);
  }
  if (level) level->text = Texts::Format(kLevelRole, playerLevel);
  if (money) money->text = Texts::Format(kMoneyRole, DataController::FormatMoney(DataController::playerInfo.money));
}

std::string GameUI::CurrentCloth() {
  const std::string id = DataController::Load(std::string(gc::kCurrentClothKey), std::string());
  // No saved outfit is the normal state of a new player, so the default is returned without a
  // warning.
  if (id.empty()) return std::string(StoryIds::kDefaultCloth);
  for (const ClothData& cloth : GameSettings::Active().clothData)
    if (cloth.id == id) return id;
  // An outfit the table no longer has would show no picture at all: she wears the starting one.
  // Every wardrobe row asks, so the stray id is told once.
  static std::string told;
  // Only the last stray id is remembered, for as long as the program runs; a different one is
  // reported again.
  if (told == id) return std::string(StoryIds::kDefaultCloth);
  told = id;
  engine::Log::Warning("wardrobe: saved outfit '" + engine::BoundedJson::Shorten(id) + "' under " +
                       std::string(gc::kCurrentClothKey) + " is not an outfit of the table; the starting outfit counts");
  return std::string(StoryIds::kDefaultCloth);
}

// The first table row of the part wins, so row order in sceneData decides the default. Only when
// the part has no row does the built-in list answer, indexed by the enum value, so type must be
// one of the four parts.
std::string GameUI::DefaultRoomItem(SceneType type) {
  for (const SceneData& row : GameSettings::Active().sceneData)
    if (row.type == type) return row.id;
  return std::string(StoryIds::kDefaultRoomItems[static_cast<size_t>(type)]);
}

std::string GameUI::CurrentRoomItem(SceneType type) {
  const RoomChain chain(type);
  const SceneData* current = chain.Current();
  return current ? current->id : DefaultRoomItem(type);
}

void GameUI::RefreshLook() {
  if (girl) girl->sprite = ClothSpritePrefix + CurrentCloth();
  std::array<std::string, 4> sprites;
  for (size_t i = 0; i < sprites.size(); ++i)
    sprites[i] = SceneSpritePrefix + CurrentRoomItem(static_cast<SceneType>(i));
  // Index i has to mean the same part here, in sprites and in SceneType; with two entries swapped,
  // the bed would get the cupboard's picture.
  engine::Image* parts[4] = {scene_window, scene_bed, scene_cupboard, scene_floor};
  for (size_t i = 0; i < sprites.size(); ++i)
    if (parts[i]) parts[i]->sprite = sprites[i];
  RefreshUpgradeMarks();
}

void GameUI::RefreshUpgradeMarks() {
  if (!upgradeObj) return;
  const std::string marked = UpgradeMarkedSprite;
  const std::string plain = UpgradePlainSprite;
  for (engine::Node* child : upgradeObj->Children()) {
    auto* image = child->GetComponent<engine::Image>();
    if (!image) continue;
    SceneType part = SceneType::Window;
    for (size_t i = 0; i < UpgradePartNames.size(); ++i)
      if (child->name == UpgradePartNames[i]) part = static_cast<SceneType>(i);
    const SceneData* next = RoomChain(part).Next();
    // A null next means the chain has nothing further to buy, and the mark is plain. A price equal
    // to the money counts as affordable.
    const bool affordable = next && next->price <= DataController::playerInfo.money;
    image->sprite = affordable ? marked : plain;
  }
}

// --- Tap feedback and hints ---

void GameUI::OnExpTapFeedback() {
  if (DataController::CanExpTap()) ShowExpTapEffect();
}

void GameUI::ShowExpTapEffect() {
  // The number shown is the gain per tap times the double-experience level: 3 per tap at level 2
  // shows 6, next to the cost of the tap.
  const float gained = DataController::ExpPerTap() * static_cast<float>(DataController::playerInfo.doubleExpLevel);
  const std::string text = Texts::Format(kExpTapRole, gained, DataController::FormatMoney(DataController::ExpTapCost()));
  if (rectParent && !clickNumber.empty()) {
    engine::Vec2 pointer;
    if (engine::Scene* scene = GetScene()) pointer = scene->Service<engine::PointerRouter>().PrimaryPosition();
    engine::Vec2 local;
    // If the pointer cannot be turned into a local position, the number rises from the parent's
    // origin instead of not being shown.
    if (!engine::PointerRouter::ScreenToLocal(rectParent, pointer, local)) local = {0, 0};
    engine::FloatingNumber::Spawn(engine::TemplateLibrary::Default(), clickNumber, rectParent, local, text);
  }
  if (exp) {
    engine::Node& label = exp->node();
    // Quick taps arrive while the last pulse is still running. Stopping it and resetting the scale
    // makes each pulse start from height 1; otherwise the new one would start from a
    // half-stretched label. Two yoyo loops of 0.1 s go up to 1.4 and back in 0.2 s.
    engine::KillTweensOf(&label);
    label.localScale = {1, 1};
    engine::DOScaleY(label, kExpPulseScale, kExpPulseSeconds).SetEase(engine::Ease::OutQuad).SetLoops(2, engine::LoopType::Yoyo);
  }
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::exp);
  // A tap with feedback counts as activity: the idle count starts over and a hint already on
  // screen goes away.
  idleSeconds = 0;
  if (clickTip && clickTip->ActiveSelf()) clickTip->SetActive(false);
}

// Wakes once a second for as long as the screen runs its routines. From chapter 6 on, the eleventh
// second without a tap shows the hint and sets the count back to 0; in earlier chapters the count
// stands still. The hint is not timed out here: it stays until ShowExpTapEffect or RefreshScreen
// hides it.
engine::Routine GameUI::IdleHintRoutine() {
  while (true) {
    co_await engine::Seconds{1.0f};
    if (DataController::playerInfo.currentPlot < IdleHintFromChapter) continue;
    idleSeconds += 1;
    if (idleSeconds >= IdleHintSeconds) {
      idleSeconds = 0;
      if (clickTip && !clickTip->ActiveSelf()) clickTip->SetActive(true);
    }
  }
}

void GameUI::HideBroomHint() {
  if (!broomFingerObj || !broomFingerObj->ActiveSelf()) return;
  // The finger's animation loops without end, so it has to be stopped explicitly; hiding the node
  // is a separate step.
  engine::KillTweensOf(broomFingerObj);
  broomFingerObj->SetActive(false);
}

// A claim is not given back piece by piece; the list is emptied as a whole when StartBroomPhase
// runs. Null is refused first, because an entry whose node is gone also reads as null and would
// match it.
bool GameUI::ClaimRubbish(engine::Node* piece) {
  if (!piece || IsRubbishClaimed(piece)) return false;
  claimedRubbish_.emplace_back(piece);
  return true;
}

bool GameUI::IsRubbishClaimed(const engine::Node* piece) const {
  for (const auto& claimed : claimedRubbish_)
    if (claimed.Get() == piece) return true;
  return false;
}

void GameUI::OnRubbishCleaned() {
  SetShown(broomFingerObj, false);
  rubbishCount -= 1;
  // Tested against exactly zero so that the chapter ends once: of five pieces, the first four
  // leave 4, 3, 2 and 1 and return here, the fifth goes on, and a further call would give -1 and
  // return as well.
  if (rubbishCount != 0) return;
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::reward);
  // The new pair is set and saved before UpdatePlot, which may open the first dialog of chapter 2
  // straight away.
  SetPair(2, 0);
  DataController::SaveAll();
  UpdatePlot();
}

engine::Node* GameUI::FindButton(const char* name) const {
  for (engine::Node* button : btnsObj)
    if (button && button->name == name) return button;
  return nullptr;
}

// --- Story driver ---

void GameUI::UpdatePlot() {
  // Immediate moves chain a few chapters at most ((5, 5) -> (6, 0), (6, 2) -> (7, 0)); the bound
  // only keeps a broken table from spinning for ever.
  for (int run = 0; run < 8; ++run)
    if (!RunStoryStep()) return;
  engine::Log::Error("story: the main screen's driver kept moving without stopping; stopped");
}

bool GameUI::RunStoryStep() {
  PlayerInfo& player = DataController::playerInfo;
  const auto& chapters = GameSettings::Active().plotData;
  if (player.currentPlot < 0 || player.currentPlot >= static_cast<int>(chapters.size())) {
    engine::Log::Error("story: chapter " + std::to_string(player.currentPlot) + " is not in the chapter table (" +
                       std::to_string(chapters.size()) + " chapters); the story stays where it is");
    return false;
  }
  const PlotData& row = chapters[static_cast<size_t>(player.currentPlot)];
  // Holds at any step of the chapter, not just its first. Nothing is lost by waiting: a level-up
  // comes back here through RefreshScreen.
  if (DataController::PlayerLevel() < row.unlockLevel) return false;
  if (player.currentPlot > 20) return false;
  // The window a previous run opened is still waiting for the player: its continuation moves
  // the story on, a second one would move it twice.
  if (StoryWindowGuard::Shared().Busy()) return false;

  // Copies, not references: the continuations below must remember the pair that opened their
  // window, while player goes on changing.
  const int chapter = player.currentPlot;
  const int step = player.currentPlotStep;
  // The three kinds of continuation the table uses.
  auto nextStepAndRun = [this, chapter, step](bool save, bool tip) {
    return AtPair(chapter, step, [this, chapter, step, save, tip] {
      // The pair moves first, so that the tip, the save and the next run all work on the new step.
      // From (4, 0) the story goes to (4, 1), is saved, and the next run points at the money
      // button.
      SetPair(chapter, step + 1);
      if (tip) ShowMissionTip();
      if (save) DataController::SaveAll();
      UpdatePlot();
    });
  };
  // Unlike the one above, this continuation does not run the table again; the new chapter begins
  // with the next UpdatePlot, for example when the screen is enabled again.
  auto nextChapter = [this, chapter, step] {
    return AtPair(chapter, step, [this, chapter] {
      SetPair(chapter + 1, 0);
      ShowMissionTip();
      DataController::SaveAll();
    });
  };

  // A step with no branch here simply waits until something else changes the pair.
  switch (chapter) {
    case 0:
      if (step == 0)
        PlayChapterDialog(0, AtPair(0, 0, [this] {
                            SetPair(1, 0);
                            ShowMissionTip();
                            DataController::SaveAll();
                            UpdatePlot();
                          }));
      return false;
    case 1:
      if (step == 0) StartBroomPhase();
      return false;
    case 2:
      if (step == 0) {
        PlayChapterDialog(0, nextStepAndRun(true, false));
      } else if (step == 1) {
        engine::Node* button = FindButton(MoneyScreenButtonName);
        if (!button) {
          engine::Log::Error(std::string("story: the main screen has no button '") + MoneyScreenButtonName + "'");
          return false;
        }
        // RefreshScreen keeps both the bar and the button hidden up to this step, so they are
        // shown before the highlight points at the button.
        SetShown(bottomObj, true);
        button->SetActive(true);
        Highlight(button);
      } else if (step == 5 && DataController::GetFlag(std::string(GameConstants::kRentPaidKey))) {
        // The rent was handed over and saved, but the chapter's reward was not collected (the
        // game ended while it showed): the reward again, never the rent again.
        OpenChapterReward(AtPair(2, 5, [this] { FinishChapterTwo(); }));
      } else if (step == 5 && player.money >= RentMoney) {
        // Exactly 10000 is enough; with less, no branch matches and the story waits. The paid flag
        // has to be tested in the branch before this one: a player who paid from 25000 still has
        // 15000 at (2, 5) and would otherwise match here again.
        PlayChapterDialog(4, AtPair(2, 5, [this] {
                            // Taken and saved with a mark of its own, in one commit, so that the
                            // chapter's reward can wait in its window without the rent being
                            // asked for twice.
                            DataController::SpendMoney(RentMoney);
                            DataController::SetFlag(std::string(GameConstants::kRentPaidKey));
                            DataController::SaveAll();
                            // The rent is paid: its progress leaves the head-up display, which
                            // would otherwise show it over every window for the rest of the game.
                            if (engine::Scene* scene = GetScene())
                              if (engine::SkillProgressPanel* panel = engine::SkillProgressPanel::Of(*scene)) panel->Hide();
                            OpenChapterReward(AtPair(2, 5, [this] { FinishChapterTwo(); }));
                          }));
      }
      return false;
    case 3:
      if (step == 0) Highlight(FindButton(PlotListButtonName));
      return false;
    case 4:
      if (step == 0)
        PlayChapterDialog(0, nextStepAndRun(true, false));
      else if (step == 1)
        Highlight(FindButton(MoneyScreenButtonName));
      return false;
    case 5:
      if (step != 5) return false;
      // Shown at once on the way into chapter 6, the first chapter in which IdleHintRoutine
      // counts.
      SetShown(clickTip, true);
      SetPair(6, 0);
      DataController::SaveAll();
      ShowMissionTip();
      return true;
    case 6:
      if (step == 0) {
        Highlight(FindButton(PlotListButtonName));
        return false;
      }
      // The result window of the find-the-anomaly game moves (6, 1) to (6, 2). Until then there is
      // nothing to do here.
      if (step != 2) return false;
      SetPair(7, 0);
      ShowMissionTip();
      DataController::SaveAll();
      return true;
    case 7:
      if (step == 0)
        PlayChapterDialog(0, AtPair(7, 0, [this] {
                            SetPair(7, 1);
                            ShowMissionTip();
                            // The panel was hidden while the story stood at (7, 0); its marks are
                            // redrawn as it appears, to fit the money of this moment.
                            SetShown(upgradeObj, true);
                            RefreshUpgradeMarks();
                            UpdatePlot();
                          }));
      else if (step == 1 && GateOpen(7))
        OpenChapterReward(nextChapter());
      return false;
    // These chapters share one pattern: a dialog, then a pointer to the money button. Nothing in
    // this table takes them past step 1.
    case 8:
    case 11:
    case 12:
      if (step == 0)
        PlayChapterDialog(0, nextStepAndRun(false, false));
      else if (step == 1)
        Highlight(FindButton(MoneyScreenButtonName));
      return false;
    // The same pattern with the chapter list's button, but the reward opens here at step 3; step 2
    // has no branch and waits.
    case 9:
    case 13:
      if (step == 0)
        PlayChapterDialog(0, nextStepAndRun(false, false));
      else if (step == 1)
        Highlight(FindButton(PlotListButtonName));
      else if (step == 3)
        OpenChapterReward(nextChapter());
      return false;
    case 10:
      if (step == 0)
        PlayChapterDialog(0, nextStepAndRun(false, true));
      else if (step == 1 && GateOpen(10))
        OpenChapterReward(nextChapter());
      return false;
    case 14:
      if (step == 0) PlayChapterDialog(0, AtPair(14, 0, [this] { SetPair(14, 1); }));
      return false;
    case 17:
      if (step == 0 && GateOpen(17)) OpenChapterReward(nextChapter());
      return false;
    case 18:
      // At stall level 499 the chapter waits, at 500 the reward opens.
      if (step == 0 && DataController::makeMoneyInfo.level >= QueenStallLevel) OpenChapterReward(nextChapter());
      return false;
    default:
      return false;
  }
}

std::function<void()> GameUI::AtPair(int chapter, int step, std::function<void()> then) {
  engine::Ref<GameUI> self(this);
  // The wrapped action usually holds a plain this pointer, so testing self first is what makes
  // running it valid after a long wait. An action made at (9, 0) that runs when the pair is
  // already (9, 1) logs a warning and does nothing.
  return [self, chapter, step, then = std::move(then)] {
    if (!self) return;
    const PlayerInfo& player = DataController::playerInfo;
    if (player.currentPlot != chapter || player.currentPlotStep != step) {
      engine::Log::Warning("story: chapter " + std::to_string(chapter) + " step " + std::to_string(step) +
                           " was moved on while its window was open; its continuation is skipped");
      return;
    }
    then();
  };
}

void GameUI::PlayChapterDialog(int dialogIndex, std::function<void()> then) {
  const auto& chapters = GameSettings::Active().plotData;
  // Indexes the table unchecked: RunStoryStep has already compared currentPlot with its size. Any
  // other caller would have to do the same.
  const PlotData& row = chapters[static_cast<size_t>(DataController::playerInfo.currentPlot)];
  if (dialogIndex < 0 || dialogIndex >= static_cast<int>(row.dialogs.size())) {
    engine::Log::Error("story: chapter " + std::to_string(row.index) + " has no dialog " + std::to_string(dialogIndex) +
                       "; the story stays where it is");
    return;
  }
  GameController* controller = Controller();
  if (!controller) return;
  const PlotDialogData dialog = row.dialogs[static_cast<size_t>(dialogIndex)];
  // The opener takes dialog by reference, so it must run before this method returns; the
  // continuation is moved in separately and runs later.
  StoryWindowGuard::Shared().Open([controller, &dialog](StoryWindowGuard::Continuation done) {
    return controller->OpenDialog(dialog, std::move(done));
  }, std::move(then));
}

void GameUI::OpenChapterReward(std::function<void()> then) {
  GameController* controller = Controller();
  if (!controller) return;
  // Uses the same guard as the dialogs, so while either kind of window waits, RunStoryStep opens
  // no second one.
  StoryWindowGuard::Shared().Open([controller](StoryWindowGuard::Continuation done) {
    return controller->OpenPlotReward(std::move(done));
  }, std::move(then));
}

void GameUI::Highlight(engine::Node* button) {
  // RunStoryStep passes FindButton's result straight in at several steps, so a button missing from
  // btnsObj arrives here as null.
  if (!button) {
    engine::Log::Error("story: a button the story points at is missing from the main screen");
    return;
  }
  // Highlighted twice, a button needs two clicks to clear the overlay; after the first, its
  // marker is off and the overlay covers the whole screen with no hole left to tap through.
  if (auto* marker = button->GetComponent<engine::HighlightMarker>(); marker && marker->Enabled()) return;
  if (GameController* controller = Controller()) controller->HighlightButton(button);
}

bool GameUI::GateOpen(int chapter) const {
  const auto* keys = GateSet(chapter);
  if (!keys) return false;
  // One unset flag is enough to keep the gate closed; all four must be set.
  for (std::string_view key : *keys)
    if (!DataController::GetFlag(std::string(key))) return false;
  return true;
}

void GameUI::StartBroomPhase() {
  // A refresh during chapter 1 comes through here again, so count and claims start over together.
  // With old claims kept, their pieces would be refused to the brooms and the count of 5 could not
  // reach zero.
  rubbishCount = RubbishPieces;
  claimedRubbish_.clear();
  SetShown(broomObj, true);
  if (!broomFingerObj) return;
  // The endless loop of an earlier run is stopped and the finger put back first; otherwise the new
  // loop would start from wherever the old one had brought it, and its path towards x = 0 would
  // shrink.
  engine::KillTweensOf(broomFingerObj);
  if (fingerStartKnown_) broomFingerObj->SetLocalPosition(fingerStart_);
  engine::DOLocalMoveX(*broomFingerObj, 0, BroomHintSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

void GameUI::FinishChapterTwo() {
  SetPair(3, 0);
  ShowMissionTip();
  DataController::SaveAll();
  // From chapter 3 on RefreshScreen no longer hides the buttons, but it does not show them either,
  // so this has to happen here.
  for (engine::Node* button : btnsObj) SetShown(button, true);
  UpdatePlot();
}

// Changes the pair in memory only; writing it to the save is a separate SaveAll.
void GameUI::SetPair(int chapter, int step) {
  DataController::playerInfo.currentPlot = chapter;
  DataController::playerInfo.currentPlotStep = step;
}

void GameUI::ShowMissionTip() {
  if (GameController* controller = Controller()) controller->ShowMissionTip();
}
