/*
 * Keeps titled progress entries and draws one of them into optional interface pieces. Register
 * only stores an entry; SetValue needs it to be there already, then updates it, remembers its
 * title, activates the panel and draws it. Hide deactivates the panel but keeps the entries and
 * the last title.
 */
#include "engine/platform/SkillProgressPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
const bool registered =
    ComponentRegistry::Register<SkillProgressPanel>("SkillProgressPanel", [](SkillProgressPanel& p, FieldBinder& f) {
      f.NodeRef("panel", p.panel);
      f.ComponentRef("titleText", p.titleText);
      f.ComponentRef("valueText", p.valueText);
      f.ComponentRef("descriptionText", p.descriptionText);
      f.ComponentRef("fill", p.fill);
      f.ComponentRef("icon", p.icon);
      f.Field("valueFormat", p.valueFormat);
    });

// Rounds down, so 2.9 gives "2" and -0.5 gives "-1". Infinity and NaN give "0", and the clamp
// keeps the cast within the range of long long.
std::string Whole(float value) {
  if (!std::isfinite(value)) return "0";
  return std::to_string(static_cast<long long>(std::floor(std::clamp(value, -9.0e18f, 9.0e18f))));
}

// Replaces every occurrence of both placeholders, searching from the start again after each
// replacement. The inserted texts must therefore not contain a placeholder themselves; the digits
// from Whole never do.
std::string FillIn(std::string pattern, const std::string& first, const std::string& second) {
  for (auto [key, text] : {std::pair<const char*, const std::string*>{"{0}", &first}, {"{1}", &second}})
    for (size_t at; (at = pattern.find(key)) != std::string::npos;) pattern.replace(at, 3, *text);
  return pattern;
}
}  // namespace

bool SkillProgressPanel::Register(const std::string& title, float value, float maximum, const std::string& description,
                                  const std::string& iconSprite) {
  if (Find(title)) {
    Log::Info("skill progress: an entry '" + title + "' exists already; the second one is ignored");
    return false;
  }
  entries_.push_back({title, value, maximum, description, iconSprite});
  return true;
}

bool SkillProgressPanel::SetValue(const std::string& title, float value) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.title == title; });
  if (it == entries_.end()) {
    Log::Error("skill progress: no entry '" + title + "' to set");
    return false;
  }
  it->value = value;
  shown_ = title;
  if (panel && !panel->ActiveSelf()) panel->SetActive(true);
  Draw(*it);
  return true;
}

void SkillProgressPanel::Hide() {
  if (panel) panel->SetActive(false);
}

void SkillProgressPanel::Draw(const Entry& entry) {
  // Only the drawn number is limited; the entry keeps the value it was given. With a maximum of
  // 100, a value of 120 draws as 100 and fills the bar. Without a positive maximum there is no
  // upper cap and the fill stays 0, which also avoids dividing by zero.
  const float shown = entry.maximum > 0 ? std::clamp(entry.value, 0.0f, entry.maximum) : std::max(entry.value, 0.0f);
  if (titleText) titleText->text = entry.title;
  if (descriptionText) descriptionText->text = entry.description;
  if (valueText) valueText->text = FillIn(valueFormat, Whole(shown), Whole(entry.maximum));
  if (fill) fill->fillAmount = entry.maximum > 0 ? shown / entry.maximum : 0.0f;
  if (icon && !entry.icon.empty()) icon->sprite = entry.icon;
}

// The pointer leads into entries_, so a later Register may invalidate it when the vector grows.
const SkillProgressPanel::Entry* SkillProgressPanel::Find(const std::string& title) const {
  for (const Entry& entry : entries_)
    if (entry.title == title) return &entry;
  return nullptr;
}

// Stricter than the ActiveSelf test in SetValue: a panel switched on beneath an inactive ancestor
// does not count as shown.
bool SkillProgressPanel::IsShown() const { return panel && panel->ActiveInHierarchy(); }

SkillProgressPanel* SkillProgressPanel::Of(const Scene& scene) {
  for (SkillProgressPanel* found : scene.FindObjectsOfType<SkillProgressPanel>(true))
    if (!found->IsDestroying()) return found;
  return nullptr;
}

}  // namespace engine
