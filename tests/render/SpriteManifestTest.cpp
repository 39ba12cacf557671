/*
 * Feeds JSON text and folders of JSON files to SpriteManifest and checks the parsed entries, the
 * error list and the warnings. LoadText covers single documents, from well-formed entries to a
 * table of broken ones, and LoadFolder covers merging, duplicates, unreadable files and order. Two
 * rules run through the cases: the load result is false as soon as there is an error, even when
 * other entries were taken, and an error message names the file or folder it came from. The folder
 * cases write their input through a fixture that gives a test its own temp directory.
 */
#include "engine/render/SpriteManifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/render/SdlColor.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

TEST(SpriteManifest, ReadsEachKindOfEntry) {
  SpriteManifest manifest;
  // One document holds three kinds of entry. The last argument is the base folder for relative
  // picture paths; it turns "photos/a.png" into "/assets/sprites/photos/a.png" below.
  ASSERT_TRUE(manifest.LoadText(R"({
      "art/photo": {"png": "photos/a.png"},
      "shop/car": {"card": {"emoji": "🚗", "color": "#3D8BFD", "label": "小汽车", "shape": "circle", "radius": 10,
                            "size": [200, 160]}},
      "ui/bar": {"shape": {"type": "rounded", "color": "#102030", "color2": "#405060", "radius": 8, "border": 2,
                           "softness": 1}}
    })", "test.json", "/assets/sprites"));
  // The lookups that follow assert the pointer before reading through it, because Find gives null
  // for a name it doesn't know.
  EXPECT_TRUE(manifest.Errors().empty());
  const SpriteEntry* photo = manifest.Find("art/photo");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->kind, SpriteKind::Png);
  EXPECT_EQ(photo->pngPath, "/assets/sprites/photos/a.png");
  const SpriteEntry* car = manifest.Find("shop/car");
  ASSERT_TRUE(car);
  EXPECT_EQ(car->kind, SpriteKind::Card);
  EXPECT_EQ(car->card.emoji, "🚗");
  EXPECT_EQ(car->card.label, "小汽车");
  EXPECT_EQ(car->card.shape, ShapeKind::Circle);
  // ColorToHex writes the alpha too, so a six-digit colour in the JSON comes back with FF at the
  // end: it is opaque.
  EXPECT_EQ(ColorToHex(car->card.color), "#3D8BFDFF");
  EXPECT_EQ(car->nativeSize.x, 200);
  EXPECT_EQ(car->nativeSize.y, 160);
  const SpriteEntry* bar = manifest.Find("ui/bar");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->kind, SpriteKind::Shape);
  EXPECT_EQ(bar->shape.gradient, GradientKind::Vertical);  // a second colour means a gradient
  // The entry gives no "size", so the native size falls back to the default for shapes.
  EXPECT_EQ(bar->nativeSize.x, SpriteManifest::DefaultShapeSize);
}

// One row of the table below. Name and JSON are raw pointers, which is fine for string literals
// because they live for the whole run.
struct BrokenCase {
  const char* name;
  const char* json;
  std::vector<std::string> mentions;  // every one appears in the single message
};

// GoogleTest uses this operator to print the parameter of a failing case; without it the struct
// would be shown as raw bytes. It has to stay in the namespace of BrokenCase to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c) { return out << c.name; }

class BrokenManifest : public ::testing::TestWithParam<BrokenCase> {};

