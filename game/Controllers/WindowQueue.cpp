/*
 * Decides, frame by frame, when a window that opens by itself may appear, and keeps the saved list
 * of pictures whose reward is still due. Pictures enter at the back through AddOwed; Update first
 * runs the steps held back by timed games and then tries to open the front picture. Opening does
 * not remove a picture: it stays in the list and in the save until Settle drops it. LoadOwed has
 * to run before the first change, because a save writes the whole list over the stored one.
 */
#include "Controllers/WindowQueue.h"

#include <nlohmann/json.hpp>

#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameConstants.h"
#include "Data/GameSettings.h"
#include "UI/Popup/AIPrinterUI.h"
#include "UI/Popup/ChallengeUI.h"
#include "UI/Popup/ChooseDressUI.h"
#include "UI/Popup/FindExceptionUI.h"
#include "UI/Popup/GameUI.h"
#include "UI/Popup/LeaveHomeUI.h"
#include "UI/Popup/MakeMoneyUI.h"
#include "UI/Popup/Popup.h"
#include "UI/Popup/TreatWoundUI.h"
#include "UI/Popup/minigame/MinigamePuzzleUI.h"
#include "UI/Popup/minigame/MinigameRiddeUI.h"
#include "UI/Popup/minigame/QuizWindow.h"
#include "UI/TutorialHighlight.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/save/SaveStore.h"

namespace gc = GameConstants;

namespace {

// A window that is on screen and staying: closing windows are already on their way out.
Popup* StayingPopup(engine::Node* child) {
  if (!child || !child->ActiveSelf() || child->IsDestroying()) return nullptr;
  Popup* popup = child->GetComponent<Popup>();
  return popup && !popup->IsClosing() ? popup : nullptr;
}

// A null popup matches none of the casts and gives false. A new race or minigame window has to be
// added to this list, or AfterTimedGames would run its steps while that window is open.
bool IsTimedGame(const Popup* popup) {
  return dynamic_cast<const ChallengeUI*>(popup) || dynamic_cast<const QuizWindow*>(popup) ||
         dynamic_cast<const MinigameRiddeUI*>(popup) || dynamic_cast<const MinigamePuzzleUI*>(popup) ||
         dynamic_cast<const FindExceptionUI*>(popup) || dynamic_cast<const TreatWoundUI*>(popup) ||
         dynamic_cast<const LeaveHomeUI*>(popup) || dynamic_cast<const ChooseDressUI*>(popup);
}

// The screens a self-opening window may open over: the player is not in the middle of anything.
bool IsRestingScreen(const Popup* popup) {
  return dynamic_cast<const GameUI*>(popup) || dynamic_cast<const MakeMoneyUI*>(popup) ||
         dynamic_cast<const AIPrinterUI*>(popup);
}

engine::Node* PopupRoot() {
  GameController* controller = GameController::Instance();
  return controller ? controller->popupRoot : nullptr;
}

const PrintData* PrinterById(const std::string& id) { return PrintData::Find(GameSettings::Active().printData, id); }

}  // namespace

WindowQueue* WindowQueue::Instance() {
  GameController* controller = GameController::Instance();
  return controller ? controller->node().GetComponent<WindowQueue>() : nullptr;
}

bool WindowQueue::TimedGameOpen() {
  // The flag answers before the popup root is looked up, so a running race counts even when there
  // is no root. Once it clears, the race's window still counts through the loop below until it
  // starts closing.
  if (DataController::isChallengeRunning) return true;
  engine::Node* root = PopupRoot();
  if (!root) return false;
  for (engine::Node* child : root->Children())
    if (Popup* popup = StayingPopup(child); popup && IsTimedGame(popup)) return true;
  return false;
}

bool WindowQueue::MayOpenNow() const {
  if (TimedGameOpen()) return false;
  GameController* controller = GameController::Instance();
  if (!controller || !controller->popupRoot) return false;
  // Under the tutorial's dim a window cannot be answered: only the highlighted button takes taps.
  if (TutorialHighlight* highlight = controller->Highlight(); highlight && !highlight->Queue().empty()) return false;
  // A missing scene or advert service counts as no video playing and does not hold the queue back.
  if (engine::Scene* scene = GetScene())
    if (engine::AdvertSdk* adverts = scene->FindService<engine::AdvertSdk>(); adverts && adverts->IsShowing()) return false;
  // The last child lies on top, so the walk goes backwards and the first staying window decides.
  // With GameUI under a closing window, the closing one is skipped and GameUI gives true; with
  // GameUI under an open dialog the answer is false and GameUI is not reached.
  const auto children = controller->popupRoot->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Popup* popup = StayingPopup(*it)) return IsRestingScreen(popup);
  return false;
}

