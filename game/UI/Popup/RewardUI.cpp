/*
 * Dresses one shared window for whichever reward it is given, then waits for a held pointer to
 * dismiss it. ShowReward first puts the texts and the speech bubble in a neutral state, and the
 * switch on the reward's kind then sets the icon or the staff figure. Update counts the time and,
 * once closeDelay has passed, runs the stored callback and closes. The caller's follow-up belongs
 * in that callback, which runs before the window starts closing.
 */
#include "UI/Popup/RewardUI.h"

#include <random>

#include "Controllers/AudioController.h"
#include "Data/GameConstants.h"
#include "Data/Texts.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<RewardUI>("RewardUI", [](RewardUI& ui, engine::FieldBinder& f) {
  f.Field("secDialog", ui.secDialog);
  f.NodeRef("lightObj", ui.lightObj);
  f.ComponentRef("rewardIcon", ui.rewardIcon);
  f.ComponentRef("rewardText", ui.rewardText);
  f.ComponentRef("tipText", ui.tipText);
  f.ComponentRef("secAddText", ui.secAddText);
  f.ComponentRef("secDialogText", ui.secDialogText);
  f.Field("closeDelay", ui.closeDelay);
});

// Put before the staff member's line in the speech bubble.
constexpr std::string_view kStaffSpeechPrefixRole = "reward.staffSpeechPrefix";
// + the member's id: the member's own line.
constexpr std::string_view kStaffLineRolePrefix = "staff.line.";

// One generator for all reward windows, seeded on first use, so that successive windows continue
// one sequence.
std::mt19937& SpeechRandom() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}
}  // namespace

RewardUI::RewardUI() = default;

void RewardUI::ShowReward(const RewardData& rewardData, std::function<void()> action) {
  onClose = std::move(action);
  if (lightObj) lightObj->SetActive(true);
  if (rewardText) rewardText->node().SetActive(true);

  if (lightObj)
    engine::DOLocalRotate(*lightObj, 180, 1, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
  // Yoyo runs the colour to grey and back, one second each way, until the tween is ended.
  if (tipText) engine::DOColor(*tipText, engine::Color{0.5f, 0.5f, 0.5f, 1}, 1).SetLoops(-1, engine::LoopType::Yoyo);

  const std::string blank = Texts::Get(GameConstants::kBlankTextRole);
  if (rewardText) rewardText->text = rewardData.name;
  if (secAddText) secAddText->text = blank;
  // The bubble is the speech text's parent node. It is hidden for every kind here, and only the
  // staff branch shows it again.
  engine::Node* bubble = secDialogText ? secDialogText->node().Parent() : nullptr;
  if (bubble) bubble->SetActive(false);

  // Fixed sizes for ordinary icons; the staff branch uses the sprite's native size instead.
  auto icon = [this](const std::string& sprite, engine::Vec2 size) {
    if (!rewardIcon) return;
    rewardIcon->sprite = sprite;
    rewardIcon->node().SetSize(size);
  };
  auto staff = [&](const std::string& secAdd) {
    if (rewardIcon) {
      rewardIcon->sprite = StaffFigurePrefix + rewardData.id + StaffFigureSuffix;
      rewardIcon->SetNativeSize();
    }
    // The name set above is taken back for staff: a new member shows no name, and an upgrade shows
    // it in secAddText instead.
    if (rewardText) rewardText->text = blank;
    if (secAddText) secAddText->text = secAdd;
    if (bubble) bubble->SetActive(true);
    if (secDialogText) {
      // A member with a line of its own says it (the mentor who taught the girl does not thank
      // her for taking her in); the others say one of the shared lines.
      std::string line;
      if (const std::string own = std::string(kStaffLineRolePrefix) + rewardData.id; Texts::Has(own)) {
        line = Texts::Get(own);
      } else if (!secDialog.empty()) {
        // Both bounds are inclusive, so four lines give 0 to 3. An empty list must not get here,
        // since size() - 1 would wrap round; the bubble then holds the prefix alone.
        std::uniform_int_distribution<size_t> pick(0, secDialog.size() - 1);
        line = secDialog[pick(SpeechRandom())];
      }
      secDialogText->text = Texts::Get(kStaffSpeechPrefixRole) + line;
    }
  };
  switch (rewardData.RewardType) {
    case RewardType::Money:
    case RewardType::MakeMoneyCount: icon(MoneyIcon, {245, 217}); break;
    case RewardType::ExpLevel: icon(ExpLevelIcon, {310, 215}); break;
    // The id completes the sprite name: id 3 gives car/3.
    case RewardType::Car: icon(CarIconPrefix + rewardData.id, {540, 286}); break;
    case RewardType::SEC: staff(blank); break;
    case RewardType::SECUpgrade: staff(rewardData.name); break;
    case RewardType::Pot: icon(PotIcon, {342, 266}); break;
    case RewardType::TripleMoneyTime: icon(TripleMoneyIcon, {300, 300}); break;
    case RewardType::House:
    case RewardType::MakeMoneyLevel:
    case RewardType::Printer:
    case RewardType::PrinterPic: break;  // the template's icon
  }
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::reward);
}

void RewardUI::Update(float deltaTime) {
  elapsed += deltaTime;
  // Strictly greater: with a delay of 0.5, a frame landing exactly on 0.5 still waits.
  if (!(elapsed > closeDelay) || closed) return;
  engine::Scene* scene = GetScene();
  // Held, not newly pressed: a finger down since before the window opened dismisses it as soon as
  // the delay is over.
  if (!scene || !scene->Service<engine::PointerRouter>().IsPrimaryHeld()) return;
  // Set before the callback, so later frames during the closing animation, with the finger still
  // down, cannot run it again.
  closed = true;
  // A copy: the callback may open the next reward, and nothing it does can pull it away.
  if (std::function<void()> callback = onClose) callback();
  Close();
}
