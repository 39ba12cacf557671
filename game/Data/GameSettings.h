#pragma once
// The configuration asset: tuning curves and content tables, loaded once from
// assets/settings/GameSettings.json. An object whose keys are the twelve table names; a table is
// one row object or a list of row objects keyed by the row fields as named here; enumerations
// are written as their member names.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Data/CarData.h"
#include "Data/ChallengeData.h"
#include "Data/ClothData.h"
#include "Data/ExpData.h"
#include "Data/HouseData.h"
#include "Data/MakeMoneyData.h"
#include "Data/OnlineRewardData.h"
#include "Data/PigData.h"
#include "Data/PlotData.h"
#include "Data/PrintData.h"
#include "Data/SceneData.h"
#include "Data/SecData.h"

// A configuration file that cannot be used. what() is the one line to show:
// "<file>: <field path>: <problem>", e.g. "GameSettings.json: carData[3].price: expected a
// number, found \"abc\"".
class GameSettingsError : public std::runtime_error {
 public:
  GameSettingsError(std::string file, std::string fieldPath, std::string problem);
  const std::string& File() const { return file_; }
  const std::string& FieldPath() const { return fieldPath_; }  // empty when the whole file is bad
  const std::string& Problem() const { return problem_; }

 private:
  std::string file_, fieldPath_, problem_;
};

struct GameSettings {
  std::vector<PlotData> plotData;
  ExpData expdata;
  std::vector<SceneData> sceneData;
  MakeMoneyData makeMoneyData;
  std::vector<OnlineRewardData> onlineRewardDatas;
  std::vector<ClothData> clothData;
  std::vector<CarData> carData;
  std::vector<HouseData> houseData;
  std::vector<SecData> secData;
  std::vector<ChallengeData> challengeData;
  std::vector<PrintData> printData;
  PigData pigData;

  bool operator==(const GameSettings&) const = default;

  // Loading throws GameSettingsError naming the file and the first bad field.
  static GameSettings LoadFile(const std::string& path);
  static GameSettings FromJsonText(std::string_view text, const std::string& fileName);
  static GameSettings FromJson(const nlohmann::ordered_json& root, const std::string& fileName);
  // The stored form, in field order (tools, tests).
  nlohmann::ordered_json ToJson() const;

  // The asset of the running game. Before SetActive it is an empty asset. Windows keep
  // references to its rows, so it is replaced only at start-up (and in tests).
  static GameSettings& Active();
  static void SetActive(GameSettings settings);
  static bool HasActive();
  static void ClearActive();
};
