/*
 * Turns resource paths into parsed templates, and templates into node trees. Lookup goes through
 * Parse, which tries defined_, then parsed_, then the disk; the builder calls it back for included
 * templates. Build gives either a tree or a list of problems, never both, and checked_ remembers
 * by address which templates have built without problems, so that Load and Validate can skip the
 * trial build. A background parse fills lists of its own, merged into parsed_ by the thread that
 * next calls Parse; the maps have no lock, so one thread at a time may use a library.
 */
#include "engine/template/TemplateLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/template/Assets.h"
#include "engine/template/TemplateBuilder.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Resource paths come from content files, so they may not leave the assets folder.
bool CheckResourcePath(const std::string& resourcePath, std::string& problem) {
  if (resourcePath.empty()) {
    problem = "empty resource path";
    return false;
  }
  // Parse appends the extension itself, so "windows/shop.json" would be looked up as
  // "windows/shop.json.json".
  if (resourcePath.size() > 5 && resourcePath.compare(resourcePath.size() - 5, 5, ".json") == 0) {
    problem = "resource paths are written without \".json\"";
    return false;
  }
  fs::path path(resourcePath);
  // On Windows a path such as "/x" has no drive and does not count as absolute, hence the separate
  // test of the first character; front() relies on the empty check above.
  if (path.is_absolute() || resourcePath.front() == '/' || resourcePath.find('\\') != std::string::npos) {
    problem = "a resource path is relative to the assets folder, with '/' between folders";
    return false;
  }
  // Whole path parts are compared: "windows/../x" is refused, while a name like "a..b" passes.
  for (auto& part : path)
    if (part == ".." || part == ".") {
      problem = "a resource path may not contain '.' or '..'";
      return false;
    }
  return true;
}

// A template nested deeper than any window needs is refused before it is parsed: building it
// would recurse once per level.
bool ParseText(std::string_view text, nlohmann::json& out, std::string& problem) {
  return BoundedJson::Parse(text, out, problem);
}

// A problem with the file itself; a malformed resource path is quoted as written.
std::string FileProblem(const std::string& resourcePath, const std::string& problem) {
  std::string ignored;
  // "windows/shop" is reported as "assets/windows/shop.json: ...", but "../x" as "template '../x':
  // ...".
  if (!CheckResourcePath(resourcePath, ignored)) return "template '" + resourcePath + "': " + problem;
  return TemplateLibrary::DisplayPath(resourcePath) + ": " + problem;
}

}  // namespace

// These are the folders TemplatePaths scans. Parse is not limited to them and takes any valid path
// below the assets folder.
const std::vector<std::string>& TemplateLibrary::TemplateFolders() {
  static const std::vector<std::string> folders = {"windows", "widgets", "scenes"};
  return folders;
}

// The parsed files of a background parse, by file path; each worker fills its own list.
struct TemplateLibrary::BackgroundParse {
  std::vector<std::thread> workers;
  // Sized before the first worker starts and not resized afterwards, since each worker holds a
  // reference to its element.
  std::vector<std::vector<std::pair<std::string, TemplatePtr>>> parsed;

  // Must run before the workers are destroyed: destroying a joinable std::thread ends the program.
  // The joinable test makes a second call harmless.
  void Join() {
    for (std::thread& worker : workers)
      if (worker.joinable()) worker.join();
  }
};

TemplateLibrary::TemplateLibrary() = default;

TemplateLibrary::TemplateLibrary(fs::path assetsRoot) : root_(std::move(assetsRoot)) {}

TemplateLibrary::~TemplateLibrary() {
  if (background_) background_->Join();
}

