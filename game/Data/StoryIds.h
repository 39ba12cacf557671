#pragma once
// The particular items the story waits for, and the free defaults. Each is an id of a
// configuration table (the shipped configuration test checks that every one exists).
#include <array>
#include <string_view>

namespace StoryIds {
inline constexpr std::string_view kTutorialStaff = "sec_01";      // hired in chapter 2, upgraded in 5
inline constexpr std::string_view kChapter5Car = "car_01";
inline constexpr std::string_view kChapter11Car = "car_03";
inline constexpr std::string_view kChapter8House = "house_01";
inline constexpr std::string_view kChapter12House = "house_03";
inline constexpr std::string_view kChapter14Staff = "sec_05";
inline constexpr std::string_view kChapter15Car = "car_04";
inline constexpr std::string_view kChapter16Printer = "printer_03";
inline constexpr std::string_view kChapter19House = "house_06";
inline constexpr std::string_view kDefaultCloth = "cloth_01";

// Room items of the three gate sets (chapters 7, 10 and 17), one per room part, in the order
// Window, Bed, Cupboard, Floor; and each part's free default item.
inline constexpr std::array<std::string_view, 4> kGateChapter7 = {"scene_window_02", "scene_bed_02", "scene_cupboard_02", "scene_floor_02"};
inline constexpr std::array<std::string_view, 4> kGateChapter10 = {"scene_window_04", "scene_bed_04", "scene_cupboard_04", "scene_floor_04"};
inline constexpr std::array<std::string_view, 4> kGateChapter17 = {"scene_window_06", "scene_bed_06", "scene_cupboard_06", "scene_floor_06"};
inline constexpr std::array<std::string_view, 4> kDefaultRoomItems = {"scene_window_01", "scene_bed_01", "scene_cupboard_01", "scene_floor_01"};
}  // namespace StoryIds
