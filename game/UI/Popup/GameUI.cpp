#include "UI/Popup/GameUI.h"

#include <cmath>

#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<GameUI>("GameUI", [](GameUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("money", ui.money);
  f.ComponentRef("exp", ui.exp);
  f.ComponentRef("level", ui.level);
  f.ComponentRef("videoButton", ui.videoButton);
});
}  // namespace

void GameUI::Refresh() {
  if (money) money->text = Texts::Format("gameui.money", DataController::FormatMoney(DataController::playerInfo.money));
  if (exp) exp->text = Texts::Format("gameui.exp", static_cast<long long>(std::floor(DataController::playerInfo.exp)));
  if (level) level->text = Texts::Format("gameui.level", DataController::PlayerLevel());
}

void GameUI::Awake() {
  if (videoButton) videoClick_ = videoButton->onClick.Subscribe([this] { OnVideoClick(); });
}

void GameUI::OnVideoClick() {
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  ads->ShowRewardedAd(this, [] {
    const float amount = DataController::MoneyPerTap() * static_cast<float>(VideoRewardTaps);
    DataController::AddMoney(static_cast<double>(amount));
    DataController::SaveAll();
    if (GameController* controller = GameController::Instance())
      controller->OpenRewardPopup({RewardType::Money, DataController::FormatMoney(amount), "", VideoRewardTaps}, {});
  });
}

void GameUI::OnEnable() {
  Refresh();
  auto refresh = [this] { Refresh(); };
  listeners_.Add(DataController::MoneyChanged.Subscribe(refresh));
  listeners_.Add(DataController::ExpChanged.Subscribe(refresh));
  listeners_.Add(DataController::LevelUp.Subscribe(refresh));
}

void GameUI::OnDisable() { listeners_.Clear(); }
