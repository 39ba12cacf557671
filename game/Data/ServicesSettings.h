#pragma once
// The identifiers of the advertising and store services and the behaviour of the simulated
// video, read at start from assets/settings/services.json:
//
//   {"advert": {"appId": "...", "appKey": "...", "rewardedPlacementId": "..."},
//    "store": {"clientId": "...", "clientToken": "..."},
//    "simulatedVideo": {"videoSeconds": 6, "loadSeconds": 0.5, "failInit": false,
//                       "failLoad": false, "failPlayback": false, "rewardNotifications": 1}}
//
// The app key and the client token are credentials: they live only in that file and in memory,
// and no message ever quotes any of the five identifiers (errors name the field only).
// "simulatedVideo" and each of its fields are optional.
#include <string>
#include <string_view>

#include "Data/GameSettings.h"  // GameSettingsError
#include "engine/platform/AdvertSdk.h"

struct ServicesSettings {
  std::string advertAppId;
  std::string advertAppKey;
  std::string rewardedPlacementId;
  std::string storeClientId;
  std::string storeClientToken;
  engine::AdvertSimulation simulatedVideo;

  // Throw GameSettingsError naming the file and the field.
  static ServicesSettings LoadFile(const std::string& path);
  static ServicesSettings FromJsonText(std::string_view text, const std::string& fileName);

  // The settings of the running game (empty identifiers before SetActive).
  static const ServicesSettings& Active();
  static void SetActive(ServicesSettings settings);
  static void ClearActive();
};
