#pragma once
// What the game needs of the configuration's values, checked once (a test over the shipped
// asset, or at start-up). Each problem is one line naming the table, row and field.
#include <string>
#include <vector>

#include "Data/GameSettings.h"

// Upper bounds of the values that size memory or work: a printer picture is side x side cells,
// each a node of the printer window; every table row, dialog and line is held and shown (the
// shops instantiate one row each). Far above the shipped content (at most 24 rows, 8 pictures of
// 8 x 8 cells, 5 dialogs a chapter, 7 lines a dialog) and far below what stalls the game.
namespace SettingsBounds {
inline constexpr int kMaxPictureSide = 32;
inline constexpr int kMaxPicturesPerPrinter = 100;
inline constexpr size_t kMaxRowsPerTable = 200;
inline constexpr size_t kMaxDialogsPerChapter = 50;
inline constexpr size_t kMaxLinesPerDialog = 100;
}  // namespace SettingsBounds

// Every chapter the story reaches (0 to 20) with the dialogs its steps play, positive curves,
// at least one printer with positive sizes and times, challenges with a positive target, and
// ids that are distinct across all tables and collide with no other save key (flags live under
// bare ids), and nothing above the bounds. idsTestedByStory: item ids that story steps wait for; each must be an id of a table.
std::vector<std::string> ValidateGameSettings(const GameSettings& settings,
                                              const std::vector<std::string>& idsTestedByStory = {});
