// Broken templates fail with one message that names the file, the node and the field, and
// nothing of them reaches the scene.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "TemplateFixture.h"
#include "engine/core/Scene.h"

namespace template_test {
namespace {

// Checks how a template library reports templates it cannot build. A table pairs small broken
// files with the message parts they must produce, and UseCase gives each row its own folder,
// points the library at it and clears the log and the event list. The table then runs through
// loading, validating and instantiating, so one row pins the text both in the log and in the
// returned problems, and shows that nothing was attached or woken. The remaining tests write their
// own files, for several problems in one template, the folders searched, and redefinition.
struct BrokenCase {
  // Also the name of the case's folder under root_, so it must be unique: two rows with one name
  // would see each other's files.
  const char* name;
  // Resource path without ".json", mapped to the file's text; empty when the file itself is to be
  // missing.
  std::map<std::string, std::string> files;
  // Need not be a key of files: some rows ask for a path that is absent or not allowed.
  std::string load;
  std::vector<std::string> expected;  // parts of the message
};

// A window whose "panel" node holds the component under test; "plain" has no components.
std::string WithPanel(const std::string& components, const std::string& extraChildren = "") {
  // Both arguments are pasted into the JSON as they are. Several components are written as objects
  // separated by commas, while extraChildren follows the "plain" node and so must begin with a
  // comma: ', {"include": "widgets/a"}' makes a third child after "panel" and "plain".
  return R"({"name": "Broken", "children": [{"name": "panel", "components": [)" + components +
         R"(]}, {"name": "plain"})" + extraChildren + "]}";
}

// Nodes nested in nodes, far deeper than a build can recurse.
std::string NestedNodes(int levels) {
  // Built with loops, so making the text does not itself recurse. Each level opens an object and
  // an array, and the second loop closes both: two levels give {"name": "n", "children": [{"name":
  // "n", "children": [{}]}]}. The brackets balance, so only the depth can be what is refused.
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
  text += "{}";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

// Names in the messages follow rules the rows rely on. A root without a name is called after the
// last part of its path, so a nameless windows/Broken is 'Broken'; an include without a name does
// the same, so widgets/bad appears as 'Broken/bad'. Another nameless child is shown by its index,
// '#0'. The reference "@" looks for a node named like the field, hence "no node 'target'". Files
// are shown under "assets/" although the folder on disk bears the case's name.
const std::vector<BrokenCase>& Cases() {
  // Built on the first call and shared by the tests that walk the table. In the rows about lists
  // the index matters: with markers ["panel", "plain"], "panel" does hold a TestMarker, so entry 0
  // binds and the message must blame markers[1].
  static const std::vector<BrokenCase> cases = {
      {"bad_json", {{"windows/Broken", R"({"name": "Broken", "children": [})"}}, "windows/Broken",
       {"assets/windows/Broken.json: not valid JSON", "line 1"}},
      {"nested_too_deeply", {{"windows/Broken", NestedNodes(40000)}}, "windows/Broken",
       {"assets/windows/Broken.json: nested deeper than 100 levels"}},
      {"missing_file", {}, "windows/Missing", {"assets/windows/Missing.json: no such template"}},
      {"path_leaves_assets", {}, "../secret", {"template '../secret': a resource path may not contain '.' or '..'"}},
      {"path_with_extension", {}, "windows/Broken.json", {"template 'windows/Broken.json': resource paths are written without \".json\""}},
      {"root_not_object", {{"windows/Broken", "[1, 2]"}}, "windows/Broken",
       {"assets/windows/Broken.json: node 'Broken': a node is a JSON object"}},
      {"unknown_type", {{"windows/Broken", WithPanel(R"({"type": "Imagee"})")}}, "windows/Broken",
       {"assets/windows/Broken.json: node 'Broken/panel': components[0]: unknown component type 'Imagee'"}},
      {"component_without_type", {{"windows/Broken", WithPanel(R"({"id": 1})")}}, "windows/Broken",
       {"node 'Broken/panel': components[0]: expected an object with a \"type\""}},
      {"text_for_number", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "count": "many"})")}},
       "windows/Broken",
       {"assets/windows/Broken.json: node 'Broken/panel': TestProbe.count: expected a whole number, found \"many\""}},
      {"fraction_for_whole_number", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "count": 1.5})")}},
       "windows/Broken", {"node 'Broken/panel': TestProbe.count: expected a whole number, found 1.5"}},
      {"number_for_flag", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "flag": 1})")}}, "windows/Broken",
       {"TestProbe.flag: expected true or false, found 1"}},
      {"misspelt_field", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "cuont": 3})")}}, "windows/Broken",
       {"node 'Broken/panel': TestProbe.cuont: no such field"}},
      {"binder_refuses_value", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "count": -1})")}},
       "windows/Broken", {"node 'Broken/panel': TestProbe.count: must not be negative"}},
      {"unknown_enum_member", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "mode": "sleeping"})")}},
       "windows/Broken", {"TestProbe.mode: expected one of \"idle\", \"busy\", \"done\", found \"sleeping\""}},
      {"colour_in_bytes", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "tint": [255, 0, 0]})")}},
       "windows/Broken", {"TestProbe.tint: expected colour channels from 0 to 1"}},
      {"bad_hex_colour", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "tint": "#12"})")}}, "windows/Broken",
       {"TestProbe.tint: expected a colour"}},
      {"mixed_list", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "words": ["a", 2]})")}}, "windows/Broken",
       {"TestProbe.words: expected a list of texts"}},
      {"dangling_reference", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "target": "nothing"})")}},
       "windows/Broken",
       {"assets/windows/Broken.json: node 'Broken/panel': TestProbe.target: no node 'nothing' in assets/windows/Broken.json"}},
      {"reference_by_field_name_missing", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "target": "@"})")}},
       "windows/Broken", {"node 'Broken/panel': TestProbe.target: no node 'target'"}},
      {"reference_not_a_name", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "target": 3})")}},
       "windows/Broken", {"TestProbe.target: expected a node name or path"}},
      {"reference_lacks_component", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "marker": "plain"})")}},
       "windows/Broken", {"node 'Broken/panel': TestProbe.marker: node 'Broken/plain' has no TestMarker component"}},
      {"list_entry_lacks_component",
       {{"windows/Broken", WithPanel(R"({"type": "TestMarker"}, {"type": "TestProbe", "markers": ["panel", "plain"]})")}},
       "windows/Broken", {"TestProbe.markers[1]: node 'Broken/plain' has no TestMarker component"}},
      {"list_entry_missing", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "targets": ["plain", "gone"]})")}},
       "windows/Broken", {"TestProbe.targets[1]: no node 'gone'"}},
      {"method_not_defined",
       {{"windows/Broken", WithPanel(R"({"type": "TestMarker"}, {"type": "TestProbe", "onClick": ["Pnig"]})")}},
       "windows/Broken", {"node 'Broken/panel': TestProbe.onClick[0]: no component of node 'Broken/panel' has a method 'Pnig'"}},
      {"method_target_missing",
       {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "onClick": [{"target": "lamp", "method": "Ping"}]})")}},
       "windows/Broken", {"TestProbe.onClick[0]: no node 'lamp'"}},
      {"method_call_shape", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "onClick": [{"target": "plain"}]})")}},
       "windows/Broken", {"TestProbe.onClick: expected a list of method calls"}},
      {"template_path_missing", {{"windows/Broken", WithPanel(R"({"type": "TestProbe", "window": "windows/Nope"})")}},
       "windows/Broken", {"node 'Broken/panel': TestProbe.window: template 'windows/Nope': no such template"}},
      {"missing_include",
       {{"windows/Broken", WithPanel("", R"(, {"include": "windows/common/missing", "name": "close"})")}},
       "windows/Broken",
       {"assets/windows/Broken.json: node 'Broken/close': include 'windows/common/missing': no such template"}},
      {"include_cycle",
       {{"windows/Broken", WithPanel("", R"(, {"include": "widgets/a"})")},
        {"widgets/a", R"({"children": [{"include": "windows/Broken"}]})"}},
       "windows/Broken", {"templates include each other: windows/Broken -> widgets/a -> windows/Broken"}},
      {"problem_inside_include",
       {{"windows/Broken", WithPanel("", R"(, {"include": "widgets/bad", "name": "close"})")},
        {"widgets/bad", R"({"children": [{"name": "icon", "components": [{"type": "TestProbe", "count": "x"}]}]})"}},
       "windows/Broken",
       {"assets/widgets/bad.json: node 'bad/icon': TestProbe.count: expected a whole number",
        "(included from assets/windows/Broken.json: node 'Broken/close')"}},
      {"bad_json_in_include",
       {{"windows/Broken", WithPanel("", R"(, {"include": "widgets/bad"})")}, {"widgets/bad", "{"}},
       "windows/Broken", {"node 'Broken/bad': include 'widgets/bad': not valid JSON"}},
      {"key_beside_include",
       {{"windows/Broken", WithPanel("", R"(, {"include": "widgets/ok", "components": []})")}, {"widgets/ok", "{}"}},
       "windows/Broken", {"node 'Broken/ok': 'components' cannot stand beside include"}},
      {"child_without_name", {{"windows/Broken", R"({"children": [{"tag": "x"}]})"}}, "windows/Broken",
       {"node 'Broken/#0': name: every node needs a name"}},
      {"slash_in_name", {{"windows/Broken", R"({"children": [{"name": "a/b"}]})"}}, "windows/Broken",
       {"node 'Broken/a/b': name: '/' separates the parts of a path"}},
      {"misspelt_node_key", {{"windows/Broken", R"({"children": [{"name": "a", "compnents": []}]})"}},
       "windows/Broken", {"node 'Broken/a': unknown key 'compnents'"}},
      {"unknown_anchor_preset", {{"windows/Broken", R"({"children": [{"name": "a", "rect": {"anchor": "middle"}}]})"}},
       "windows/Broken", {"node 'Broken/a': rect.anchor: expected one of center, top", "found \"middle\""}},
      {"short_position", {{"windows/Broken", R"({"children": [{"name": "a", "rect": {"pos": [1]}}]})"}},
       "windows/Broken", {"node 'Broken/a': rect.pos: expected [x, y], found [1]"}},
      {"misspelt_rect_key", {{"windows/Broken", R"({"rect": {"position": [1, 2]}})"}}, "windows/Broken",
       {"node 'Broken': rect.position: no such field"}},
      {"active_as_text", {{"windows/Broken", R"({"active": "no"})"}}, "windows/Broken",
       {"node 'Broken': active: expected true or false"}},
  };
  return cases;
}

