/*
 * Binds the rows already in the template to the chapter table on each enable, then resets the
 * scroll position and points out the go button in a few story states. The go button looks up the
 * current chapter, matches its name against four text roles and hands over to a minigame; failing
 * that, it shows the mission tip and closes the list.
 */
#include "UI/Popup/PlotListUI.h"

#include <string>
#include <utility>

#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameSettings.h"
#include "Data/Texts.h"
#include "UI/Popup/PlotListItem.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollView.h"

namespace {
const bool registered = RegisterPopup<PlotListUI>("PlotListUI", [](PlotListUI& ui, engine::FieldBinder& f) {
  f.NodeRef("plotParent", ui.plotParent);
  f.NodeRef("goPlotBtn", ui.goPlotBtn);
  f.ComponentRef("scrollRect", ui.scrollRect);
});

// The chapters whose go button starts a minigame, by the chapter's name (text roles).
constexpr const char* kLeaveHomeChapterRole = "plot.name.leaveHome";
constexpr const char* kFindExceptionChapterRole = "plot.name.findException";
constexpr const char* kChooseDressChapterRole = "plot.name.chooseDress";
constexpr const char* kTreatWoundChapterRole = "plot.name.treatWound";

// The story states in which the go button is pointed out.
constexpr std::pair<int, int> kHighlightedStates[] = {{3, 0}, {6, 0}, {9, 1}, {13, 1}};
}  // namespace

PlotListUI::PlotListUI() {
  DefineMethod("GoPlot", [this] { GoPlot(); });
  DefineMethod("Close", [this] { Close(); });
}

void PlotListUI::OnEnable() { RefreshPlotList(); }

void PlotListUI::RefreshPlotList() {
  const auto& chapters = GameSettings::Active().plotData;
  if (plotParent) {
    // Row i takes chapter i, so the template needs at least as many rows as the table has
    // chapters; chapters past the last row are not listed.
    std::vector<PlotListItem*> rows = plotParent->GetComponentsInChildren<PlotListItem>(false);
    for (size_t i = 0; i < rows.size(); ++i) {
      // A template with more rows than there are chapters: the extra rows show nothing.
      if (i >= chapters.size()) {
        rows[i]->node().SetActive(false);
        continue;
      }
      rows[i]->BindPlot(chapters[i]);
    }
  }
  if (scrollRect && scrollRect->content) scrollRect->content->anchoredPosition = ContentStart;

  const int chapter = DataController::playerInfo.currentPlot;
  const int step = DataController::playerInfo.currentPlotStep;
  // Chapter and step must both match: chapter 9 at step 1 highlights the button, chapter 9 at step
  // 0 does not.
  for (const auto& [c, s] : kHighlightedStates)
    if (chapter == c && step == s && goPlotBtn)
      if (GameController* controller = GameController::Instance()) controller->HighlightButton(goPlotBtn);
}

void PlotListUI::GoPlot() {
  GameController* controller = GameController::Instance();
  const auto& chapters = GameSettings::Active().plotData;
  const int index = DataController::playerInfo.currentPlot;
  // Checked before the cast below, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(chapters.size())) {
    engine::Log::Error("chapter list: chapter " + std::to_string(index) + " is not in the chapter table");
    Close();
    return;
  }
  const PlotData& chapter = chapters[static_cast<size_t>(index)];
  if (controller && DataController::PlayerLevel() >= chapter.unlockLevel) {
    const std::string& name = chapter.name;
    // The chapter table's name must equal the role's text exactly, or the chapter counts as having
    // no minigame. The list hands itself to the controller and is not closed here.
    if (name == Texts::Get(kLeaveHomeChapterRole)) {
      controller->OpenLeaveHome(this);
      return;
    }
    if (name == Texts::Get(kFindExceptionChapterRole)) {
      controller->OpenFindException(this);
      return;
    }
    if (name == Texts::Get(kChooseDressChapterRole)) {
      controller->OpenChooseDress(this);
      return;
    }
    if (name == Texts::Get(kTreatWoundChapterRole)) {
      controller->OpenTreatWound(this);
      return;
    }
  }
  // Reached when the level is too low (4 against an unlockLevel of 5) or when no name matched.
  if (controller) controller->ShowMissionTip();
  Close();
}

void PlotListUI::Close() {
  // Closed once: a second close would refresh the main screen and run its story again.
  if (IsClosing()) return;
  DataController::LevelUp.Raise();
  Popup::Close();
}
