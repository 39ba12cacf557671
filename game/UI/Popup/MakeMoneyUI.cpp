/*
 * Runs the money-making screen: it reacts to taps, sells stall upgrades, repaints counters and
 * drives the story steps that take place here. Events from DataController reach it through the
 * subscriptions made in Awake, and the handlers read and write the shared playerInfo and
 * makeMoneyInfo. RunStoryStep picks an action from the current chapter and step; the windows it
 * opens go through StoryWindowGuard, and their continuations move the story on and may run the
 * driver again. RefreshOnShow hides what the story has not revealed yet before that driver runs.
 */
#include "UI/Popup/MakeMoneyUI.h"

#include <algorithm>
#include <cmath>

#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameSettings.h"
#include "Data/StoryIds.h"
#include "Data/Texts.h"
#include "Data/UpgradeLimits.h"
#include "UI/StoryWindowGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/FloatingNumber.h"
#include "engine/platform/SkillProgressPanel.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

const bool registered = RegisterPopup<MakeMoneyUI>("MakeMoneyUI", [](MakeMoneyUI& ui, engine::FieldBinder& f) {
  f.NodeRef("clickTip", ui.clickTip);
  f.NodeRefs("btns", ui.btns);
  f.NodeRef("profile", ui.profile);
  f.NodeRef("pot", ui.pot);
  f.NodeRef("pl", ui.pl);
  f.NodeRef("pancakeAunt", ui.pancakeAunt);
  f.NodeRef("showPotPanel", ui.showPotPanel);
  f.NodeRef("showPotLightObj", ui.showPotLightObj);
  f.NodeRef("showPotObj", ui.showPotObj);
  f.ComponentRef("showPotTip", ui.showPotTip);
  f.TemplatePath("clickNumber", ui.clickNumber);
  f.NodeRef("rectParent", ui.rectParent);
  f.TemplatePath("secNumber", ui.secNumber);
  f.NodeRef("secNumberParent", ui.secNumberParent);
  f.NodeRefs("pancakeList", ui.pancakeList);
  f.NodeRefs("pancakePoolList", ui.pancakePoolList);
  f.ComponentRef("nameText", ui.nameText);
  f.ComponentRef("hbProgress", ui.hbProgress);
  f.ComponentRef("moneyText", ui.moneyText);
  f.ComponentRef("totalAddText", ui.totalAddText);
  f.ComponentRef("levelText", ui.levelText);
  f.ComponentRef("upgradeLevelText", ui.upgradeLevelText);
  f.ComponentRef("upgradeCostText", ui.upgradeCostText);
  f.ComponentRef("hb", ui.hb);
  f.ComponentRef("clickMoneyCountText", ui.clickMoneyCountText);
  f.ComponentRef("secondMoneyCountText", ui.secondMoneyCountText);
  f.NodeRef("secParent", ui.secParent);
  f.ComponentRef("tripleMoneyTimer", ui.tripleMoneyTimer);
  f.ComponentRef("clickMoneyText", ui.clickMoneyText);
  f.NodeRef("dropMoneyObj", ui.dropMoneyObj);
  f.NodeRef("dropMoneyPoint", ui.dropMoneyPoint);
  f.NodeRef("carTip", ui.carTip);
  f.NodeRef("houseTip", ui.houseTip);
  f.NodeRef("secTip", ui.secTip);
});

// Text roles of the screen.
constexpr const char* kTitleRolePrefix = "money.title.";  // + 1 .. 6
constexpr const char* kLevelLabelRole = "common.levelLabel";  // shared with the money tree
constexpr const char* kUpgradeLevelsRole = "money.upgradeLevels";
constexpr const char* kBaseTapMoneyRole = "money.baseTapMoney";
constexpr const char* kTotalBonusRole = "money.totalBonus";
constexpr const char* kNumberRole = "money.floatingNumber";
constexpr const char* kMoneyRewardPrefixRole = "common.moneyRewardPrefix";
constexpr const char* kNotEnoughMoneyRole = "shop.notEnoughMoney";
constexpr const char* kPotRewardRole = "money.potReward";
constexpr const char* kSkillTitleRole = "money.skillTitle";
constexpr const char* kSkillDescriptionRole = "money.skillDescription";

// Lowest stall level of each title, title 1 first.
constexpr int kTitleFrom[] = {0, 100, 300, 500, 800, 1000};

constexpr float kLightTurnDegrees = 180.0f;
constexpr float kLightTurnSeconds = 1.0f;
constexpr float kTipBlinkSeconds = 1.0f;
constexpr float kShakeSeconds = 1.0f;
constexpr float kShakeStrength = 20.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// Logs a missing controller but still returns null, so callers have to test the result.
GameController* Controller() {
  GameController* controller = GameController::Instance();
  if (!controller) engine::Log::Error("money screen: no game controller in the scene");
  return controller;
}

