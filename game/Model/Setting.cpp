/*
 * Converts the two sound switches to and from JSON by their VisitFields list; a stored 0 or 1 is
 * refused, not converted.
 */
#include "Model/Setting.h"

Setting::Setting(bool isMusicOn, bool isAudioOn) : isMusicOn(isMusicOn), isAudioOn(isAudioOn) {}

nlohmann::ordered_json Setting::ToJson() const { return RecordReader::Write(*this); }

Setting Setting::FromJson(const nlohmann::ordered_json& record, const Setting& fallback,
                          std::vector<std::string>* problems) {
  return RecordReader::Read(record, fallback, problems);
}
