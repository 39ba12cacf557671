#pragma once
// Starts the store and login service once when the main scene starts; nothing else of that
// service is used.
#include "engine/core/Component.h"

class ChannelManager : public engine::Component {
 public:
  void Start() override;
};