bool Owned(std::string_view id) { return DataController::GetFlag(std::string(id)); }

}  // namespace

MakeMoneyUI::MakeMoneyUI() {
  DefineMethod("OnUpgradeClick", [this] { OnUpgradeClick(); });
  DefineMethod("OnHBClick", [this] { OnHBClick(); });
  DefineMethod("OnShowDropMoney", [this] { OnShowDropMoney(); });
  DefineMethod("OnMissionClick", [this] { OnMissionClick(); });
  DefineMethod("OnPickPot", [this] { OnPickPot(); });
  DefineMethod("Close", [this] { Close(); });
}

// Each threshold reached overwrites the one before, so the table must stay in ascending order.
// Level 350 passes 0, 100 and 300 and gets title 3; a level below 0 keeps title 1.
std::string MakeMoneyUI::LevelTitle(int level) {
  int title = 1;
  for (int i = 0; i < static_cast<int>(std::size(kTitleFrom)); ++i)
    if (level >= kTitleFrom[i]) title = i + 1;
  return Texts::Get(kTitleRolePrefix + std::to_string(title));
}

std::string MakeMoneyUI::SkillProgressTitle() { return Texts::Get(kSkillTitleRole); }

// --- Life cycle ---

void MakeMoneyUI::Awake() {
  // These handlers capture a bare this and rely on OnDestroy clearing the bag. ShopClosed runs the
  // story because a purchase made in a shop may be what the current step is waiting for.
  listeners_.Add(DataController::MoneyTap.Subscribe([this] { OnMoneyTapFeedback(); }));
  listeners_.Add(DataController::MoneyChanged.Subscribe([this] { RefreshMoneyTexts(); }));
  listeners_.Add(DataController::StaffChanged.Subscribe([this] { RebuildStaffIcons(); }));
  listeners_.Add(DataController::ShopClosed.Subscribe([this] { UpdatePlot(); }));
  listeners_.Add(DataController::TapIncomeChanged.Subscribe([this] { RefreshCounters(); }));
  listeners_.Add(DataController::SecondTick.Subscribe([this] { ShowSecondIncome(); }));

  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  // Loaded once for the life of the screen. Either may be null, and the methods that instantiate
  // them test for that.
  pancakeTemplate_ = library.Load(PancakePath);
  staffIconTemplate_ = library.Load(StaffIconPath);

  poolFull = false;
  pancakes.clear();
  poolSlot = 0;
  tapMusic = TapMusic{};
  dropInterval = DropIntervalSeconds;
  dropMoneyFlying = false;

  if (AudioController* audio = AudioController::Instance()) audio->StopMusic();
  // The routine waits a second before it first reads dropPathPoints, so filling the path just
  // below is early enough.
  StartRoutine(DropMoneyRoutine());

  // The flight path is the children's world positions in child order, taken once here; moving the
  // points later does not change it.
  dropPathPoints.clear();
  if (dropMoneyPoint)
    for (engine::Node* point : dropMoneyPoint->Children()) dropPathPoints.push_back(point->WorldPosition());

  // Up to chapter 2 the screen registers a progress entry with RentMoney as its goal. TapHook
  // later updates it under the same title, so both must use SkillProgressTitle.
  if (DataController::playerInfo.currentPlot <= 2) {
    engine::Scene* scene = GetScene();
    if (engine::SkillProgressPanel* panel = scene ? engine::SkillProgressPanel::Of(*scene) : nullptr)
      panel->Register(SkillProgressTitle(), 0, static_cast<float>(RentMoney), Texts::Get(kSkillDescriptionRole),
                      SkillProgressIcon);
    else
      engine::Log::Warning("money screen: the scene has no skill-progress panel");
  }
}

void MakeMoneyUI::OnEnable() {
  RefreshOnShow();
  RefreshShopMarks();
}

void MakeMoneyUI::Update(float deltaTime) {
  if (tripleMoneyTimer)
    tripleMoneyTimer->fillAmount =
        std::clamp(static_cast<float>(DataController::tripleMoneySeconds) / TripleMoneyFullSeconds, 0.0f, 1.0f);
  // A running challenge halts the tap music's clock, while the triple-money timer above is still
  // drawn.
  if (DataController::isChallengeRunning) return;
  tapMusic.Step(deltaTime);
}

void MakeMoneyUI::OnDestroy() {
  Popup::OnDestroy();
  // Without this, the next money or tap event would call into a destroyed screen.
  listeners_.Clear();
  if (AudioController* audio = AudioController::Instance()) {
    // Undoes the StopMusic of Awake, so the main music is back once this screen is gone.
    audio->PlayMainMusic();
    audio->ResumeTapMusic(false);
  }
}

