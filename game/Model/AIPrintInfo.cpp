#include "Model/AIPrintInfo.h"

#include "Model/RecordReader.h"

nlohmann::ordered_json AIPrintInfo::ToJson() const {
  nlohmann::ordered_json j;
  j["curAutoPrinterTime"] = RecordReader::Storable(curAutoPrinterTime);
  j["printerIndex"] = printerIndex;
  j["pigClick"] = pigClick;
  return j;
}

std::optional<AIPrintInfo> AIPrintInfo::FromJson(const nlohmann::ordered_json& record, const AIPrintInfo& fallback,
                                                 std::string* problem) {
  AIPrintInfo r = fallback;
  RecordReader reader(record);
  reader.Field("curAutoPrinterTime", r.curAutoPrinterTime);
  reader.Field("printerIndex", r.printerIndex);
  reader.Field("pigClick", r.pigClick);
  if (reader.Ok()) return r;
  if (problem) *problem = reader.Problem();
  return std::nullopt;
}
