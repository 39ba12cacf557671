#pragma once
// The items of one room part in the order they are bought (the part's rows of the room table,
// in table order) and where the part stands on that chain, from the part's saved current item.
// The main screen and the room-upgrade window both read a part through this, so they agree on
// what is current and what comes next.
#include <cstddef>
#include <string>
#include <vector>

#include "Data/SceneData.h"
#include "Data/SceneType.h"

class RoomChain {
 public:
  // The chain of the part in the active configuration.
  explicit RoomChain(SceneType part);

  SceneType part;
  std::vector<const SceneData*> items;  // rows of the active configuration's room table

  // Save key of the part's current item: the fixed prefix followed by the part's member name.
  static std::string SaveKey(SceneType part);

  // Place of the current item in the chain. Nothing saved means the starting item (0); so does
  // a saved id that is not an item of this part (the configuration changed after the save),
  // which is logged.
  size_t CurrentIndex() const;
  // The current item, or nullptr when the part has no item at all.
  const SceneData* Current() const;
  // The item bought next, or nullptr when the chain is complete.
  const SceneData* Next() const;
};
