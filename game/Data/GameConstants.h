#pragma once
// Fixed texts of the game that the player never sees: save keys and their suffixes, formats,
// sound names and the roles of the texts table. Changing a save key orphans saved progress, so
// these are the stored format as much as the records' field names are.
#include <array>
#include <string_view>

namespace GameConstants {

// Records, one key each.
inline constexpr std::string_view kPlayerInfoKey = "PlayerInfo";
inline constexpr std::string_view kSettingKey = "Setting";
inline constexpr std::string_view kMakeMoneyInfoKey = "MakeMoneyInfo";
inline constexpr std::string_view kPrintInfoKey = "AIPrintInfo";
// Today's online seconds: prefix + today's local date text.
inline constexpr std::string_view kOnlineSecondsPrefix = "OnlineSeconds_";
// Universal time of the last pause, written in kUniversalTimeFormat.
inline constexpr std::string_view kQuitTimeKey = "QuitTime";
// Offline earnings worked out but not yet collected (an int; 0 or absent when none): kept until
// the player takes them, so a run that ends before they are paid does not lose them.
inline constexpr std::string_view kUnpaidOfflineKey = "UnpaidOfflineEarnings";
// Chapter 2's rent handed over (saved with the money it took), its reward not yet collected.
inline constexpr std::string_view kRentPaidKey = "RentPaid";
// Finished pictures whose reward has not been taken yet, oldest first: a JSON list of
// {"printer": text id, "picture": 0-based number, "announce": text id of the printer the picture
// made owned, or ""}. Empty or absent when nothing is owed.
inline constexpr std::string_view kOwedPicturesKey = "OwedPictures";

// Per-item keys: the item's id followed by one of these.
inline constexpr std::string_view kPrintedCountSuffix = "_printed";    // printer: finished pictures
inline constexpr std::string_view kPrintProgressSuffix = "_progress";  // printer: cells of the current picture
inline constexpr std::string_view kItemLevelSuffix = "_level";         // house and staff level
inline constexpr std::string_view kStaffStarsSuffix = "_stars";        // staff stars
inline constexpr std::string_view kClothVideoSuffix = "_video";        // outfit: videos watched
// Text id of the outfit worn.
inline constexpr std::string_view kCurrentClothKey = "CurrentCloth";
// Room part's current item: prefix + the SceneType member's name.
inline constexpr std::string_view kRoomPartPrefix = "RoomPart_";

// Dates. There is no device locale here, so the "short date pattern" is fixed: year, month and
// day without leading zeros, e.g. 2024/5/1. It is part of the per-day keys.
inline constexpr std::string_view kShortDatePattern = "yyyy/M/d";
// Universal time as stored under kQuitTimeKey, e.g. 2024-05-01 13:07:09 (always UTC).
inline constexpr std::string_view kUniversalTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Sound group played straight through the audio manager when the player level rises.
inline constexpr std::string_view kLevelUpSoundGroup = "levelup";

// Offline earnings: a tenth of the house income per second, for at most twelve hours.
inline constexpr float kOfflineEarningsRate = 0.1f;
inline constexpr float kOfflineEarningsMaxSeconds = 43200.0f;

// Highest levels the video offers give: the automatic tappers stop at 6, the tap multipliers
// (which start at 1) at 20. A saved level beyond them cannot come from play.
inline constexpr int kMaxAutoTapLevel = 6;
inline constexpr int kMaxMultiplierLevel = 20;
// The cooking steps of the money-making screen, 0 to 4.
inline constexpr int kLastCookingStep = 4;

// The configuration asset, relative to the asset root.
inline constexpr std::string_view kGameSettingsPath = "assets/settings/GameSettings.json";
// Folder of the texts table (every *.json file in it), relative to the asset root.
inline constexpr std::string_view kTextsFolder = "assets/texts";

// Roles of the texts table (assets/texts/*.json) used by the economy.
inline constexpr std::array<std::string_view, 9> kMoneyUnitRoles = {
    "money.unit.1e4",  "money.unit.1e8",  "money.unit.1e12", "money.unit.1e16", "money.unit.1e20",
    "money.unit.1e24", "money.unit.1e28", "money.unit.1e32", "money.unit.1e36"};
inline constexpr std::string_view kMoneySuffixRole = "money.suffix";
// Format with {0} = the new level; also used for tap-money levels granted by online rewards.
inline constexpr std::string_view kLevelUpToastRole = "toast.levelUp";
// What cleared labels show and what empty saved texts default to.
inline constexpr std::string_view kBlankTextRole = "text.blank";

}  // namespace GameConstants

namespace GameConstants {

// Tags of the tap pads (a pad's kind is its node's tag). The money pad's tag is the name of the
// tapping music track, so a money pad and the music it starts share one name.
inline constexpr std::string_view kExpTapTag = "exp";
inline constexpr std::string_view kMoneyTapTag = "tapping";
inline constexpr std::string_view kChallengeTapTag = "challenge";
inline constexpr std::string_view kPrinterTapTag = "printer";

// The services settings (advert and store identifiers, the simulated video), relative to the
// assets folder.
inline constexpr std::string_view kServicesSettingsPath = "settings/services.json";
// The main scene's template.
inline constexpr std::string_view kMainScenePath = "scenes/Main";

}  // namespace GameConstants
