// The services settings file: what it holds, and messages for a broken one that name the file
// and the field but never quote a credential.
#include <gtest/gtest.h>

#include "Data/GameConstants.h"
#include "Data/ServicesSettings.h"

namespace {

// Checks the settings reader on a complete document in memory, on the shipped file, and on a table
// of documents with one fault apiece. Table rows splice the valid fragments kStore and kAdvert
// into JSON text, and one parameterised test sends every row through the parser and inspects the
// exception. Sample credentials carrying the word SECRET let a plain text search catch a message
// that quotes one.
const char* kComplete = R"({
  "advert": {"appId": "id-1", "appKey": "key-SECRET", "rewardedPlacementId": "place-1"},
  "store": {"clientId": "client-1", "clientToken": "token-SECRET"},
  "simulatedVideo": {"videoSeconds": 3.5, "failPlayback": true, "rewardNotifications": 2}
})";

TEST(ServicesSettingsTest, ReadsIdentifiersAndTheSimulatedVideo) {
  ServicesSettings s = ServicesSettings::FromJsonText(kComplete, "services.json");
  EXPECT_EQ(s.advertAppId, "id-1");
  EXPECT_EQ(s.advertAppKey, "key-SECRET");
  EXPECT_EQ(s.rewardedPlacementId, "place-1");
  EXPECT_EQ(s.storeClientId, "client-1");
  EXPECT_EQ(s.storeClientToken, "token-SECRET");
  EXPECT_FLOAT_EQ(s.simulatedVideo.videoSeconds, 3.5f);
  EXPECT_TRUE(s.simulatedVideo.failPlayback);
  EXPECT_FALSE(s.simulatedVideo.failLoad) << "fields left out keep their defaults";
  // Compared with a freshly built AdvertSimulation rather than a number, so a changed default does
  // not break this test.
  EXPECT_FLOAT_EQ(s.simulatedVideo.loadSeconds, engine::AdvertSimulation{}.loadSeconds);
  EXPECT_EQ(s.simulatedVideo.rewardNotifications, 2);
}

TEST(ServicesSettingsTest, ShippedFileLoadsWithASixSecondVideo) {
  ServicesSettings s = ServicesSettings::LoadFile(std::string(GAME_SOURCE_DIR) + "/assets/" +
                                                  std::string(GameConstants::kServicesSettingsPath));
  // Asserting on empty() keeps the credential out of the output: a failure prints the expression,
  // not the string.
  EXPECT_FALSE(s.advertAppKey.empty());
  EXPECT_FALSE(s.storeClientToken.empty());
  EXPECT_FLOAT_EQ(s.simulatedVideo.videoSeconds, 6);
  EXPECT_FALSE(s.simulatedVideo.failInit || s.simulatedVideo.failLoad || s.simulatedVideo.failPlayback);
}

struct BrokenCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  std::string json;
  // Dotted path the exception must report; empty when the text does not parse and no field is to
  // blame.
  std::string field;
};

class BrokenServicesTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenServicesTest, MessageNamesFileAndFieldButNoValue) {
  try {
    ServicesSettings::FromJsonText(GetParam().json, "services.json");
    FAIL() << "accepted";
  } catch (const GameSettingsError& e) {
    EXPECT_EQ(e.File(), "services.json");
    EXPECT_EQ(e.FieldPath(), GetParam().field) << e.what();
    EXPECT_EQ(std::string(e.what()).find("SECRET"), std::string::npos) << e.what();
  }
}

// No outer braces, so rows can join fragments with commas: "{" + kStore + "}" is a document with
// just the store section.
const std::string kStore = R"("store": {"clientId": "c", "clientToken": "t-SECRET"})";
const std::string kAdvert = R"("advert": {"appId": "a", "appKey": "k-SECRET", "rewardedPlacementId": "p"})";

// A row keeps the rest of its document valid, so the reported path points at the one fault.
// MisspeltKey also holds a proper clientToken; without it a missing token could be reported
// instead of the unknown key.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenServicesTest,
    ::testing::Values(
        BrokenCase{"NotJson", "{advert", ""}, BrokenCase{"NoAdvert", "{" + kStore + "}", "advert"},
        BrokenCase{"KeyNotText", R"({"advert": {"appId": "a", "appKey": 12, "rewardedPlacementId": "p"}, )" + kStore + "}",
                   "advert.appKey"},
        BrokenCase{"EmptyToken", "{" + kAdvert + R"(, "store": {"clientId": "c", "clientToken": ""}})", "store.clientToken"},
        BrokenCase{"MisspeltKey", "{" + kAdvert + R"(, "store": {"clientId": "c", "clientTokne": "x-SECRET", "clientToken": "t"}})",
                   "store.clientTokne"},
        BrokenCase{"NegativeLength", "{" + kAdvert + ", " + kStore + R"(, "simulatedVideo": {"videoSeconds": -1}})",
                   "simulatedVideo.videoSeconds"},
        BrokenCase{"FlagNotBool", "{" + kAdvert + ", " + kStore + R"(, "simulatedVideo": {"failLoad": "yes"}})",
                   "simulatedVideo.failLoad"},
        BrokenCase{"TooManyNotifications", "{" + kAdvert + ", " + kStore + R"(, "simulatedVideo": {"rewardNotifications": 99}})",
                   "simulatedVideo.rewardNotifications"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServicesSettingsTest, MissingFileIsNamed) {
  try {
    ServicesSettings::LoadFile("/nonexistent/services.json");
    FAIL();
  } catch (const GameSettingsError& e) {
    EXPECT_EQ(e.File(), "/nonexistent/services.json");
  }
}

}  // namespace