// --- Refresh ---

void MakeMoneyUI::RefreshOnShow() {
  const int chapter = DataController::playerInfo.currentPlot;
  const int step = DataController::playerInfo.currentPlotStep;
  SetShown(dropMoneyObj, false);
  SetShown(showPotPanel, false);
  SetShown(clickTip, false);
  SetShown(pancakeAunt, false);
  // The pot, its companions and the profile stay hidden through chapter 2 step 1; the driver shows
  // them at step 2.
  if (chapter < 2 || (chapter == 2 && step <= 1)) {
    SetShown(pot, false);
    SetShown(pl, false);
    SetShown(profile, false);
  }
  if (chapter < 2 || (chapter == 2 && step <= 4)) {
    // All buttons go dark first, then those already earned come back: at step 3 the level upgrade,
    // at step 4 the recruit shop as well. From step 5 on this block is skipped and the buttons
    // keep their state.
    for (engine::Node* button : btns) SetShown(button, false);
    if (chapter == 2 && step >= 3) SetShown(FindButton(LevelUpgradeButtonName), true);
    if (chapter == 2 && step >= 4) SetShown(FindButton(RecruitShopButtonName), true);
    SetShown(pancakeAunt, true);
  }
  RefreshCounters();
  // Has to come last, because the story step may show or highlight nodes that the lines above have
  // just hidden.
  UpdatePlot();
}

void MakeMoneyUI::RefreshCounters() {
  const int level = DataController::makeMoneyInfo.level;
  ShowCookingStep();
  if (nameText) nameText->text = LevelTitle(level);
  if (levelText) levelText->text = Texts::Get(kLevelLabelRole) + std::to_string(level);
  // The 1LL widens the sum to long long, so a level at the top of int does not overflow when the
  // next level is shown.
  if (upgradeLevelText) upgradeLevelText->text = Texts::Format(kUpgradeLevelsRole, level, level + 1LL);
  if (upgradeCostText) upgradeCostText->text = DataController::FormatMoney(DataController::MoneyLevelUpCost());
  if (clickMoneyText)
    clickMoneyText->text =
        Texts::Format(kBaseTapMoneyRole, DataController::FormatMoney(static_cast<double>(DataController::BaseTapMoney())));
  if (totalAddText) {
    // A hair above the product, so that a bonus stored as 0.29999998 still shows 30.
    const float percent = DataController::TapBonus() * 100.0f;
    // A bonus that is not finite is shown as 0. The clamp in the next line keeps the value inside
    // the range of long long, where the cast from float is defined.
    const float floored = std::isfinite(percent) ? std::floor(percent + 1e-3f) : 0.0f;
    totalAddText->text = Texts::Format(kTotalBonusRole, static_cast<long long>(std::clamp(floored, -1e15f, 1e15f)));
  }
  RefreshMoneyTexts();
  RefreshBonusButton();
  RebuildStaffIcons();
}

// MoneyChanged runs this part alone, so a change of money does not destroy and rebuild the staff
// icons as RefreshCounters does.
void MakeMoneyUI::RefreshMoneyTexts() {
  if (moneyText) moneyText->text = DataController::FormatMoney(DataController::playerInfo.money);
  if (clickMoneyCountText)
    clickMoneyCountText->text = DataController::FormatMoney(static_cast<double>(DataController::MoneyPerTap()));
  if (secondMoneyCountText)
    secondMoneyCountText->text = DataController::FormatMoney(DataController::makeMoneyInfo.secAddIncome);
}

void MakeMoneyUI::ShowCookingStep() {
  for (size_t i = 0; i < pancakeList.size(); ++i)
    SetShown(pancakeList[i], static_cast<int>(i) == DataController::makeMoneyInfo.currentSetp);
}

// Called when the screen is enabled and after a stall upgrade, the marks are not updated by
// MoneyChanged.
void MakeMoneyUI::RefreshShopMarks() {
  const GameSettings& settings = GameSettings::Active();
  const int level = DataController::makeMoneyInfo.level;
  const double money = DataController::playerInfo.money;
  // Car, house and staff rows keep their price in different fields, so the caller passes a
  // function that reads it.
  auto mark = [&](engine::Node* tip, const auto& rows, auto price) {
    bool shown = false;
    for (const auto& row : rows) {
      if (Owned(row.id) || level < row.unlocklevel) continue;
      // The first row that is neither owned nor locked decides, and the search stops there. With
      // 500 money, a first such row at 800 leaves the mark off even if a later row costs 300.
      shown = money >= price(row);
      break;
    }
    SetShown(tip, shown);
  };
  mark(carTip, settings.carData, [](const CarData& row) { return row.price; });
  mark(houseTip, settings.houseData, [](const HouseData& row) { return row.priceBase; });
  mark(secTip, settings.secData, [](const SecData& row) { return row.priceBase; });
}

