#pragma once
// The saved settings record. Field names and order are the stored format.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct Setting {
  bool isMusicOn = true;  // music channel unmuted
  bool isAudioOn = true;  // sound-effect channel unmuted

  Setting() = default;
  Setting(bool isMusicOn, bool isAudioOn);

  nlohmann::ordered_json ToJson() const;
  static std::optional<Setting> FromJson(const nlohmann::ordered_json& record, const Setting& fallback,
                                         std::string* problem = nullptr);

  bool operator==(const Setting&) const = default;
};
