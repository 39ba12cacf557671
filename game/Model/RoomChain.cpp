/*
 * Gathers one part's rows in table order and finds the current one by its saved id. The saved id
 * is loaded again on each call, so Current and Next follow a purchase without rebuilding the
 * chain.
 */
#include "Model/RoomChain.h"

#include "Controllers/DataController.h"
#include "Data/GameConstants.h"
#include "Data/GameSettings.h"
#include "engine/core/Log.h"

RoomChain::RoomChain(SceneType p) : part(p) {
  // Keeps pointers into the active configuration's rows, so a chain must not outlive them.
  for (const SceneData& row : GameSettings::Active().sceneData)
    if (row.type == part) items.push_back(&row);
}

std::string RoomChain::SaveKey(SceneType part) {
  return std::string(GameConstants::kRoomPartPrefix) + std::string(EnumName(part));
}

size_t RoomChain::CurrentIndex() const {
  const std::string saved = DataController::Load(SaveKey(part), std::string());
  if (saved.empty()) return 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->id == saved) return i;
  engine::Log::Warning("room: saved item '" + saved + "' under " + SaveKey(part) + " is not an item of the " +
                       std::string(EnumName(part)) + " part; its starting item counts");
  return 0;
}

// CurrentIndex returns 0 even for an empty chain, so emptiness is tested before indexing.
const SceneData* RoomChain::Current() const { return items.empty() ? nullptr : items[CurrentIndex()]; }

const SceneData* RoomChain::Next() const {
  if (items.empty()) return nullptr;
  const size_t next = CurrentIndex() + 1;
  return next < items.size() ? items[next] : nullptr;
}
