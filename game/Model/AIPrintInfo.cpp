/*
 * Stored and read through the VisitFields list beside the struct, so a new field needs adding
 * there alone.
 */
#include "Model/AIPrintInfo.h"

nlohmann::ordered_json AIPrintInfo::ToJson() const { return RecordReader::Write(*this); }

AIPrintInfo AIPrintInfo::FromJson(const nlohmann::ordered_json& record, const AIPrintInfo& fallback,
                                  std::vector<std::string>* problems) {
  return RecordReader::Read(record, fallback, problems);
}