// Runs once for each row of the table. A broken document must give one message and no follow-up
// errors, and that message has to let a reader find the file, the entry and the field.
TEST_P(BrokenManifest, GivesOneMessageNamingFileEntryAndField) {
  const BrokenCase& c = GetParam();
  SpriteManifest manifest;
  EXPECT_FALSE(manifest.LoadText(c.json, "assets/sprites/content.json", "."));
  // This must be an ASSERT: the next line reads element 0 and would run past the end of an empty
  // list.
  ASSERT_EQ(manifest.Errors().size(), 1u) << c.name;
  const std::string& message = manifest.Errors()[0];
  EXPECT_NE(message.find("assets/sprites/content.json"), std::string::npos) << message;
  // The mentions are plain substrings looked up one by one, so their order and the wording around
  // them are free to change.
  for (const std::string& mention : c.mentions) EXPECT_NE(message.find(mention), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenManifest,
    ::testing::Values(
        BrokenCase{"not JSON", "{\n  \"a\": {\"png\": \"x.png\"},\n  \"b\": \n}", {"line 4", "not valid JSON"}},
        BrokenCase{"not an object", "[1, 2]", {"expected an object of sprite name"}},
        BrokenCase{"entry not an object", R"({"car": "car.png"})", {"'car'", "\"png\", \"card\", \"shape\" or \"picture\""}},
        BrokenCase{"no kind", R"({"car": {"emoji": "🚗"}})", {"'car'", "exactly one of"}},
        BrokenCase{"two kinds", R"({"car": {"png": "a.png", "card": {"color": "#FFFFFF"}}})", {"'car'", "exactly one"}},
        BrokenCase{"png not a string", R"({"car": {"png": 3}})", {"'car'", "'png'"}},
        BrokenCase{"png absolute", R"({"car": {"png": "/etc/passwd"}})", {"'car'", "'png'", "relative"}},
        BrokenCase{"card missing colour", R"({"car": {"card": {"emoji": "🚗"}}})", {"'car'", "'card.color'", "missing"}},
        BrokenCase{"card bad colour", R"({"car": {"card": {"color": "blue"}}})", {"'car'", "'card.color'", "\"blue\""}},
        BrokenCase{"card short colour", R"({"car": {"card": {"color": "#12345"}}})", {"'card.color'", "#12345"}},
        BrokenCase{"card bad shape", R"({"car": {"card": {"color": "#FFFFFF", "shape": "hexagon"}}})",
                   {"'card.shape'", "hexagon", "\"rounded\""}},
        BrokenCase{"card negative radius", R"({"car": {"card": {"color": "#FFFFFF", "radius": -4}}})",
                   {"'card.radius'", "-4"}},
        BrokenCase{"card bad size", R"({"car": {"card": {"color": "#FFFFFF", "size": [10]}}})", {"'card.size'"}},
        BrokenCase{"card label not text", R"({"car": {"card": {"color": "#FFFFFF", "label": 5}}})", {"'card.label'"}},
        BrokenCase{"card emoji and symbol", R"({"x": {"card": {"color": "#FFFFFF", "emoji": "🚗", "symbol": "×"}}})",
                   {"'card.symbol'"}},
        BrokenCase{"bare card shows nothing", R"({"x": {"card": {"shape": "none"}}})", {"'card.emoji'"}},
        BrokenCase{"shape without colour", R"({"bar": {"shape": {"type": "plain"}}})", {"'bar'", "'shape.color'"}},
        BrokenCase{"shape bad gradient", R"({"bar": {"shape": {"color": "#000000", "gradient": "diagonal"}}})",
                   {"'shape.gradient'", "diagonal"}},
        BrokenCase{"shape not an object", R"({"bar": {"shape": "round"}})", {"'bar'", "'shape'"}},
        BrokenCase{"picture without size", R"({"pic": {"picture": {"layers": [{"rect": [0, 0, 1, 1], "emoji": "🐱"}]}}})",
                   {"'pic'", "'picture.size'", "missing"}},
        BrokenCase{"picture without layers", R"({"pic": {"picture": {"size": [10, 10], "layers": []}}})",
                   {"'pic'", "'picture.layers'"}},
        BrokenCase{"layer without rect", R"({"pic": {"picture": {"size": [10, 10], "layers": [{"emoji": "🐱"}]}}})",
                   {"'picture.layers[0].rect'", "missing"}},
        BrokenCase{"layer with an empty rect",
                   R"({"pic": {"picture": {"size": [10, 10], "layers": [{"rect": [0, 0, 0, 5], "emoji": "🐱"}]}}})",
                   {"'picture.layers[0].rect'", "positive size"}},
        BrokenCase{"layer with neither kind", R"({"pic": {"picture": {"size": [10, 10], "layers": [
                       {"rect": [0, 0, 5, 5], "emoji": "🐱"}, {"rect": [0, 0, 5, 5]}]}}})",
                   {"'picture.layers[1].(layer)'", "exactly one of"}},
        BrokenCase{"layer shape without colour", R"({"pic": {"picture": {"size": [10, 10], "layers": [
                       {"rect": [0, 0, 5, 5], "shape": {"type": "circle"}}]}}})",
                   {"'picture.layers[0].shape.color'", "missing"}},
        BrokenCase{"layer opacity out of range", R"({"pic": {"picture": {"size": [10, 10], "layers": [
                       {"rect": [0, 0, 5, 5], "emoji": "🐱", "opacity": 2}]}}})",
                   {"'picture.layers[0].opacity'"}}));