// Rebuilds the list from the save without writing back: an entry dropped here stays in the stored
// text until the next change saves the list.
void WindowQueue::LoadOwed() {
  owed_.clear();
  const std::string key(gc::kOwedPicturesKey);
  const std::string text = DataController::Load(key, std::string());
  if (text.empty()) return;
  // With exceptions turned off, broken text yields a discarded value, which is no array, so it
  // takes the same branch as valid JSON of the wrong type.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) {
    // The copy is taken now because the next SaveOwed overwrites this key.
    if (engine::SaveStore* store = DataController::Store()) store->CopyAside(key, "not a list of owed pictures");
    engine::Log::Warning("save: the owed pictures under " + key + " are unreadable (kept aside); nothing owed");
    return;
  }
  for (const nlohmann::json& entry : list) {
    OwedPicture picture;
    // value() throws on anything but an object, so is_object() comes first. A missing field yields
    // null and fails its type test; the picture then keeps its empty printer and is dropped below.
    if (entry.is_object() && entry.value("printer", nlohmann::json()).is_string() &&
        entry.value("picture", nlohmann::json()).is_number_integer()) {
      picture.printer = entry["printer"].get<std::string>();
      picture.picture = entry["picture"].get<int>();
      if (entry.contains("announce") && entry["announce"].is_string()) picture.announce = entry["announce"].get<std::string>();
    }
    const PrintData* row = picture.printer.empty() ? nullptr : PrinterById(picture.printer);
    if (!row || picture.picture < 0) {
      engine::Log::Warning("save: an owed picture under " + key + " names no picture of the printer table (" +
                           engine::BoundedJson::Shorten(entry.dump()) + "); dropped");
      continue;
    }
    owed_.push_back(picture);
  }
}

void WindowQueue::SaveOwed() const {
  nlohmann::json list = nlohmann::json::array();
  for (const OwedPicture& picture : owed_)
    list.push_back({{"printer", picture.printer}, {"picture", picture.picture}, {"announce", picture.announce}});
  DataController::Save(std::string(gc::kOwedPicturesKey), owed_.empty() ? std::string() : list.dump());
}

// Does not look for duplicates: adding the same picture twice makes two entries, and each Settle
// removes one.
void WindowQueue::AddOwed(const OwedPicture& picture) {
  owed_.push_back(picture);
  SaveOwed();
}

// Changes only the first entry that matches. When none does, for instance because the picture was
// settled already, nothing is saved.
void WindowQueue::SetAnnouncement(const std::string& printer, int picture, const std::string& announce) {
  for (OwedPicture& owed : owed_)
    if (owed.printer == printer && owed.picture == picture) {
      owed.announce = announce;
      SaveOwed();
      return;
    }
}

std::optional<OwedPicture> WindowQueue::Settle(const std::string& printer, int picture) {
  for (auto it = owed_.begin(); it != owed_.end(); ++it) {
    if (it->printer != printer || it->picture != picture) continue;
    // Copied before the erase, which destroys the entry the iterator points to.
    OwedPicture settled = *it;
    owed_.erase(it);
    SaveOwed();
    return settled;
  }
  return std::nullopt;
}

void WindowQueue::OpenNextIfAllowed() {
  if (owed_.empty() || unavailable_) return;
  // A picture window that is closing or being destroyed no longer holds up the next one.
  if (Popup* shown = shown_.Get(); shown && !shown->IsClosing() && !shown->node().IsDestroying()) return;
  if (!MayOpenNow()) return;
  GameController* controller = GameController::Instance();
  if (!controller) return;
  // A copy, because Settle takes the printer id by reference and erases the front entry it would
  // otherwise refer to.
  const OwedPicture next = owed_.front();
  const PrintData* row = PrinterById(next.printer);
  if (!row) {
    // A printer without a row has nothing to show, and left at the front it would block the
    // pictures behind it. The next one gets its turn on the next call.
    Settle(next.printer, next.picture);
    return;
  }
  // The launcher's own steps, with the picture's number as it was when the picture was counted.
  Popup* window = controller->Launch<PrinterPicRewardSetup>(
      windows::PrinterPicReward, [&](PrinterPicRewardSetup& ui) { ui.Show(*row, next.picture); });
  if (!window) {
    // The launcher has said why; the pictures stay owed for the next start rather than being
    // tried again every frame.
    unavailable_ = true;
    return;
  }
  shown_ = engine::Ref<Popup>(window);
}

// The first step kept under a name wins: a later one with the same name is discarded while the
// first waits, even if it would do something else.
void WindowQueue::AfterTimedGames(const std::string& name, std::function<void()> step) {
  if (!TimedGameOpen()) {
    if (step) step();
    return;
  }
  for (const auto& waiting : afterGames_)
    if (waiting.first == name) return;
  afterGames_.emplace_back(name, std::move(step));
}

void WindowQueue::Update(float) {
  if (!afterGames_.empty() && !TimedGameOpen()) {
    // Taken out of the member before running, because a step may call AfterTimedGames and so
    // append to the vector being walked. The clear() is there because a moved-from vector has no
    // guaranteed contents.
    auto steps = std::move(afterGames_);
    afterGames_.clear();
    for (auto& [name, step] : steps)
      if (step) step();
  }
  // Comes after the steps, so that a window one of them opened counts as the top window and the
  // picture waits behind it.
  OpenNextIfAllowed();
}
