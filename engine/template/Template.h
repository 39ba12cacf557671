#pragma once
// A parsed template file: one JSON object describing a node tree (docs/templates.md). Loaded
// and cached by TemplateLibrary; instantiate it through the library that loaded it.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Template {
 public:
  Template(std::string resourcePath, std::string displayPath, nlohmann::json root)
      : resourcePath_(std::move(resourcePath)), displayPath_(std::move(displayPath)), root_(std::move(root)) {}

  // "windows/RewardUI"
  const std::string& ResourcePath() const { return resourcePath_; }
  // "assets/windows/RewardUI.json": how messages name the file.
  const std::string& DisplayPath() const { return displayPath_; }
  const nlohmann::json& Json() const { return root_; }
  // The root node's name: its "name", or the file's base name.
  std::string RootName() const;

 private:
  std::string resourcePath_;
  std::string displayPath_;
  nlohmann::json root_;
};

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace engine
