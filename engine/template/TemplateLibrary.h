#pragma once
// Loads window and piece templates by resource path ("windows/RewardUI" is
// assets/windows/RewardUI.json) and instantiates them under a parent. The format is described
// in docs/templates.md.
//
// A template is read and parsed once, and checked by a trial build when it is first loaded,
// so a broken template fails at Load with one message naming the file, the node and the
// field. Load and Instantiate log such a message and return nullptr; nothing is ever attached
// half-built.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/template/Template.h"

namespace engine {

class TemplateLibrary {
 public:
  // Folders under the assets root that hold templates (searched by ValidateAll).
  static const std::vector<std::string>& TemplateFolders();

  // Follows Assets::Root().
  TemplateLibrary();
  explicit TemplateLibrary(std::filesystem::path assetsRoot);
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // The library the game and the window opener use.
  static TemplateLibrary& Default();

  std::filesystem::path AssetsRoot() const;
  // Also forgets every loaded template.
  void SetAssetsRoot(std::filesystem::path root);
  void ClearCache();

  // nullptr, logged, when the template is missing or broken.
  TemplatePtr Load(const std::string& resourcePath);
  // A template given as text instead of a file (tests, generated pieces); other templates may
  // include it by this resource path. nullptr, logged, when it is broken.
  TemplatePtr Define(const std::string& resourcePath, std::string_view jsonText);

  // Builds the template's tree and attaches it as the last child of the parent, keeping its
  // local transform; when the parent is active in a scene, the new components wake and
  // enable here (Start comes at the next frame). Returns the new root, or nullptr (logged).
  Node* Instantiate(const std::string& resourcePath, Node* parent);
  Node* Instantiate(const TemplatePtr& tpl, Node* parent);
  // The tree without attaching it (no component wakes).
  std::unique_ptr<Node> InstantiateDetached(const std::string& resourcePath);
  std::unique_ptr<Node> InstantiateDetached(const TemplatePtr& tpl);
  // The same, with every problem given back instead of logged (empty on success); a template
  // built this way counts as checked, so Validate and Load do not trial-build it again.
  std::unique_ptr<Node> BuildChecked(const std::string& resourcePath, std::vector<std::string>& problems);

  // Starts reading and parsing every file under the template folders on worker threads, so
  // that the Loads and ValidateAll that follow find them parsed (the start of the game checks
  // them all). Parsing shares nothing with the rest of the program; the results join the cache
  // at the next use of the library, which waits for them. A file that fails is read again then,
  // so its problem is reported as usual.
  void ParseAllInBackground();

  // Every problem of one template (empty when it builds and all its references resolve).
  // Nothing is logged. A template found sound is not trial-built again by Load.
  std::vector<std::string> Validate(const std::string& resourcePath);
  // Validate over every template under the template folders.
  std::vector<std::string> ValidateAll();
  // Resource paths of every .json file under the template folders, sorted.
  std::vector<std::string> TemplatePaths() const;

  // "assets/windows/RewardUI.json": how messages name a template file.
  static std::string DisplayPath(const std::string& resourcePath);

 private:
  // The parsed template, without a trial build; nullptr with the problem when missing or not
  // valid JSON.
  TemplatePtr Parse(const std::string& resourcePath, std::string& problem);
  std::unique_ptr<Node> Build(const Template& tpl, std::vector<std::string>& problems);
  // Waits for a background parse and keeps what it parsed.
  void TakeBackgroundParse();
  static void LogProblems(const std::vector<std::string>& problems);

  std::optional<std::filesystem::path> root_;
  std::map<std::string, TemplatePtr> parsed_;   // by file path, so a new assets root misses
  std::map<std::string, TemplatePtr> defined_;  // by resource path
  std::set<const Template*> checked_;           // trial-built without problems
  struct BackgroundParse;
  std::shared_ptr<BackgroundParse> background_;  // while a background parse runs
};

}  // namespace engine