void MakeMoneyUI::RefreshBonusButton() {
  // The count can run past BonusTaps, since taps keep adding to it until the bonus is taken; the
  // clamp holds the bar at full.
  const float fill =
      std::clamp(static_cast<float>(DataController::makeMoneyInfo.clickCount) / static_cast<float>(BonusTaps), 0.0f, 1.0f);
  if (hbProgress) hbProgress->fillAmount = fill;
  if (!hb) return;
  // Acts only when the button's state has to flip. A refresh while the bar is already full must
  // not start a second endless shake on top of the first.
  if (fill < 1 && hb->interactable) {
    hb->interactable = false;
    engine::KillTweensOf(hb->GetNode());
    // Killing the shake can leave the button tilted, so it is set upright again.
    hb->node().localRotation = 0;
  } else if (fill >= 1 && !hb->interactable) {
    hb->interactable = true;
    engine::DOShakeRotation(hb->node(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true,
                            engine::ShakeRandomness::Harmonic)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void MakeMoneyUI::RebuildStaffIcons() {
  const int chapter = DataController::playerInfo.currentPlot;
  const int step = DataController::playerInfo.currentPlotStep;
  // Staff icons stay out until chapter 2 step 5, and the old children are not touched before then.
  if (chapter < 2 || (chapter == 2 && step < 5) || !secParent) return;
  // The old icons are cleared before the template is tested, so without a template the row ends up
  // empty and not doubled.
  for (engine::Node* child : secParent->Children()) child->Destroy();
  if (!staffIconTemplate_) return;
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  for (const SecData& staff : GameSettings::Active().secData) {
    // Staff with the Unlock type are shown even when their owned flag is not set.
    if (!Owned(staff.id) && staff.secType != UnlockType::Unlock) continue;
    engine::Node* icon = library.Instantiate(staffIconTemplate_, secParent);
    if (!icon) return;
    if (auto* image = icon->GetComponent<engine::Image>()) {
      image->sprite = StaffIconPrefix + staff.id + StaffIconSuffix;
      image->SetNativeSize();
    }
  }
}

void MakeMoneyUI::ShowSecondIncome() {
  const double income = DataController::makeMoneyInfo.secAddIncome;
  // Written as a negation so that an income that is not a number is turned away along with zero
  // and negative ones.
  if (!(income > 0) || secNumber.empty() || !rectParent || !secNumberParent) return;
  // The number is spawned under rectParent, so the position of secNumberParent has to be converted
  // into that node's local space.
  const engine::Vec2 at = rectParent->WorldToLocal(secNumberParent->WorldPosition());
  engine::FloatingNumber::Spawn(engine::TemplateLibrary::Default(), secNumber, rectParent, at,
                                Texts::Format(kNumberRole, DataController::FormatMoney(income)));
}

// --- Taps ---

void MakeMoneyUI::OnMoneyTapFeedback() {
  // Taps before chapter 2 give no feedback: no cooking step, no floating number and no bonus
  // count.
  if (DataController::playerInfo.currentPlot < 2) return;
  if (clickTip && clickTip->ActiveSelf()) clickTip->SetActive(false);

  MakeMoneyInfo& info = DataController::makeMoneyInfo;
  // The cooking step runs 0, 1, 2, 3, 4 and back to 0, so starting from 0 the fifth tap finishes a
  // pancake.
  if (info.currentSetp == 4) {
    PlaceFinishedPancake();
    info.currentSetp = 0;
  } else {
    info.currentSetp += 1;
  }
  ShowCookingStep();

  // This amount feeds the floating number alone; no money is added here. It includes
  // doubleMoneyLevel, which the per-tap counter text leaves out.
  const float amount = DataController::MoneyPerTap() * static_cast<float>(DataController::playerInfo.doubleMoneyLevel);
  if (rectParent && !clickNumber.empty())
    engine::FloatingNumber::Spawn(engine::TemplateLibrary::Default(), clickNumber, rectParent, {0, 0},
                                  Texts::Format(kNumberRole, DataController::FormatMoney(static_cast<double>(amount))));

  // Counted before TapHook runs, because the hook compares clickCount with the number of taps that
  // opens the dialog.
  info.clickCount = UpgradeLimits::SaturatingAdd(info.clickCount, 1);
  RefreshBonusButton();
  tapMusic.OnTap();
  TapHook();
}

void MakeMoneyUI::PlaceFinishedPancake() {
  // A full set stays on view until one more pancake is finished. With three slots, pancakes 1 to 3
  // fill them; the fourth clears all three and takes slot 0.
  if (poolFull) {
    for (engine::Node* pancake : pancakes)
      if (pancake) pancake->Destroy();
    pancakes.clear();
    poolFull = false;
  }
  if (pancakePoolList.empty() || !pancakeTemplate_) return;
  const size_t slotIndex = static_cast<size_t>(std::clamp(poolSlot, 0, static_cast<int>(pancakePoolList.size()) - 1));
  engine::Node* slot = pancakePoolList[slotIndex];
  if (slot) {
    if (engine::Node* pancake = engine::TemplateLibrary::Default().Instantiate(pancakeTemplate_, slot)) {
      // The new pancake is a child of its slot but starts where the last cooking picture stands,
      // then flies to the slot's own origin. Setting the position after the move has started would
      // spoil the flight.
      if (!pancakeList.empty() && pancakeList.back()) pancake->SetWorldPosition(pancakeList.back()->WorldPosition());
      engine::DOLocalMove(*pancake, {0, 0}, PancakeFlySeconds);
      pancakes.push_back(pancake);
    }
  }
  // The slot index moves on even if the slot was null or the pancake could not be made, so one bad
  // slot does not block the rest.
  if (poolSlot >= static_cast<int>(pancakePoolList.size()) - 1) {
    poolSlot = 0;
    poolFull = true;
  } else {
    poolSlot += 1;
  }
}

// --- Buttons ---

void MakeMoneyUI::OnUpgradeClick() {
  const double cost = DataController::MoneyLevelUpCost();
  // The player must have more than the cost; exactly the cost still gives the toast. The negated
  // comparison also refuses a cost that is not a number.
  if (!(cost < DataController::playerInfo.money)) {
    if (GameController* controller = Controller()) controller->ShowToast(Texts::Get(kNotEnoughMoneyRole));
    return;
  }
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::upgrade);
  // The cost was read before the level rises, so the player pays the price that was on the button.
  DataController::SpendMoney(cost);
  DataController::makeMoneyInfo.level = UpgradeLimits::SaturatingAdd(DataController::makeMoneyInfo.level, 1);
  DataController::SaveAll();
  RefreshCounters();
  RefreshShopMarks();
  // Runs after the new level is stored and saved, since the hook tests the level and may open a
  // dialog.
  UpgradeHook();
}

void MakeMoneyUI::OnHBClick() {
  // The bonus is worth BonusTapMoney taps at the current income per tap: at 20 a tap and a factor
  // of 50 it would pay 1000.
  const float amount = DataController::MoneyPerTap() * static_cast<float>(BonusTapMoney);
  // Paid before the popup opens. The popup just announces the amount and gets no continuation, so
  // the money does not depend on how it is closed.
  DataController::AddMoney(static_cast<double>(amount));
  if (GameController* controller = Controller()) {
    RewardData reward;
    reward.RewardType = RewardType::Money;
    reward.name = Texts::Get(kMoneyRewardPrefixRole) + DataController::FormatMoney(static_cast<double>(amount));
    controller->OpenRewardPopup(reward, nullptr);
  }
  // Zeroed before the refresh, which then sees an empty bar, disables the button and ends its
  // shake.
  DataController::makeMoneyInfo.clickCount = 0;
  RefreshBonusButton();
  DataController::SaveAll();
}

void MakeMoneyUI::OnShowDropMoney() {
  if (dropMoneyObj) {
    // Ends the flight early. The tween is killed so that it stops moving the hidden node, and the
    // flag below must be cleared or the routine would never start another flight.
    engine::KillTweensOf(dropMoneyObj);
    dropMoneyObj->SetActive(false);
  }
  dropMoneyFlying = false;
}

void MakeMoneyUI::OnMissionClick() {
  if (GameController* controller = Controller()) controller->ShowMissionTip();
}

void MakeMoneyUI::HideDropMoney() {
  dropMoneyFlying = false;
  SetShown(dropMoneyObj, false);
}

// Counts idle seconds and sends the drop along its path. Seconds in flight are not counted, so the
// wait starts anew once the drop has landed or been stopped.
engine::Routine MakeMoneyUI::DropMoneyRoutine() {
  int dropCounter = 0;
  while (true) {
    co_await engine::Seconds{1.0f};
    if (dropMoneyFlying) continue;
    dropCounter += 1;
    // The counter has to exceed the interval: with an interval of 30, the drop starts at the 31st
    // idle second.
    if (dropCounter <= dropInterval) continue;
    dropCounter = 0;
    if (!dropMoneyObj || dropPathPoints.empty()) continue;
    dropMoneyFlying = true;
    dropMoneyObj->SetActive(true);
    dropMoneyObj->SetWorldPosition(dropPathPoints.front());
    engine::Ref<MakeMoneyUI> self(this);
    engine::DOPath(*dropMoneyObj, dropPathPoints, DropFlightSeconds, engine::PathType::CatmullRom, DropPathResolution)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
          if (MakeMoneyUI* ui = self.Get()) ui->HideDropMoney();
        });
  }
}

