/*
 * Formats a bonus into the shops' percent pattern; even a long %.7g result such as -1.234567e-38
 * fits the 32-character buffer.
 */
#include "UI/Popup/ShopTexts.h"

#include <cstdio>

#include "Data/Texts.h"

namespace ShopTexts {

std::string Percent(float percent) {
  char number[32];
  std::snprintf(number, sizeof number, "%.7g", static_cast<double>(percent));
  return Texts::FormatPattern(Texts::Get(PercentRole), {number});
}

}  // namespace ShopTexts
