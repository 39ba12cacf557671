// The stamp that lets a start skip the trial builds: any change under the assets folder gives a
// new key, and a stamp that cannot be written or read is simply not used.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../engine/UnwritablePaths.h"
#include "engine/template/CheckStamp.h"

namespace fs = std::filesystem;
using engine::CheckStamp;

namespace {

// Gives each test a folder of its own, named after the test, with two small templates in it.
class CheckStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("stamp-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run may have left if it ended before TearDown.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets/windows");
    Write("assets/windows/A.json", "{\"name\": \"A\"}");
    Write("assets/windows/B.json", "{\"name\": \"B\"}");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next line looks at the file. Parent folders must exist already, since the stream does
    // not make them.
    std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << text;
  }
  fs::path dir_;
};

TEST_F(CheckStampTest, AnyChangeUnderTheFolderGivesANewKey) {
  const std::string key = CheckStamp::Key(dir_ / "assets");
  ASSERT_EQ(key.size(), 32u);
  EXPECT_EQ(CheckStamp::Key(dir_ / "assets"), key) << "nothing changed";

  struct Change {
    const char* what;
    std::function<void()> make, undo;
  };
  const fs::path a = dir_ / "assets/windows/A.json";
  const auto written = fs::last_write_time(a);
  // Each undo must restore names, contents and write times, since the next change starts from
  // there. Renaming keeps a file's write time, so renaming back is enough. Adding a file also
  // moves the folder's own time, so the key must not depend on that.
  const std::vector<Change> changes = {
      {"same size, newer", [&] { fs::last_write_time(a, written + std::chrono::seconds(1)); },
       [&] { fs::last_write_time(a, written); }},
      {"longer", [&] { Write("assets/windows/A.json", "{\"name\": \"AA\"}"); },
       [&] {
         Write("assets/windows/A.json", "{\"name\": \"A\"}");
         // Rewriting the text has set a new time, so this has to come after the write.
         fs::last_write_time(a, written);
       }},
      {"a file added", [&] { Write("assets/windows/C.json", "{}"); }, [&] { fs::remove(dir_ / "assets/windows/C.json"); }},
      {"a file removed", [&] { fs::rename(a, dir_ / "A.json"); }, [&] { fs::rename(dir_ / "A.json", a); }},
      {"a file renamed", [&] { fs::rename(a, dir_ / "assets/windows/Z.json"); },
       [&] { fs::rename(dir_ / "assets/windows/Z.json", a); }},
  };
  for (const Change& change : changes) {
    change.make();
    EXPECT_NE(CheckStamp::Key(dir_ / "assets"), key) << change.what;
    change.undo();
    EXPECT_EQ(CheckStamp::Key(dir_ / "assets"), key) << change.what << ", undone";
  }
}

TEST_F(CheckStampTest, AWrittenKeyMatchesOnlyItself) {
  const fs::path stamp = dir_ / "assets-checked";
  const std::string key = CheckStamp::Key(dir_ / "assets");
  EXPECT_FALSE(CheckStamp::Matches(stamp, key)) << "no stamp yet";
  ASSERT_TRUE(CheckStamp::Write(stamp, key));
  EXPECT_TRUE(CheckStamp::Matches(stamp, key));
  EXPECT_FALSE(CheckStamp::Matches(stamp, std::string(32, '0')));
  EXPECT_FALSE(CheckStamp::Matches(stamp, "")) << "an unknown key never matches";
  EXPECT_FALSE(fs::exists(dir_ / "assets-checked.new"));
  // Overwrites the stamp through the fixture's helper with only 16 of the key's 32 characters; a
  // partial key must not pass.
  Write("assets-checked", "templates checked " + key.substr(0, 16));  // cut short
  EXPECT_FALSE(CheckStamp::Matches(stamp, key));
}

TEST_F(CheckStampTest, AFolderThatCannotBeWrittenTakesNoStamp) {
  fs::create_directories(dir_ / "locked");
  testsupport::UnwritablePaths locked;
  if (!locked.Make(dir_ / "locked")) GTEST_SKIP() << "this machine cannot make a folder unwritable";
  // The key comes from the readable folder, so the refusal below is about where the stamp goes,
  // not about the key.
  const std::string key = CheckStamp::Key(dir_ / "assets");
  EXPECT_FALSE(CheckStamp::Write(dir_ / "locked/assets-checked", key));
  EXPECT_FALSE(CheckStamp::Matches(dir_ / "locked/assets-checked", key));
  // A missing folder gives the empty key, which Matches refuses, so it cannot count as checked.
  EXPECT_TRUE(CheckStamp::Key(dir_ / "no-such-folder").empty());
}

}  // namespace