// Looks a button up by its node name, so renaming a button in the template breaks the story steps
// that point at it. Gives null when there is no match.
engine::Node* MakeMoneyUI::FindButton(const char* name) const {
  for (engine::Node* button : btns)
    if (button && button->name == name) return button;
  return nullptr;
}

// --- Story driver ---

void MakeMoneyUI::UpdatePlot() { RunStoryStep(); }

// Derives its action from the current chapter and step alone, so it can be run again at any time:
// on show, after a shop closes, or from a continuation. A step whose condition is not met yet does
// nothing and is tested again on the next run.
void MakeMoneyUI::RunStoryStep() {
  const PlayerInfo& player = DataController::playerInfo;
  const auto& chapters = GameSettings::Active().plotData;
  if (player.currentPlot < 0 || player.currentPlot >= static_cast<int>(chapters.size())) {
    engine::Log::Error("story: chapter " + std::to_string(player.currentPlot) + " is not in the chapter table (" +
                       std::to_string(chapters.size()) + " chapters); the money screen leaves the story alone");
    return;
  }
  // The window a previous run (of this screen's driver or the main screen's) opened is still
  // waiting for the player; its continuation moves the story on.
  if (StoryWindowGuard::Shared().Busy()) return;

  // Taken as copies, because the calls below may move the story on while the branch chosen must
  // stay with the pair read here.
  const int chapter = player.currentPlot;
  const int step = player.currentPlotStep;
  switch (chapter) {
    case 2:
      if (step == 1) {
        RevealPot();
      } else if (step == 2) {
        // RefreshOnShow hid these at step 1, and the screen stays open while the story moves to
        // step 2, so they have to be shown here.
        SetShown(pot, true);
        SetShown(pl, true);
        SetShown(profile, true);
        SetShown(clickTip, true);
        RefreshCounters();
      } else if (step == 3) {
        ShowAndHighlight(LevelUpgradeButtonName);
      } else if (step == 4) {
        ShowAndHighlight(RecruitShopButtonName);
      } else if (step == 5) {
        // The aunt is shown by RefreshOnShow up to step 4 and leaves at step 5.
        SetShown(pancakeAunt, false);
      }
      return;
    case 4:
      if (step == 1)
        Highlight(FindButton(ChallengeListButtonName));
      else if (step == 3)
        OpenChapterReward(NextChapter(4, 3, 5, true));
      return;
    // Steps 0, 2 and 4 open a window whose continuation moves on to the next step. Steps 1, 3 and
    // 5 just point at a button, and this driver does not advance them.
    case 5:
      switch (step) {
        case 0: PlayChapterDialog(0, Advance(5, 0)); break;
        case 1:
          if (player.money >= TricycleMoney) Highlight(FindButton(CarShopButtonName));
          break;
        case 2:
          if (Owned(StoryIds::kChapter5Car)) PlayChapterDialog(1, Advance(5, 2));
          break;
        case 3: Highlight(FindButton(RecruitShopButtonName)); break;
        case 4: OpenChapterReward(Advance(5, 4)); break;
        case 5: Highlight(FindButton(BackButtonName)); break;
        default: break;
      }
      return;
    // Step 1 becomes 2 in HouseShopItem::BindHouse, when the house shop lists this chapter's
    // house. Closing that shop raises ShopClosed and leads back here, where the reward waits for
    // the house to be owned.
    case 8:
      if (step == 1)
        Highlight(FindButton(HouseShopButtonName));
      else if (step == 2 && Owned(StoryIds::kChapter8House))
        OpenChapterReward(NextChapter(8, 2, 9, true));
      return;
    case 11:
      if (step == 1)
        Highlight(FindButton(CarShopButtonName));
      else if (step == 2 && Owned(StoryIds::kChapter11Car))
        OpenChapterReward(NextChapter(11, 2, 12, false));
      return;
    // Works like chapter 8, with its own house: the shop row moves step 1 to 2, and the reward
    // follows the purchase.
    case 12:
      if (step == 1)
        Highlight(FindButton(HouseShopButtonName));
      else if (step == 2 && Owned(StoryIds::kChapter12House))
        OpenChapterReward(NextChapter(12, 2, 13, true));
      return;
    // From here on the chapters wait for a purchase or a stall level and highlight nothing. They
    // pass false for the rerun, so a condition of the next chapter that is already met is noticed
    // at the next run of the driver, such as the next shop closing.
    case 14:
      if (step == 1 && Owned(StoryIds::kChapter14Staff)) OpenChapterReward(NextChapter(14, 1, 15, false));
      return;
    case 15:
      if (step == 0 && Owned(StoryIds::kChapter15Car)) OpenChapterReward(NextChapter(15, 0, 16, false));
      return;
    case 16:
      if (step == 0 && Owned(StoryIds::kChapter16Printer)) OpenChapterReward(NextChapter(16, 0, 17, false));
      return;
    case 18:
      if (step == 0 && DataController::makeMoneyInfo.level >= QueenStallLevel)
        OpenChapterReward(NextChapter(18, 0, 19, false));
      return;
    case 19:
      if (step == 0 && Owned(StoryIds::kChapter19House)) OpenChapterReward(NextChapter(19, 0, 20, false));
      return;
    default: return;
  }
}

