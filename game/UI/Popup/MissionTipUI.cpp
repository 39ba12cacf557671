/*
 * Shows the current chapter's name and mission on a panel that scales up when enabled and scales
 * away before its node is destroyed. OnEnable fills the texts and schedules Close by name; Close
 * may also be called earlier, and it ends in DestroySelf either way. The closing_ flag lets the
 * shrinking start once per showing.
 */
#include "UI/Popup/MissionTipUI.h"

#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<MissionTipUI>("MissionTipUI", [](MissionTipUI& ui, engine::FieldBinder& f) {
      f.ComponentRef("title", ui.title);
      f.ComponentRef("tip", ui.tip);
    });
}  // namespace

MissionTipUI::MissionTipUI() {
  DefineMethod(CloseMethod, [this] { Close(); });
}

// The panel is reached as the parent of the title's node, so without a bound title there is
// nothing to scale.
engine::Node* MissionTipUI::Panel() const { return title ? title->node().Parent() : nullptr; }

void MissionTipUI::OnEnable() {
  closing_ = false;
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::click);
  if (engine::Node* panel = Panel()) {
    engine::KillTweensOf(panel);
    engine::DOScale(*panel, 1.0f, ScaleSeconds).SetEase(engine::Ease::Linear);
  }
  const auto& chapters = GameSettings::Active().plotData;
  const int index = DataController::playerInfo.currentPlot;
  if (index >= 0 && index < static_cast<int>(chapters.size())) {
    const PlotData& chapter = chapters[static_cast<size_t>(index)];
    if (title) title->text = chapter.name;
    if (tip) tip->text = chapter.tip;
  } else {
    engine::Log::Error("mission tip: chapter " + std::to_string(index) + " is not in the chapter table");
  }
  // The delay counts from enabling, so it includes the 0.2 seconds of growing: full size lasts
  // about 2.8 seconds and the tip is gone after about 3.2.
  Invoke(CloseMethod, ShownSeconds);
}

void MissionTipUI::Close() {
  // Closing early leaves no delayed close behind to shrink it a second time.
  CancelInvoke(CloseMethod);
  if (closing_) return;
  closing_ = true;
  engine::Node* panel = Panel();
  // With no panel there is no tween whose end could destroy the tip, so it goes at once.
  if (!panel) {
    DestroySelf();
    return;
  }
  engine::KillTweensOf(panel);
  engine::Ref<MissionTipUI> self(this);
  engine::DOScale(*panel, 0.0f, ScaleSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (MissionTipUI* ui = self.Get()) ui->DestroySelf();
  });
}

void MissionTipUI::DestroySelf() { node().Destroy(); }
