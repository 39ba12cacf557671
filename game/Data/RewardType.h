#pragma once
#include "Data/EnumNames.h"

// Kind of a reward to show and pay: picks the reward window's icon and layout. SEC is a staff
// member, SECUpgrade a staff upgrade, Pot the money-making screen's pot, MakeMoneyCount money per
// tap times count, TripleMoneyTime triple-money seconds, MakeMoneyLevel tap-money levels.
enum class RewardType : int {
  Money = 0,
  ExpLevel = 1,
  Car = 2,
  House = 3,
  SEC = 4,
  SECUpgrade = 5,
  Pot = 6,
  MakeMoneyCount = 7,
  TripleMoneyTime = 8,
  MakeMoneyLevel = 9,
  Printer = 10,
  PrinterPic = 11,
};

template <>
struct EnumNames<RewardType> {
  static constexpr std::string_view typeName = "RewardType";
  static constexpr std::array<std::string_view, 12> members = {
      "Money", "ExpLevel", "Car", "House", "SEC", "SECUpgrade", "Pot", "MakeMoneyCount",
      "TripleMoneyTime", "MakeMoneyLevel", "Printer", "PrinterPic"};
};