void MakeMoneyUI::RevealPot() {
  SetShown(showPotPanel, true);
  // Hidden until the pot has landed; ShowPotTip brings it back when the drop tween completes.
  if (showPotTip) showPotTip->node().SetActive(false);
  if (showPotLightObj)
    engine::DOLocalRotate(*showPotLightObj, kLightTurnDegrees, kLightTurnSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
  if (!showPotObj) return;
  const engine::Vec2 at = showPotObj->LocalPosition();
  // Put at the top before the tween is made, keeping x, so that the pot falls straight down to
  // PotDropTo.
  showPotObj->SetLocalPosition({at.x, PotDropFrom});
  engine::Ref<MakeMoneyUI> self(this);
  engine::DOLocalMoveY(*showPotObj, PotDropTo, PotDropSeconds).OnComplete([self] {
    if (MakeMoneyUI* ui = self.Get()) ui->ShowPotTip();
  });
}

void MakeMoneyUI::ShowPotTip() {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::pot);
  if (!showPotTip) return;
  showPotTip->node().SetActive(true);
  engine::Color faded = showPotTip->color;
  // The tip blinks between its own alpha and half of it: from 1 to 0.5 and back, without end.
  faded.a *= 0.5f;
  engine::DOColor(*showPotTip, faded, kTipBlinkSeconds).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void MakeMoneyUI::OnPickPot() {
  SetShown(showPotPanel, false);
  GameController* controller = Controller();
  if (!controller) return;
  const PlayerInfo& player = DataController::playerInfo;
  // The panel closes on any press, but the reward is given at chapter 2 step 1 alone, so a late
  // press cannot give it again.
  if (player.currentPlot != 2 || player.currentPlotStep != 1) return;
  if (StoryWindowGuard::Shared().Busy()) return;
  RewardData reward;
  reward.RewardType = RewardType::Pot;
  reward.name = Texts::Get(kPotRewardRole);
  engine::Ref<MakeMoneyUI> self(this);
  // Three links follow one another: the reward window, then dialog 1 of the chapter, then Advance
  // to step 2, which makes the driver show the pot. The opener borrows the local reward by
  // reference, so it must run before Open returns.
  StoryWindowGuard::Shared().Open(
      [controller, &reward](StoryWindowGuard::Continuation done) { return controller->OpenRewardPopup(reward, done); },
      AtPair(2, 1, [self] {
        if (MakeMoneyUI* ui = self.Get()) ui->PlayChapterDialog(1, ui->Advance(2, 1));
      }));
}

void MakeMoneyUI::TapHook() {
  const PlayerInfo& player = DataController::playerInfo;
  const int chapter = player.currentPlot;
  const int step = player.currentPlotStep;
  // Equality asks for the dialog at one exact tap; with at least instead, each later tap at this
  // step would ask for it again.
  if (chapter == 2 && step == 2 && DataController::makeMoneyInfo.clickCount == PotTapsToDialog) {
    PlayChapterDialog(2, Advance(2, 2));
  } else if (chapter == 2 && step == 5) {
    engine::Scene* scene = GetScene();
    if (engine::SkillProgressPanel* panel = scene ? engine::SkillProgressPanel::Of(*scene) : nullptr)
      panel->SetValue(SkillProgressTitle(), std::floor(static_cast<float>(player.money)));
    // Once the rent is reached, every further tap at this step points at the back button again,
    // which matters if it was not shown before.
    if (player.money >= RentMoney) ShowAndHighlight(BackButtonName);
  } else if (chapter == 5 && step == 1 && player.money >= TricycleMoney) {
    Highlight(FindButton(CarShopButtonName));
  }
}

void MakeMoneyUI::UpgradeHook() {
  // At chapter 2 step 3 the first upgrade, from level 1 to 2, plays dialog 3. Its continuation
  // sets step 4, where the driver shows the recruit shop button.
  const PlayerInfo& player = DataController::playerInfo;
  // Two or more, not exactly two: a level bought before a restart (the step not yet moved on) or
  // levels granted by an online reward must not leave the chapter stuck for good.
  if (player.currentPlot == 2 && player.currentPlotStep == 3 && DataController::makeMoneyInfo.level >= 2)
    PlayChapterDialog(3, Advance(2, 3));
}

void MakeMoneyUI::ShowAndHighlight(const char* name) {
  engine::Node* button = FindButton(name);
  // A button that was not found passes through here as null, and Highlight then logs it.
  SetShown(button, true);
  Highlight(button);
}

void MakeMoneyUI::Highlight(engine::Node* button) {
  if (!button) {
    engine::Log::Error("story: a button the story points at is missing from the money screen");
    return;
  }
  if (GameController* controller = Controller()) controller->HighlightButton(button);
}

// Wraps a continuation so that the chapter and step are compared when the window ends, not when it
// opens. If a reward opened at chapter 8 step 2 ends after the story has reached chapter 9, the
// continuation is dropped and cannot set the story back.
std::function<void()> MakeMoneyUI::AtPair(int chapter, int step, std::function<void()> then) {
  return [chapter, step, then = std::move(then)] {
    const PlayerInfo& player = DataController::playerInfo;
    if (player.currentPlot != chapter || player.currentPlotStep != step) {
      engine::Log::Warning("story: chapter " + std::to_string(chapter) + " step " + std::to_string(step) +
                           " was moved on while its window was open; its continuation is skipped");
      return;
    }
    then();
  };
}

// Gives a continuation that moves one step on within the chapter: Advance(5, 0) sets step 1 and
// runs the driver again, which points at the car shop if the money suffices.
std::function<void()> MakeMoneyUI::Advance(int chapter, int step) {
  engine::Ref<MakeMoneyUI> self(this);
  return AtPair(chapter, step, [self, step] {
    // Progress is written and saved without the screen; the Ref is needed for the rerun alone, so
    // closing the screen under an open window does not lose the step.
    DataController::playerInfo.currentPlotStep = step + 1;
    DataController::SaveAll();
    if (MakeMoneyUI* ui = self.Get()) ui->UpdatePlot();
  });
}

std::function<void()> MakeMoneyUI::NextChapter(int chapter, int step, int next, bool rerun) {
  engine::Ref<MakeMoneyUI> self(this);
  return AtPair(chapter, step, [self, next, rerun] {
    DataController::playerInfo.currentPlot = next;
    // The step restarts at 0 together with the chapter and before the save; an old step kept with
    // a new chapter would match the wrong branch of the driver.
    DataController::playerInfo.currentPlotStep = 0;
    if (GameController* controller = Controller()) controller->ShowMissionTip();
    DataController::SaveAll();
    // With the rerun, a chapter that begins on this screen starts at once: chapter 4 ends and
    // dialog 0 of chapter 5 follows directly.
    if (rerun)
      if (MakeMoneyUI* ui = self.Get()) ui->UpdatePlot();
  });
}

// On a bad index, a missing controller or a busy guard, the continuation is not run. The step then
// stays as it is, so a dialog opened by the driver is asked for again on its next run.
void MakeMoneyUI::PlayChapterDialog(int dialogIndex, std::function<void()> then) {
  const auto& chapters = GameSettings::Active().plotData;
  const int chapter = DataController::playerInfo.currentPlot;
  if (chapter < 0 || chapter >= static_cast<int>(chapters.size())) return;
  const PlotData& row = chapters[static_cast<size_t>(chapter)];
  if (dialogIndex < 0 || dialogIndex >= static_cast<int>(row.dialogs.size())) {
    engine::Log::Error("story: chapter " + std::to_string(row.index) + " has no dialog " + std::to_string(dialogIndex) +
                       "; the story stays where it is");
    return;
  }
  GameController* controller = Controller();
  if (!controller) return;
  StoryWindowGuard& guard = StoryWindowGuard::Shared();
  if (guard.Busy()) return;
  // A copy local to this call. The opener takes it by reference, so it must be called within Open
  // and not kept for later.
  const PlotDialogData dialog = row.dialogs[static_cast<size_t>(dialogIndex)];
  guard.Open([controller, &dialog](StoryWindowGuard::Continuation done) { return controller->OpenDialog(dialog, done); },
             std::move(then));
}

// Opens the reward of the current chapter under the same one-window rule as the dialogs. If it
// cannot open now, the story has not moved, and the next run of the driver tries again.
void MakeMoneyUI::OpenChapterReward(std::function<void()> then) {
  GameController* controller = Controller();
  if (!controller) return;
  StoryWindowGuard& guard = StoryWindowGuard::Shared();
  if (guard.Busy()) return;
  guard.Open([controller](StoryWindowGuard::Continuation done) { return controller->OpenPlotReward(done); },
             std::move(then));
}
