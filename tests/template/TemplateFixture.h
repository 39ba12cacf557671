/*
 * Gives each test an empty assets folder of its own under the system's temporary directory, with a
 * library already pointed at it. Log entries and lifecycle events are shared by the whole process,
 * so SetUp clears both; a derived SetUp has to call this one before it writes files.
 */
#pragma once
// A throw-away assets folder for template tests, and a library that reads it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "TestComponents.h"

namespace template_test {

class TemplateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id keeps test runs going on side by side apart, and the counter separates the
    // tests within one run.
    root_ = std::filesystem::temp_directory_path() /
            ("template_tests_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(root_);
    library.SetAssetsRoot(root_);
    engine::Log::SetPlatformSinkEnabled(false);
    engine::Log::ClearRecent();
    Events().clear();
  }
  void TearDown() override {
    engine::Log::SetPlatformSinkEnabled(true);
    std::error_code ignored;
    // With an error code passed in, a folder that cannot be removed does not throw and fail the
    // test.
    std::filesystem::remove_all(root_, ignored);
  }

  // Writes assets/<resourcePath>.json.
  void Write(const std::string& resourcePath, const std::string& text) {
    std::filesystem::path file = root_ / (resourcePath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  static std::vector<engine::LogEntry> Errors() {
    std::vector<engine::LogEntry> errors;
    for (auto& entry : engine::Log::Recent())
      if (entry.level == engine::LogLevel::Error) errors.push_back(entry);
    return errors;
  }

  std::filesystem::path root_;
  engine::TemplateLibrary library;
};

}  // namespace template_test
