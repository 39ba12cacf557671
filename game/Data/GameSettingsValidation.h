#pragma once
// What the game needs of the configuration's values, checked once (a test over the shipped
// asset, or at start-up). Each problem is one line naming the table, row and field.
#include <string>
#include <vector>

#include "Data/GameSettings.h"

// Every chapter the story reaches (0 to 20) with the dialogs its steps play, positive curves,
// at least one printer with positive sizes and times, challenges with a positive target, and
// ids that are distinct across all tables and collide with no other save key (flags live under
// bare ids). idsTestedByStory: item ids that story steps wait for; each must be an id of a table.
std::vector<std::string> ValidateGameSettings(const GameSettings& settings,
                                              const std::vector<std::string>& idsTestedByStory = {});
