#pragma once
// The saved settings record. Field names and order are the stored format.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Model/RecordReader.h"

struct Setting {
  bool isMusicOn = true;  // music channel unmuted
  bool isAudioOn = true;  // sound-effect channel unmuted

  Setting() = default;
  Setting(bool isMusicOn, bool isAudioOn);

  nlohmann::ordered_json ToJson() const;
  // The stored record over fallback, field by field (see RecordReader).
  static Setting FromJson(const nlohmann::ordered_json& record, const Setting& fallback,
                          std::vector<std::string>* problems = nullptr);

  bool operator==(const Setting&) const = default;
};

template <typename Visitor>
void VisitFields(Setting& r, Visitor&& f) {
  f("isMusicOn", r.isMusicOn);
  f("isAudioOn", r.isAudioOn);
}