TEST(SpriteManifest, ReadsAPictureLayerByLayer) {
  SpriteManifest manifest;
  // The layers are a gradient rectangle, a bordered circle that starts left of the canvas, and a
  // flipped half-transparent emoji, so between them they set each optional layer field checked
  // below.
  ASSERT_TRUE(manifest.LoadText(R"({"art/garden": {"picture": {"size": [500, 750], "layers": [
      {"rect": [0, 0, 500, 750], "shape": {"type": "plain", "color": "#88CCFF", "color2": "#FFFFFF"}},
      {"rect": [-40, 600, 580, 200], "shape": {"type": "circle", "color": "#55AA44", "border": 3}},
      {"rect": [150, 300, 200, 200], "emoji": "🐱", "flip": true, "opacity": 0.5}]}}})",
                                "test.json", "."));
  const SpriteEntry* garden = manifest.Find("art/garden");
  ASSERT_TRUE(garden);
  EXPECT_EQ(garden->kind, SpriteKind::Picture);
  EXPECT_EQ(garden->nativeSize.x, 500);
  EXPECT_EQ(garden->nativeSize.y, 750);
  // Must stop the test on a mismatch, since the checks below index layers 0 to 2.
  ASSERT_EQ(garden->layers.size(), 3u);
  EXPECT_TRUE(garden->layers[0].isShape);
  EXPECT_EQ(garden->layers[0].shape.kind, ShapeKind::Plain);
  // As with a shape entry, "color2" alone is enough to turn on the vertical gradient inside a
  // layer.
  EXPECT_EQ(garden->layers[0].shape.gradient, GradientKind::Vertical);
  // A negative origin is kept as written and not moved to 0; a layer may reach past the edge of
  // its picture.
  EXPECT_FLOAT_EQ(garden->layers[1].rect.x, -40);
  EXPECT_EQ(garden->layers[1].shape.kind, ShapeKind::Circle);
  EXPECT_FLOAT_EQ(garden->layers[1].shape.border, 3);
  // The flag tells which half of the layer counts: shape when it is true, emoji when it is false.
  EXPECT_FALSE(garden->layers[2].isShape);
  EXPECT_EQ(garden->layers[2].emoji, "🐱");
  EXPECT_TRUE(garden->layers[2].flip);
  EXPECT_FLOAT_EQ(garden->layers[2].opacity, 0.5f);
  EXPECT_FLOAT_EQ(garden->layers[2].rect.w, 200);
}

TEST(SpriteManifest, ABrokenEntryStaysKnownAndTheOthersLoad) {
  SpriteManifest manifest;
  // False means that something in the document was wrong, not that nothing was loaded: "good" is
  // usable afterwards.
  EXPECT_FALSE(manifest.LoadText(R"({"good": {"card": {"color": "#FF0000"}}, "bad": {"card": {"color": "red"}}})",
                                 "a.json", "."));
  ASSERT_TRUE(manifest.Find("good"));
  EXPECT_EQ(manifest.Find("good")->kind, SpriteKind::Card);
  // A broken entry is still found, with the kind Broken, while an unknown name gives null. Callers
  // can thus tell a sprite whose error was already reported from one that was never defined, so a
  // non-null result alone doesn't mean it can be drawn.
  ASSERT_TRUE(manifest.Find("bad"));
  EXPECT_EQ(manifest.Find("bad")->kind, SpriteKind::Broken);
}