void TemplateLibrary::ParseAllInBackground() {
  // Merging an earlier run first joins its threads before background_ is replaced, and lets the
  // loop below skip what that run has parsed.
  TakeBackgroundParse();
  struct File {
    std::string resourcePath, path;
  };
  std::vector<File> files;
  const fs::path root = AssetsRoot();
  for (const std::string& resourcePath : TemplatePaths()) {
    // Built the same way as the key in Parse; a different spelling would leave the result in
    // parsed_ where no lookup finds it.
    const std::string path = (root / (resourcePath + ".json")).string();
    if (!parsed_.count(path) && !defined_.count(resourcePath)) files.push_back({resourcePath, path});
  }
  if (files.empty()) return;
  // A few threads are plenty for a few hundred kilobytes; the main thread goes on meanwhile.
  const size_t threads = std::min<size_t>(files.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  auto work = std::make_shared<BackgroundParse>();
  work->parsed.resize(threads);
  for (size_t t = 0; t < threads; ++t) {
    // The file list is copied because the local one is gone when this method returns. The worker
    // touches no member of the library, only its own list, so no lock is needed.
    work->workers.emplace_back([files, t, threads, &out = work->parsed[t]] {
      // Files are dealt out in strides: with 10 files and 4 threads, worker 1 takes files 1, 5 and
      // 9.
      for (size_t i = t; i < files.size(); i += threads) {
        std::ifstream in(files[i].path, std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json root;
        std::string problem;
        // Failures are dropped here, as for a file that can't be opened; a later Parse finds no
        // entry, reads the file again and describes the problem.
        if (!ParseText(text.str(), root, problem)) continue;
        out.emplace_back(files[i].path, std::make_shared<const Template>(files[i].resourcePath,
                                                                         DisplayPath(files[i].resourcePath),
                                                                         std::move(root)));
      }
    });
  }
  background_ = std::move(work);
}

// Waits for the whole background run, even when the caller needs a single file from it. After the
// join the lists can be read without a lock.
void TemplateLibrary::TakeBackgroundParse() {
  if (!background_) return;
  std::shared_ptr<BackgroundParse> work = std::move(background_);
  work->Join();
  for (auto& list : work->parsed)
    for (auto& [path, tpl] : list) parsed_.emplace(path, std::move(tpl));
}

TemplateLibrary& TemplateLibrary::Default() {
  static TemplateLibrary library;
  return library;
}

fs::path TemplateLibrary::AssetsRoot() const { return root_ ? *root_ : Assets::Root(); }

// The cached keys contain the old root, and checked templates may include files found under it, so
// nothing is carried over. Definitions are dropped as well.
void TemplateLibrary::SetAssetsRoot(fs::path root) {
  root_ = std::move(root);
  ClearCache();
}

void TemplateLibrary::ClearCache() {
  if (background_) background_->Join();
  background_.reset();
  parsed_.clear();
  defined_.clear();
  // Holds bare addresses, so it has to be emptied together with the maps: a new template allocated
  // at a freed address would otherwise count as checked.
  checked_.clear();
}

std::string TemplateLibrary::DisplayPath(const std::string& resourcePath) {
  return "assets/" + resourcePath + ".json";
}

TemplatePtr TemplateLibrary::Parse(const std::string& resourcePath, std::string& problem) {
  TakeBackgroundParse();
  if (!CheckResourcePath(resourcePath, problem)) return nullptr;
  // A definition hides a file of the same path.
  if (auto it = defined_.find(resourcePath); it != defined_.end()) return it->second;

  fs::path file = AssetsRoot() / (resourcePath + ".json");
  std::string key = file.string();
  if (auto it = parsed_.find(key); it != parsed_.end()) return it->second;

  std::string display = DisplayPath(resourcePath);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "no such template (looked for " + file.string() + ")";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (text.str().find_first_not_of(" \t\r\n") == std::string::npos) {
    problem = "the file is empty";
    return nullptr;
  }
  nlohmann::json root;
  // Only successes are cached, so a file corrected after a failure is read afresh by the next
  // call.
  if (!ParseText(text.str(), root, problem)) return nullptr;
  auto tpl = std::make_shared<const Template>(resourcePath, display, std::move(root));
  parsed_[key] = tpl;
  return tpl;
}

// Includes are loaded through Parse and so share this library's cache and definitions. The
// caller's list is replaced, not extended.
std::unique_ptr<Node> TemplateLibrary::Build(const Template& tpl, std::vector<std::string>& problems) {
  TemplateBuilder builder([this](const std::string& path, std::string& problem) { return Parse(path, problem); });
  std::unique_ptr<Node> root = builder.Build(tpl);
  problems = builder.Problems();
  // Keeps the promise callers rely on: a null result comes with at least one problem to log.
  if (!root && problems.empty()) problems.push_back(tpl.DisplayPath() + ": nothing was built");
  if (!problems.empty()) return nullptr;
  return root;
}

void TemplateLibrary::LogProblems(const std::vector<std::string>& problems) {
  // One message, however many problems: the first says where to look.
  std::string text;
  for (auto& problem : problems) text += (text.empty() ? "" : "\n  ") + problem;
  Log::Error(text);
}

TemplatePtr TemplateLibrary::Load(const std::string& resourcePath) {
  std::string problem;
  TemplatePtr tpl = Parse(resourcePath, problem);
  if (!tpl) {
    LogProblems({FileProblem(resourcePath, problem)});
    return nullptr;
  }
  // The trial build below serves only to find problems and its tree is discarded at once; a
  // template that has passed is not tried again.
  if (checked_.count(tpl.get())) return tpl;
  std::vector<std::string> problems;
  if (!Build(*tpl, problems)) {
    LogProblems(problems);
    return nullptr;
  }
  checked_.insert(tpl.get());
  return tpl;
}

TemplatePtr TemplateLibrary::Define(const std::string& resourcePath, std::string_view jsonText) {
  std::string problem;
  if (!CheckResourcePath(resourcePath, problem)) {
    LogProblems({FileProblem(resourcePath, problem)});
    return nullptr;
  }
  nlohmann::json root;
  if (!ParseText(jsonText, root, problem)) {
    LogProblems({DisplayPath(resourcePath) + ": " + problem});
    return nullptr;
  }
  auto tpl = std::make_shared<const Template>(resourcePath, DisplayPath(resourcePath), std::move(root));
  std::vector<std::string> problems;
  // Kept so that a failed definition can be undone: the path then leads to the earlier definition
  // again or, without one, to the file on disk.
  TemplatePtr previous = defined_.count(resourcePath) ? defined_[resourcePath] : nullptr;
  defined_[resourcePath] = tpl;  // so that it may include itself and be reported as a cycle
  if (!Build(*tpl, problems)) {
    if (previous)
      defined_[resourcePath] = previous;
    else
      defined_.erase(resourcePath);
    LogProblems(problems);
    return nullptr;
  }
  // The old template may be freed once this method returns, so its address must not stay marked as
  // checked.
  if (previous) checked_.erase(previous.get());
  checked_.insert(tpl.get());
  return tpl;
}

std::unique_ptr<Node> TemplateLibrary::BuildChecked(const std::string& resourcePath,
                                                    std::vector<std::string>& problems) {
  problems.clear();
  std::string problem;
  TemplatePtr tpl = Parse(resourcePath, problem);
  if (!tpl) {
    problems.push_back(FileProblem(resourcePath, problem));
    return nullptr;
  }
  // The build that checks a template is the one that is used: an unchecked template is not
  // built twice.
  std::unique_ptr<Node> root = Build(*tpl, problems);
  if (root) checked_.insert(tpl.get());
  return root;
}

Node* TemplateLibrary::Instantiate(const std::string& resourcePath, Node* parent) {
  if (!parent) {
    LogProblems({DisplayPath(resourcePath) + ": instantiated without a parent"});
    return nullptr;
  }
  std::unique_ptr<Node> root = InstantiateDetached(resourcePath);
  return root ? parent->AddChild(std::move(root)) : nullptr;
}

// Builds from the template the caller holds, even if its path has been redefined since; its
// includes are still looked up by path.
Node* TemplateLibrary::Instantiate(const TemplatePtr& tpl, Node* parent) {
  if (!tpl) return nullptr;  // the failed Load has said why
  if (!parent) {
    LogProblems({tpl->DisplayPath() + ": instantiated without a parent"});
    return nullptr;
  }
  std::vector<std::string> problems;
  std::unique_ptr<Node> root = Build(*tpl, problems);
  if (!root) {
    LogProblems(problems);
    return nullptr;
  }
  return parent->AddChild(std::move(root));
}

std::unique_ptr<Node> TemplateLibrary::InstantiateDetached(const std::string& resourcePath) {
  std::vector<std::string> problems;
  std::unique_ptr<Node> root = BuildChecked(resourcePath, problems);
  if (!root) LogProblems(problems);
  return root;
}

std::unique_ptr<Node> TemplateLibrary::InstantiateDetached(const TemplatePtr& tpl) {
  if (!tpl) return nullptr;
  std::vector<std::string> problems;
  std::unique_ptr<Node> root = Build(*tpl, problems);
  if (!root) LogProblems(problems);
  return root;
}

// Returns the problems without logging them; an empty list means the template passed.
std::vector<std::string> TemplateLibrary::Validate(const std::string& resourcePath) {
  std::string problem;
  TemplatePtr tpl = Parse(resourcePath, problem);
  if (!tpl) return {FileProblem(resourcePath, problem)};
  if (checked_.count(tpl.get())) return {};
  std::vector<std::string> problems;
  // A template that passes needs no second trial build when it is loaded.
  if (Build(*tpl, problems)) checked_.insert(tpl.get());
  return problems;
}

// Visits paths that have a file on disk. Where a definition hides the file, the definition is what
// gets validated.
std::vector<std::string> TemplateLibrary::ValidateAll() {
  std::vector<std::string> problems;
  for (const std::string& path : TemplatePaths()) {
    std::vector<std::string> found = Validate(path);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

std::vector<std::string> TemplateLibrary::TemplatePaths() const {
  std::vector<std::string> paths;
  fs::path root = AssetsRoot();
  for (const std::string& folder : TemplateFolders()) {
    // Separate for each folder: a missing folder, or a scan that stops on an error, does not keep
    // the next ones from being listed.
    std::error_code error;
    if (!fs::is_directory(root / folder, error)) continue;
    for (auto it = fs::recursive_directory_iterator(root / folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
      if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
      // "<root>/windows/shop/main.json" becomes "windows/shop/main". The generic form uses '/' on
      // Windows too, as CheckResourcePath refuses backslashes.
      fs::path relative = it->path().lexically_relative(root);
      relative.replace_extension();
      paths.push_back(relative.generic_string());
    }
  }
  // Directory iteration has no specified order; sorting makes the order of ValidateAll's problems
  // repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace engine
