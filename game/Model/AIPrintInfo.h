#pragma once
// The saved printer record. Field names and order are the stored format.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct AIPrintInfo {
  float curAutoPrinterTime = 0;  // automatic printing seconds left; may end below 0
  int printerIndex = 0;          // current printer in printData; -1: no printer has pictures left
  int pigClick = 0;              // piggy-bank count, +1 per printed cell

  nlohmann::ordered_json ToJson() const;
  static std::optional<AIPrintInfo> FromJson(const nlohmann::ordered_json& record, const AIPrintInfo& fallback,
                                             std::string* problem = nullptr);

  bool operator==(const AIPrintInfo&) const = default;
};