TEST(SpriteManifest, UnknownFieldsAreWarnedButTheEntryLoads) {
  // Contains searches the recent log lines, so lines left by earlier tests have to go first or
  // they could satisfy the checks.
  Log::ClearRecent();
  SpriteManifest manifest;
  // Unknown fields are warnings and leave the result true, unlike the errors in the cases above.
  EXPECT_TRUE(manifest.LoadText(R"({"car": {"card": {"color": "#FF0000", "colour": "#00FF00"}, "note": "x"}})",
                                "a.json", "."));
  EXPECT_EQ(manifest.Find("car")->kind, SpriteKind::Card);
  // The warning gives the path within the entry: a field inside the card carries the "card."
  // prefix, one beside it has none.
  EXPECT_TRUE(Log::Contains("'card.colour'"));
  EXPECT_TRUE(Log::Contains("'note'"));
}

// Gives a test an empty directory to fill with manifest files and removes it afterwards.
class ManifestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name joins the run's seed and the test's name, so two tests of this fixture don't write
    // into the same directory.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("sprites-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A leftover directory from a run that was cut short could hold JSON files, and LoadFolder
    // would merge them too. Removing a path that doesn't exist is not an error.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  // GoogleTest calls this after a failed ASSERT in the test body as well, so the directory goes
  // either way.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before LoadFolder reads it. An existing file of the same name is overwritten.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
  std::filesystem::path folder_;
};

TEST_F(ManifestFolder, MergesEveryJsonFileAndKeepsTheFirstOfADuplicate) {
  Write("content.json", R"({"shop/car": {"card": {"emoji": "🚗", "color": "#3D8BFD"}},
                            "ui/coin": {"card": {"emoji": "💰", "color": "#000000"}}})");
  Write("ui.json", R"({"ui/coin": {"card": {"emoji": "🪙", "shape": "none"}},
                       "ui/white": {"shape": {"type": "plain", "color": "#FFFFFF"}}})");
  // This text is not JSON. If the loader read it there would be a second error, so the single
  // error expected below also shows that other extensions are skipped.
  Write("notes.txt", "not a manifest");
  SpriteManifest manifest;
  // The duplicate makes the result false, although each of the three names ends up with a usable
  // entry.
  EXPECT_FALSE(manifest.LoadFolder(folder_.string()));
  // Four entries were written, but "ui/coin" stands in both files and counts once.
  EXPECT_EQ(manifest.Size(), 3u);
  EXPECT_TRUE(manifest.Find("shop/car"));
  EXPECT_TRUE(manifest.Find("ui/white"));
  ASSERT_TRUE(manifest.Find("ui/coin"));
  EXPECT_EQ(manifest.Find("ui/coin")->card.emoji, "💰");  // content.json comes first by name
  ASSERT_EQ(manifest.Errors().size(), 1u);
  // The duplicate message has to name both files, the refused one and the one that holds the kept
  // entry, together with the sprite.
  EXPECT_NE(manifest.Errors()[0].find("ui.json"), std::string::npos);
  EXPECT_NE(manifest.Errors()[0].find("content.json"), std::string::npos);
  EXPECT_NE(manifest.Errors()[0].find("'ui/coin'"), std::string::npos);
}

