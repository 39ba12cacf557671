#pragma once
// Texts the car and house shops share: roles of the texts table (the percent format is in
// assets/texts/shops.json; the not-enough-money text and the lock format are the stall's and the
// staff shop's too) and the percent text of a tap-money bonus.
#include <string>

namespace ShopTexts {

inline constexpr const char* NotEnoughMoneyRole = "shop.notEnoughMoney";
// {0}: the stall level from which a row can be bought.
inline constexpr const char* LockLevelRole = "shop.lockLevel";
// {0}: a bonus in percent.
inline constexpr const char* PercentRole = "shop.percent";

// The percent format applied to a percentage computed in single precision. The number keeps
// the seven significant digits a float holds, so 10 % + 25 % reads 35, not 35.000004.
std::string Percent(float percent);

}  // namespace ShopTexts