class BrokenTemplates : public TemplateFixture {
 protected:
  // Leaves the library, the disk and the records ready for one case. The folder is made even when
  // the case has no files, so a missing template is tested against an assets root that exists.
  void UseCase(const BrokenCase& c) {
    library.SetAssetsRoot(root_ / c.name);
    std::filesystem::create_directories(root_ / c.name);
    for (auto& [path, text] : c.files) {
      std::filesystem::path file = root_ / c.name / (path + ".json");
      // An output stream does not create folders, so "windows" has to exist before
      // windows/Broken.json can be opened.
      std::filesystem::create_directories(file.parent_path());
      // The unnamed stream closes at the end of this statement, so the whole text is on disk
      // before the library reads it.
      std::ofstream(file) << text;
    }
    // The log and the event list outlive a case; without clearing them, the errors of the row
    // before would be counted in this one.
    engine::Log::ClearRecent();
    Events().clear();
  }
};

TEST_F(BrokenTemplates, LoadFailsWithOneMessageNamingFileNodeAndField) {
  for (const BrokenCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    UseCase(c);
    EXPECT_EQ(library.Load(c.load), nullptr);
    auto errors = Errors();
    // Guards errors[0] below. A failure here leaves the whole test, so later rows are not tried.
    ASSERT_EQ(errors.size(), 1u);
    for (const std::string& part : c.expected) EXPECT_NE(errors[0].text.find(part), std::string::npos) << errors[0].text;
    // The trial build woke nothing.
    EXPECT_TRUE(Events().empty());
  }
}