TEST_F(ManifestFolder, ABrokenFileIsReportedByNameAndTheOthersStillLoad) {
  Write("a.json", R"({"a": {"card": {"color": "#FFFFFF"}}})");
  // The text stops in the middle of an entry, so the file as a whole can't be parsed and the error
  // names the file.
  Write("b.json", R"({"b": {"card": )");
  SpriteManifest manifest;
  EXPECT_FALSE(manifest.LoadFolder(folder_.string()));
  EXPECT_TRUE(manifest.Find("a"));
  ASSERT_EQ(manifest.Errors().size(), 1u);
  EXPECT_NE(manifest.Errors()[0].find("b.json"), std::string::npos);
}

// More files than parsing threads: every file is taken in name order whichever thread read it,
// and a file nested too deep to print is refused on its own.
TEST_F(ManifestFolder, ManyFilesAreTakenInNameOrderAndATooDeepFileIsRefusedAlone) {
  // Each file holds one name of its own and one entry called "shared", whose emoji is the file's
  // number, so the winner can be read from the entry. With one-digit numbers the name order equals
  // the numeric order; "f10.json" would sort before "f2.json".
  for (int i = 0; i < 9; ++i)
    Write("f" + std::to_string(i) + ".json", "{\"own" + std::to_string(i) +
                                                 "\": {\"shape\": {\"color\": \"#FFFFFF\"}}, \"shared\": {\"card\": {\"emoji\": \"" +
                                                 std::to_string(i) + "\", \"color\": \"#000000\"}}}");
  // The brackets are balanced, so depth is what is wrong with this file and not its syntax. Its
  // name sorts after the nine others, which puts its error last.
  Write("g.json", "{\"deep\": " + std::string(70000, '[') + std::string(70000, ']') + "}");
  SpriteManifest manifest;
  EXPECT_FALSE(manifest.LoadFolder(folder_.string()));
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(manifest.Find("own" + std::to_string(i))) << i;
  ASSERT_TRUE(manifest.Find("shared"));
  // The emoji "0" means f0.json won, however the reading was spread over threads.
  EXPECT_EQ(manifest.Find("shared")->card.emoji, "0");
  EXPECT_FALSE(manifest.Find("deep"));
  ASSERT_EQ(manifest.Errors().size(), 9u);  // eight later "shared" entries and the deep file
  // Errors follow file order too. f0.json has none, because its "shared" came first, so f1.json is
  // at index 0 and f8.json at index 7.
  for (int i = 1; i < 9; ++i)
    EXPECT_NE(manifest.Errors()[i - 1].find("f" + std::to_string(i) + ".json"), std::string::npos) << i;
  EXPECT_NE(manifest.Errors()[8].find("g.json"), std::string::npos);
  EXPECT_NE(manifest.Errors()[8].find("nested deeper than"), std::string::npos);
  // Keeps the message short: it must not quote the 140,000 brackets of the offending value.
  EXPECT_LT(manifest.Errors()[8].size(), 300u);
}

TEST(SpriteManifest, AMissingFolderIsReported) {
  SpriteManifest manifest;
  // A folder that doesn't exist is an error with its path in the message, not an empty manifest
  // that loaded well.
  EXPECT_FALSE(manifest.LoadFolder("/no/such/sprites"));
  ASSERT_EQ(manifest.Errors().size(), 1u);
  EXPECT_NE(manifest.Errors()[0].find("/no/such/sprites"), std::string::npos);
}

TEST(SpriteManifest, TheShippedManifestLoadsCleanlyWithTheUiSprites) {
  SpriteManifest manifest;
  EXPECT_TRUE(manifest.LoadFolder(SpriteLibrary::DefaultFolder()));
  // Reports each message as a failure of its own without ending the test, so one run lists all
  // faulty entries.
  for (const std::string& error : manifest.Errors()) ADD_FAILURE() << error;
  // These names are required of the shipped manifest, so renaming or dropping one of the sprites
  // means changing this list as well.
  for (const char* name : {"ui/button_green", "ui/button_orange", "ui/button_blue", "ui/button_grey", "ui/panel",
                           "ui/panel_dark", "ui/bar_bg", "ui/bar_fill", "ui/close", "ui/coin", "ui/exp", "ui/video",
                           "ui/finger", "ui/toast", "ui/white"}) {
    const SpriteEntry* entry = manifest.Find(name);
    ASSERT_TRUE(entry) << name;
    // Find also returns broken entries, so the pointer check above is not enough to show that the
    // sprite is usable.
    EXPECT_NE(entry->kind, SpriteKind::Broken) << name;
  }
}

}  // namespace
