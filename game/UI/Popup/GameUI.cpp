#include "UI/Popup/GameUI.h"

#include <cmath>

#include "Controllers/DataController.h"
#include "Data/Texts.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<GameUI>("GameUI", [](GameUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("money", ui.money);
  f.ComponentRef("exp", ui.exp);
  f.ComponentRef("level", ui.level);
});
}  // namespace

void GameUI::Refresh() {
  if (money) money->text = Texts::Format("gameui.money", DataController::FormatMoney(DataController::playerInfo.money));
  if (exp) exp->text = Texts::Format("gameui.exp", static_cast<long long>(std::floor(DataController::playerInfo.exp)));
  if (level) level->text = Texts::Format("gameui.level", DataController::PlayerLevel());
}

void GameUI::OnEnable() {
  Refresh();
  auto refresh = [this] { Refresh(); };
  listeners_.Add(DataController::MoneyChanged.Subscribe(refresh));
  listeners_.Add(DataController::ExpChanged.Subscribe(refresh));
  listeners_.Add(DataController::LevelUp.Subscribe(refresh));
}

void GameUI::OnDisable() { listeners_.Clear(); }