// Runs the table twice over the same folders, since UseCase writes the same files again. The
// background parse comes after UseCase because it needs the files on disk and the root set.
TEST_F(BrokenTemplates, ValidateReturnsTheSameProblemsWithoutLogging) {
  // With the files parsed beforehand on other threads, as the game's start does, or not.
  for (const bool inBackground : {false, true}) {
    for (const BrokenCase& c : Cases()) {
      SCOPED_TRACE(std::string(c.name) + (inBackground ? " (parsed in the background)" : ""));
      UseCase(c);
      if (inBackground) library.ParseAllInBackground();
      auto problems = library.Validate(c.load);
      ASSERT_FALSE(problems.empty());
      std::string all;
      // Joined into one text, so an expected part may stand in whichever problem carries it.
      for (auto& p : problems) all += p + "\n";
      for (const std::string& part : c.expected) EXPECT_NE(all.find(part), std::string::npos) << all;
      // UseCase emptied the log, so this covers the background parse as well as Validate.
      EXPECT_TRUE(Errors().empty());
    }
  }
}

// One parent serves every row, so a node left behind by one case would also show up in the child
// count of the next.
TEST_F(BrokenTemplates, InstantiateAttachesNothing) {
  engine::Scene scene;
  engine::Node* parent = scene.CreateNode("popupRoot");
  for (const BrokenCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    UseCase(c);
    EXPECT_EQ(library.Instantiate(c.load, parent), nullptr);
    EXPECT_EQ(library.InstantiateDetached(c.load), nullptr);
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_TRUE(Events().empty());
    // Two calls were made for this case, so the test asks only for some error and not for exactly
    // one.
    EXPECT_FALSE(Errors().empty());
  }
}

