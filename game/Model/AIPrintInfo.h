#pragma once
// The saved printer record. Field names and order are the stored format.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Model/RecordReader.h"

struct AIPrintInfo {
  float curAutoPrinterTime = 0;  // automatic printing seconds left; may end below 0
  int printerIndex = 0;          // current printer in printData; -1: no printer has pictures left
  int pigClick = 0;              // piggy-bank count, +1 per printed cell

  nlohmann::ordered_json ToJson() const;
  // The stored record over fallback, field by field (see RecordReader).
  static AIPrintInfo FromJson(const nlohmann::ordered_json& record, const AIPrintInfo& fallback,
                              std::vector<std::string>* problems = nullptr);

  bool operator==(const AIPrintInfo&) const = default;
};

template <typename Visitor>
void VisitFields(AIPrintInfo& r, Visitor&& f) {
  f("curAutoPrinterTime", r.curAutoPrinterTime);
  f("printerIndex", r.printerIndex, FieldRange::AtLeast(-1));
  f("pigClick", r.pigClick, FieldRange::AtLeast(0));
}
