/*
 * Mirrors recent log lines into a text panel that a button opens and closes. Awake ties the
 * button's click to TogglePanel, and Update calls Refresh while the panel is active. Refresh
 * compares the log's entry count and last text with the values kept from its previous rebuild, and
 * rewrites the text only when either differs.
 */
#include "engine/platform/DebugConsole.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<DebugConsole>("DebugConsole", [](DebugConsole& c, FieldBinder& f) {
  f.NodeRef("consoleButton", c.consoleButton);
  f.NodeRef("consolePanel", c.consolePanel);
  f.ComponentRef("consoleText", c.consoleText);
  f.Field("maxLines", c.maxLines);
});

const char* LevelMark(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "I ";
    case LogLevel::Warning: return "W ";
    case LogLevel::Error: return "E ";
  }
  return "  ";
}
}  // namespace

DebugConsole::DebugConsole() {
  DefineMethod("TogglePanel", [this] { TogglePanel(); });
  DefineMethod("ShowPopupButton", [this] { ShowPopupButton(); });
  DefineMethod("HidePopupButton", [this] { HidePopupButton(); });
}

void DebugConsole::Awake() {
  if (consoleButton)
    if (auto* button = consoleButton->GetComponent<Button>()) {
      // The handler looks the console up through a Ref at each click, so a click that finds it
      // gone does nothing.
      Ref<DebugConsole> self(this);
      click_ = button->onClick.Subscribe([self] {
        if (DebugConsole* console = self.Get()) console->TogglePanel();
      });
    }
}

void DebugConsole::ShowPopupButton() {
  if (consoleButton) consoleButton->SetActive(true);
}

// Closes the panel as well; ShowPopupButton later brings back the button alone.
void DebugConsole::HidePopupButton() {
  if (consoleButton) consoleButton->SetActive(false);
  HidePanel();
}

bool DebugConsole::IsPopupButtonShown() const { return consoleButton && consoleButton->ActiveSelf(); }

void DebugConsole::ShowPanel() {
  if (!consolePanel) return;
  consolePanel->SetActive(true);
  // Forgetting what was shown last makes Refresh rebuild the text for any log that has entries.
  shownCount_ = 0;
  shownLast_.clear();
  Refresh();
}

void DebugConsole::HidePanel() {
  if (consolePanel) consolePanel->SetActive(false);
}

void DebugConsole::TogglePanel() {
  if (IsPanelShown())
    HidePanel();
  else
    ShowPanel();
}

bool DebugConsole::IsPanelShown() const { return consolePanel && consolePanel->ActiveSelf(); }

void DebugConsole::Refresh() {
  if (!consoleText) return;
  std::vector<LogEntry> entries = Log::Recent();
  // Nothing new since the last refresh: leave the text (and the renderer's cache) alone.
  if (entries.size() == shownCount_ && (entries.empty() || entries.back().text == shownLast_)) return;
  shownCount_ = entries.size();
  shownLast_ = entries.empty() ? std::string() : entries.back().text;
  // Index of the oldest line shown: 100 entries with maxLines 40 start at 60. A negative maxLines
  // counts as 0, because casting it straight to size_t would give a huge limit.
  const size_t first = entries.size() > static_cast<size_t>(std::max(maxLines, 0))
                           ? entries.size() - static_cast<size_t>(std::max(maxLines, 0))
                           : 0;
  std::string text;
  for (size_t i = first; i < entries.size(); ++i) {
    // Each line begins with a two-character mark, so the text is empty only before the first line,
    // even when a log entry is blank.
    if (!text.empty()) text += '\n';
    text += LevelMark(entries[i].level);
    text += entries[i].text;
  }
  consoleText->text = std::move(text);
}

void DebugConsole::Update(float) {
  if (IsPanelShown()) Refresh();
}

}  // namespace engine