// Binding must go on after the first problem. The template has three: "x" is no number for count,
// "nothing" names no node, and "Nope" is no registered type. Load folds them into one log entry,
// while Validate returns them as three strings.
TEST_F(BrokenTemplates, EveryProblemOfATemplateIsInItsOneMessage) {
  Write("windows/Many", WithPanel(R"({"type": "TestProbe", "count": "x", "target": "nothing"}, {"type": "Nope"})"));
  EXPECT_EQ(library.Load("windows/Many"), nullptr);
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("TestProbe.count"), std::string::npos);
  EXPECT_NE(errors[0].text.find("TestProbe.target"), std::string::npos);
  EXPECT_NE(errors[0].text.find("unknown component type 'Nope'"), std::string::npos);
  EXPECT_EQ(library.Validate("windows/Many").size(), 3u);
}

TEST_F(BrokenTemplates, ValidateAllCoversTheTemplateFoldersOnly) {
  Write("windows/Good", R"({"children": [{"name": "a"}]})");
  Write("windows/sub/deeper/Bad", R"({"children": [{"name": "a", "components": [{"type": "Nope"}]}]})");
  Write("widgets/AlsoBad", R"({"rect": 5})");
  Write("settings/NotATemplate", R"([1, 2, 3])");
  // The paths come back sorted, with nested folders included. The file under settings is left out;
  // its root is an array, so it would add a third problem below if it were taken for a template.
  EXPECT_EQ(library.TemplatePaths(),
            (std::vector<std::string>{"widgets/AlsoBad", "windows/Good", "windows/sub/deeper/Bad"}));
  auto problems = library.ValidateAll();
  // Good contributes nothing, and the two problems follow the order of the paths, which is why
  // they can be checked by index.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("assets/widgets/AlsoBad.json: node 'AlsoBad': rect"), std::string::npos);
  EXPECT_NE(problems[1].find("assets/windows/sub/deeper/Bad.json: node 'Bad/a'"), std::string::npos);
}

// Define takes its text from memory, so no file is written. The name 5 is refused and null
// returned, and the instance built afterwards must still come from the first definition, named
// "good".
TEST_F(BrokenTemplates, AFixedDefinitionReplacesNothingWhenBroken) {
  ASSERT_TRUE(library.Define("widgets/x", R"({"name": "good"})"));
  EXPECT_EQ(library.Define("widgets/x", R"({"name": 5})"), nullptr);
  auto node = library.InstantiateDetached("widgets/x");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->name, "good");
}

}  // namespace
}  // namespace template_test
