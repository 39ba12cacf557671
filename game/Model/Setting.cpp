#include "Model/Setting.h"

#include "Model/RecordReader.h"

Setting::Setting(bool isMusicOn, bool isAudioOn) : isMusicOn(isMusicOn), isAudioOn(isAudioOn) {}

nlohmann::ordered_json Setting::ToJson() const {
  nlohmann::ordered_json j;
  j["isMusicOn"] = isMusicOn;
  j["isAudioOn"] = isAudioOn;
  return j;
}

std::optional<Setting> Setting::FromJson(const nlohmann::ordered_json& record, const Setting& fallback,
                                         std::string* problem) {
  Setting r = fallback;
  RecordReader reader(record);
  reader.Field("isMusicOn", r.isMusicOn);
  reader.Field("isAudioOn", r.isAudioOn);
  if (reader.Ok()) return r;
  if (problem) *problem = reader.Problem();
  return std::nullopt;
}
