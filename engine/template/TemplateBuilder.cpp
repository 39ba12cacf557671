/*
 * Builds a detached node tree from a parsed template in two passes. BuildNode walks the JSON,
 * creates nodes, follows includes and hands component objects to a ComponentBinder, which fills
 * plain fields at once and queues references. Once the tree stands, ResolveReferences looks the
 * references up and writes them into the component fields. An included file gets a scope of its
 * own, so names are looked up from the root of the file that wrote them. Mistakes are collected
 * through Problem while the walk goes on, so a returned tree may still have entries in problems_.
 */
#include "engine/template/TemplateBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#endif

#include "engine/core/BoundedJson.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

// JSON has no comments, so a key that starts with "//" serves as one and is skipped by the checks
// for unknown keys.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

// A value as it stands in the file, shortened for a message.
std::string Describe(const json& value) { return BoundedJson::Describe(value); }

// Writes out only when both parts are numbers, so a malformed value leaves the caller's field as
// it was.
bool ReadVec2(const json& value, Vec2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  out = {value[0].get<float>(), value[1].get<float>()};
  return true;
}

// "Button" for engine::Button, "RewardUI" for RewardUI.
std::string TypeDisplayName(const std::type_info& type) {
  std::string name = type.name();
#if defined(__GNUG__)
  // __cxa_demangle allocates its result with malloc, hence the free below, which also accepts the
  // null of a failed call. On failure the raw type name is used.
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status == 0 && demangled) name = demangled;
  std::free(demangled);
#endif
  // The namespace is cut only from names without template arguments: in "Box<engine::Button>" the
  // last "::" lies inside the brackets, and cutting there would leave "Button>".
  if (name.find('<') == std::string::npos) {
    size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
  }
  return name;
}

// The node's path from the top of the tree being built, its top included.
std::string BuiltPath(const Node* node) {
  std::string path = node->name;
  for (const Node* n = node->Parent(); n; n = n->Parent()) path = n->name + "/" + path;
  return path;
}

// Anchors and pivot are fractions from 0 to 1, with y = 1 at the top. Where anchorMin and
// anchorMax differ on an axis, the node stretches along it: "stretch-top" spans x from 0 to 1 and
// stays at y = 1.
struct AnchorPreset {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot;
};
constexpr AnchorPreset AnchorPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"stretch-top", {0, 1}, {1, 1}, {0.5f, 1}},
    {"stretch-bottom", {0, 0}, {1, 0}, {0.5f, 0}},
    {"stretch-left", {0, 0}, {0, 1}, {0, 0.5f}},
    {"stretch-right", {1, 0}, {1, 1}, {1, 0.5f}},
    {"stretch-x", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
    {"stretch-y", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
};

std::string PresetNames() {
  std::string names;
  for (auto& preset : AnchorPresets) names += std::string(names.empty() ? "" : ", ") + preset.name;
  return names;
}

}  // namespace

// Binds one component's fields from its JSON object; references are queued on the builder.
class TemplateBuilder::ComponentBinder final : public FieldBinder {
 public:
  // The builder, the JSON object and the node are held by reference or pointer, so a binder must
  // not outlive the AddComponent call that makes it.
  ComponentBinder(TemplateBuilder& builder, size_t scope, std::string nodeWhere, std::string typeName,
                  const json& object, Node* node)
      : builder_(builder), scope_(scope), nodeWhere_(std::move(nodeWhere)), typeName_(std::move(typeName)),
        object_(object), node_(node) {}

  // The type must match: 1 or "true" is reported, not converted. As in the other Field overloads,
  // a missing key leaves the value alone.
  void Field(const char* name, bool& value) override {
    if (const json* v = Find(name)) {
      if (v->is_boolean())
        value = v->get<bool>();
      else
        Wrong(name, "true or false", *v);
    }
  }
  void Field(const char* name, int& value) override {
    if (const json* v = Find(name)) ReadInt(name, *v, value);
  }
  void Field(const char* name, float& value) override {
    if (const json* v = Find(name)) {
      if (v->is_number())
        value = v->get<float>();
      else
        Wrong(name, "a number", *v);
    }
  }
  void Field(const char* name, double& value) override {
    if (const json* v = Find(name)) {
      if (v->is_number())
        value = v->get<double>();
      else
        Wrong(name, "a number", *v);
    }
  }
  void Field(const char* name, std::string& value) override {
    if (const json* v = Find(name)) {
      if (v->is_string())
        value = v->get<std::string>();
      else
        Wrong(name, "a text", *v);
    }
  }
  void Field(const char* name, Vec2& value) override {
    if (const json* v = Find(name)) {
      if (!ReadVec2(*v, value)) Wrong(name, "[x, y]", *v);
    }
  }
  void Field(const char* name, Color& value) override {
    if (const json* v = Find(name)) ReadColor(name, *v, value);
  }
  // The list is checked in full before value is cleared, so a bad item leaves the constructor's
  // list in place instead of half of the new one.
  void Field(const char* name, std::vector<std::string>& value) override {
    if (const json* v = Find(name)) {
      bool ok = v->is_array();
      if (ok)
        for (auto& item : *v) ok = ok && item.is_string();
      if (!ok) return Wrong(name, "a list of texts", *v);
      value.clear();
      for (auto& item : *v) value.push_back(item.get<std::string>());
    }
  }
  void Field(const char* name, std::vector<float>& value) override {
    if (const json* v = Find(name)) {
      bool ok = v->is_array();
      if (ok)
        for (auto& item : *v) ok = ok && item.is_number();
      if (!ok) return Wrong(name, "a list of numbers", *v);
      value.clear();
      for (auto& item : *v) value.push_back(item.get<float>());
    }
  }
  void Field(const char* name, std::vector<int>& value) override {
    if (const json* v = Find(name)) {
      if (!v->is_array()) return Wrong(name, "a list of whole numbers", *v);
      // Numbers are gathered in a local list, so value is replaced only when the whole list has
      // been read. ReadInt has already reported the bad item when it returns false.
      std::vector<int> read;
      for (auto& item : *v) {
        int number = 0;
        if (!ReadInt(name, item, number)) return;
        read.push_back(number);
      }
      value = std::move(read);
    }
  }
  // The value is copied whatever its shape; the component's own code has to check it.
  void Json(const char* name, json& value) override {
    if (const json* v = Find(name)) value = *v;
  }
  void Enum(const char* name, int& value, const std::vector<std::string>& members) override {
    const json* v = Find(name);
    if (!v) return;
    // With members "Left" and "Right", the text "Right" stores 1. The match is exact, including
    // case; a text that matches none, or a value that is no text, falls through to the message
    // listing the choices.
    if (v->is_string())
      for (size_t i = 0; i < members.size(); ++i)
        if (members[i] == v->get<std::string>()) {
          value = static_cast<int>(i);
          return;
        }
    std::string choices;
    for (auto& m : members) choices += std::string(choices.empty() ? "" : ", ") + "\"" + m + "\"";
    Wrong(name, "one of " + choices, *v);
  }

  // The address of the component's field is stored and written to in Resolve, so the component
  // must stay where it is until the references are resolved.
  void NodeRef(const char* name, Node*& target) override {
    if (auto* p = Queue(name, ReferenceKind::Node)) p->node = &target;
  }
  void NodeRefs(const char* name, std::vector<Node*>& targets) override {
    if (auto* p = Queue(name, ReferenceKind::Nodes)) p->nodes = &targets;
  }
  void TemplatePath(const char* name, std::string& value) override {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_string()) return Wrong(name, "a template's resource path", *v);
    value = v->get<std::string>();
    // An empty path is accepted as "no template" and is not looked up.
    if (value.empty()) return;
    std::string problem;
    // The loader is called for its verdict alone; the template it returns is dropped here, and
    // nothing of it is built by this call.
    if (!builder_.loader_(value, problem)) Fail(name, "template '" + value + "': " + problem);
  }
  void MethodCalls(const char* name, std::vector<MethodCall>& calls) override {
    if (auto* p = Queue(name, ReferenceKind::MethodCalls)) p->calls = &calls;
  }
  void Fail(const char* name, const std::string& problem) override {
    builder_.Problem(scope_, nodeWhere_ + ": " + typeName_ + "." + name + ": " + problem);
  }

  // Keys of the component's object that no field took: most likely misspelt field names.
  void ReportUnusedKeys() {
    // This relies on used_ being complete, so it must run after the binder function. "type" and
    // "enabled" are exempt because AddComponent reads them itself. With a field "color", a key
    // "colour" is reported here.
    for (auto& [key, value] : object_.items())
      if (key != "type" && key != "enabled" && !IsComment(key) &&
          std::find(used_.begin(), used_.end(), std::string_view(key)) == used_.end())
        Fail(key.c_str(), "no such field");
  }

 protected:
  void RequestComponent(const char* name, const std::type_info& type, std::function<bool(Node*)> resolve) override {
    if (auto* p = Queue(name, ReferenceKind::Component)) {
      p->type = &type;
      p->resolveOne = std::move(resolve);
    }
  }
  void RequestComponents(const char* name, const std::type_info& type,
                         std::function<bool(const std::vector<Node*>&)> resolve) override {
    if (auto* p = Queue(name, ReferenceKind::Components)) {
      p->type = &type;
      p->resolveMany = std::move(resolve);
    }
  }

 private:
  const json* Find(const char* name) {
    // The name is noted even when the key is absent. A binder method that read object_ without
    // going through here would have its key reported as an unknown field.
    used_.push_back(name);
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  void Wrong(const char* name, const std::string& expected, const json& found) {
    Fail(name, "expected " + expected + ", found " + Describe(found));
  }
  bool ReadInt(const char* name, const json& v, int& out) {
    // The unsigned case must come first, because is_number_integer is also true for unsigned
    // values: 18446744073709551615 read as a signed number would turn into -1 and pass the range
    // test.
    if (v.is_number_unsigned()) {
      if (v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)) {
        out = static_cast<int>(v.get<unsigned long long>());
        return true;
      }
    } else if (v.is_number_integer()) {
      long long x = v.get<long long>();
      if (x >= INT_MIN && x <= INT_MAX) {
        out = static_cast<int>(x);
        return true;
      }
    } else if (v.is_number_float()) {
      double d = v.get<double>();
      // A number written with a fraction part counts as whole when nothing is lost: 3.0 gives 3,
      // while 3.5 is refused. The range is tested before the cast, since casting a double such as
      // 1e10 to int is undefined.
      if (std::floor(d) == d && d >= INT_MIN && d <= INT_MAX) {
        out = static_cast<int>(d);
        return true;
      }
    }
    Wrong(name, "a whole number", v);
    return false;
  }
  void ReadColor(const char* name, const json& v, Color& out) {
    if (v.is_string()) {
      if (!Color::FromHex(v.get<std::string>(), out)) Wrong(name, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", v);
      return;
    }
    bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
    if (ok)
      for (auto& c : v) ok = ok && c.is_number();
    if (!ok) return Wrong(name, "a colour \"#RRGGBB[AA]\" or [r, g, b, a]", v);
    // Alpha starts at 1, so a list of three channels is opaque: [1, 0, 0] becomes {1, 0, 0, 1}.
    // The colour is written after the loop, so [255, 0, 0] is reported and leaves out unchanged.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      parts[i] = v[i].get<float>();
      // Values above 1 are almost always 0-255 channels written by mistake.
      if (parts[i] < 0 || parts[i] > 1) return Wrong(name, "colour channels from 0 to 1", v);
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
  }
  // Checks the shape of a reference now and leaves the lookup for later. Null means that the field
  // is absent or was reported, and nothing is queued then. Otherwise the caller fills in the
  // destination for its kind right away, before another reference is queued, because the pointer
  // leads into the builder's list.
  PendingReference* Queue(const char* name, ReferenceKind kind) {
    const json* v = Find(name);
    if (!v) return nullptr;
    bool list = kind == ReferenceKind::Nodes || kind == ReferenceKind::Components;
    if (kind == ReferenceKind::MethodCalls) {
      if (!CheckMethodCalls(name, *v)) return nullptr;
    } else if (list) {
      bool ok = v->is_array() || v->is_null();
      // "@" stands for the field's own name, which makes sense for a single reference only;
      // Resolve hands list items to Find as they are. Empty names are refused here for the same
      // reason.
      if (v->is_array())
        for (auto& item : *v) ok = ok && item.is_string() && !item.get<std::string>().empty() && item != "@";
      if (!ok) return Wrong(name, "a list of node names or paths", *v), nullptr;
    } else if (!v->is_string() && !v->is_null()) {
      return Wrong(name, "a node name or path, \"@\" or null", *v), nullptr;
    }
    // The JSON value is copied, so the entry does not depend on the object it came from. The owner
    // is the node a method call falls back to when it names no target.
    PendingReference p;
    p.kind = kind;
    p.scope = scope_;
    p.where = nodeWhere_ + ": " + typeName_ + "." + name;
    p.fieldName = name;
    p.owner = node_;
    p.value = *v;
    builder_.pending_.push_back(std::move(p));
    return &builder_.pending_.back();
  }
  // Resolve reads "method" without checking it again, so whatever passes here must be null or a
  // list of non-empty texts and objects with a non-empty "method". Other keys than "target" and
  // comments are refused, which catches a misspelt "target" that would otherwise call the
  // component's own node.
  bool CheckMethodCalls(const char* name, const json& v) {
    const char* shape = "a list of method calls: \"Method\" or {\"target\": node, \"method\": \"Method\"}";
    if (v.is_null()) return true;
    if (!v.is_array()) return Wrong(name, shape, v), false;
    for (auto& call : v) {
      if (call.is_string() && !call.get<std::string>().empty()) continue;
      bool ok = call.is_object() && call.contains("method") && call["method"].is_string() &&
                !call["method"].get<std::string>().empty();
      if (ok) {
        for (auto& [key, value] : call.items()) {
          if (key == "target")
            ok = ok && (value.is_string() || value.is_null());
          else if (key != "method" && !IsComment(key))
            ok = false;
        }
      }
      if (!ok) return Wrong(name, shape, call), false;
    }
    return true;
  }

  TemplateBuilder& builder_;
  size_t scope_;
  std::string nodeWhere_;
  std::string typeName_;
  const json& object_;
  Node* node_;
  // Field names are the binders' string literals; a component has a few dozen at most.
  std::vector<std::string_view> used_;
};

TemplateBuilder::TemplateBuilder(Loader loader) : loader_(std::move(loader)) {}
TemplateBuilder::~TemplateBuilder() = default;

// The scope's includedFrom is added at the end, so a mistake in an included file also tells which
// nodes pulled that file in. For the outermost template it is empty.
void TemplateBuilder::Problem(size_t scope, const std::string& text) {
  problems_.push_back(text + scopes_[scope].includedFrom);
}

// Returns null when the root gives no node at all, for example when it is not a JSON object. A
// non-null result does not mean success: problems_ holds what went wrong. The lists are cleared
// first, so a builder can be used again.
std::unique_ptr<Node> TemplateBuilder::Build(const Template& root) {
  problems_.clear();
  pending_.clear();
  scopes_.clear();
  scopes_.push_back(Scope{&root, nullptr, ""});
  // The outermost template is on the stack from the start, so an include that leads back to it is
  // found as a cycle.
  includeStack_ = {root.ResourcePath()};
  std::unique_ptr<Node> node = BuildNode(root.Json(), 0, root.RootName(), true);
  if (node) ResolveReferences();
  // The entries hold addresses of component fields in the tree that is about to be handed to the
  // caller, so they must not be kept.
  pending_.clear();
  return node;
}

// Scopes are passed as indexes because nested includes add to scopes_ during the walk, and an
// index stays valid then. The path is for messages; it starts at the root of the file being read,
// not at the top of the whole tree.
std::unique_ptr<Node> TemplateBuilder::BuildNode(const json& object, size_t scope, const std::string& path,
                                                 bool isScopeRoot) {
  const std::string where = scopes_[scope].file->DisplayPath() + ": node '" + path + "'";
  if (!object.is_object()) {
    Problem(scope, where + ": a node is a JSON object, found " + Describe(object));
    return nullptr;
  }
  // An include is handled before the scope's root is set. A file whose root is itself an include
  // therefore has no root in its scope, which is fine because an include carries no components and
  // so queues no references there.
  if (object.contains("include")) return BuildInclude(object, scope, path);

  static const std::set<std::string> keys = {"name", "active", "tag", "rect", "components", "children"};
  for (auto& [key, value] : object.items())
    if (!keys.count(key) && !IsComment(key))
      Problem(scope, where + ": unknown key '" + key + "' (a node has name, active, tag, rect, components, children)");

  std::string name;
  if (auto it = object.find("name"); it != object.end()) {
    if (!it->is_string() || it->get<std::string>().empty())
      Problem(scope, where + ": name: expected a non-empty text, found " + Describe(*it));
    else if (it->get<std::string>().find('/') != std::string::npos)
      Problem(scope, where + ": name: '/' separates the parts of a path and cannot be part of a name");
    else
      name = it->get<std::string>();
  } else if (isScopeRoot) {
    name = scopes_[scope].file->RootName();
  } else {
    Problem(scope, where + ": name: every node needs a name");
  }

  // After a bad name the node is still made, under the name "?", so that mistakes in its
  // components and children are reported in the same run.
  std::unique_ptr<Node> node = Node::CreateDetached(name.empty() ? "?" : name);
  // The root is recorded before components and children are built, since the references they queue
  // are later looked up from it.
  if (isScopeRoot) scopes_[scope].root = node.get();

  ApplyNodeFields(*node, object, scope, where);

  if (auto it = object.find("components"); it != object.end()) {
    if (!it->is_array()) {
      Problem(scope, where + ": components: expected a list, found " + Describe(*it));
    } else {
      for (size_t i = 0; i < it->size(); ++i) AddComponent(*node, (*it)[i], scope, where, i);
    }
  }

  if (auto it = object.find("children"); it != object.end()) {
    if (!it->is_array()) {
      Problem(scope, where + ": children: expected a list, found " + Describe(*it));
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const json& child = (*it)[i];
        // The path in messages uses the name the child will get (an include is named after
        // the included file unless renamed).
        std::string childName = "#" + std::to_string(i);
        if (child.is_object()) {
          auto n = child.find("name");
          auto inc = child.find("include");
          if (n != child.end() && n->is_string())
            childName = n->get<std::string>();
          else if (inc != child.end() && inc->is_string())
            childName = inc->get<std::string>().substr(inc->get<std::string>().find_last_of('/') + 1);
        }
        // A child that could not be built is left out, with its problem already recorded, and its
        // siblings are still built.
        if (std::unique_ptr<Node> built = BuildNode(child, scope, path + "/" + childName, false))
          node->AddChild(std::move(built));
      }
    }
  }
  return node;
}

// Builds the included file as a scope of its own, then lays the including node's settings over the
// root it gets back. Returns null, with a problem recorded, when the path is bad, the file cannot
// be loaded or the includes form a circle.
std::unique_ptr<Node> TemplateBuilder::BuildInclude(const json& object, size_t scope, const std::string& path) {
  const std::string where = scopes_[scope].file->DisplayPath() + ": node '" + path + "'";
  static const std::set<std::string> keys = {"include", "name", "active", "tag", "rect"};
  for (auto& [key, value] : object.items())
    if (!keys.count(key) && !IsComment(key))
      Problem(scope, where + ": '" + key + "' cannot stand beside include (an include may set name, rect, active and tag)");

  const json& include = object["include"];
  if (!include.is_string() || include.get<std::string>().empty()) {
    Problem(scope, where + ": include: expected a template's resource path, found " + Describe(include));
    return nullptr;
  }
  const std::string resource = include.get<std::string>();
  // The stack holds the files being built right now, from the outermost inwards. With A and B on
  // it, where B includes A again, the message reads "A -> B -> A". Without this test the two would
  // include each other until the stack ran out.
  for (size_t i = 0; i < includeStack_.size(); ++i)
    if (includeStack_[i] == resource) {
      std::string cycle;
      for (size_t j = i; j < includeStack_.size(); ++j) cycle += includeStack_[j] + " -> ";
      Problem(scope, where + ": include '" + resource + "': templates include each other: " + cycle + resource);
      return nullptr;
    }
  std::string problem;
  TemplatePtr included = loader_(resource, problem);
  if (!included) {
    Problem(scope, where + ": include '" + resource + "': " + problem);
    return nullptr;
  }
  // The scope stores a plain pointer to the template, so the shared pointer is kept in held_;
  // otherwise the file could be freed before its references are resolved.
  held_.push_back(included);
  // The new suffix goes in front of the one of the including scope, so a message lists the nearest
  // include first and the outermost last.
  scopes_.push_back(Scope{included.get(), nullptr, " (included from " + where + ")" + scopes_[scope].includedFrom});
  size_t inner = scopes_.size() - 1;
  includeStack_.push_back(resource);
  std::unique_ptr<Node> node = BuildNode(included->Json(), inner, included->RootName(), true);
  // Popping here lets the same file be included again by a sibling; only a file inside itself is a
  // cycle.
  includeStack_.pop_back();
  if (!node) return nullptr;

  // The name is replaced after the included tree is built. When the key is absent or wrong, the
  // root keeps the name from its own file.
  if (auto it = object.find("name"); it != object.end()) {
    if (!it->is_string() || it->get<std::string>().empty())
      Problem(scope, where + ": name: expected a non-empty text, found " + Describe(*it));
    else if (it->get<std::string>().find('/') != std::string::npos)
      Problem(scope, where + ": name: '/' separates the parts of a path and cannot be part of a name");
    else
      node->name = it->get<std::string>();
  }
  // Fields named beside the include win because they are applied last; those not named keep what
  // the included file set. The outer scope and location are passed, so mistakes are blamed on the
  // including file.
  ApplyNodeFields(*node, object, scope, where);
  return node;
}

// The fields a node and an include's overrides share: activity, tag and rectangle.
void TemplateBuilder::ApplyNodeFields(Node& node, const json& object, size_t scope, const std::string& where) {
  if (auto it = object.find("active"); it != object.end()) {
    if (it->is_boolean())
      node.SetActive(it->get<bool>());
    else
      Problem(scope, where + ": active: expected true or false, found " + Describe(*it));
  }
  if (auto it = object.find("tag"); it != object.end()) {
    if (it->is_string())
      node.tag = it->get<std::string>();
    else
      Problem(scope, where + ": tag: expected a text, found " + Describe(*it));
  }
  if (auto it = object.find("rect"); it != object.end()) ApplyRect(node, *it, scope, where);
}

// Applies the keys in a fixed order, whatever their order in the file, because later ones refine
// earlier ones: the preset first, then explicit anchors and pivot, then the size. A key that is
// absent leaves the node's present value, which matters when an include overrides part of a
// rectangle.
void TemplateBuilder::ApplyRect(Node& node, const json& rect, size_t scope, const std::string& where) {
  if (!rect.is_object()) {
    Problem(scope, where + ": rect: expected an object, found " + Describe(rect));
    return;
  }
  static const std::set<std::string> keys = {"anchor", "anchorMin", "anchorMax", "pivot",
                                             "pos",    "size",      "scale",     "rotation"};
  for (auto& [key, value] : rect.items())
    if (!keys.count(key) && !IsComment(key))
      Problem(scope, where + ": rect." + key + ": no such field (a rect has anchor, anchorMin, anchorMax, pivot, pos, size, scale, rotation)");

  bool setsAnchors = false;
  if (auto it = rect.find("anchor"); it != rect.end()) {
    const AnchorPreset* found = nullptr;
    if (it->is_string())
      for (auto& preset : AnchorPresets)
        if (it->get<std::string>() == preset.name) found = &preset;
    if (found) {
      node.anchorMin = found->anchorMin;
      node.anchorMax = found->anchorMax;
      node.pivot = found->pivot;
      setsAnchors = true;
    } else {
      Problem(scope, where + ": rect.anchor: expected one of " + PresetNames() + ", found " + Describe(*it));
    }
  }
  // Returns true only when the key is present and well formed. An absent key is no mistake and
  // gives false without a message.
  auto vec2 = [&](const char* key, Vec2& out) {
    auto it = rect.find(key);
    if (it == rect.end()) return false;
    if (ReadVec2(*it, out)) return true;
    Problem(scope, where + ": rect." + key + ": expected [x, y], found " + Describe(*it));
    return false;
  };
  // These run after the preset so that they can override parts of it: "anchor": "top" with
  // "pivot": [0.5, 0.5] keeps the top anchors and centres the pivot. The |= operator runs the call
  // even when setsAnchors is already true; a short-circuiting || would skip reading the key.
  setsAnchors |= vec2("anchorMin", node.anchorMin);
  setsAnchors |= vec2("anchorMax", node.anchorMax);
  vec2("pivot", node.pivot);
  vec2("pos", node.anchoredPosition);
  // A size that is present is kept as given. Otherwise new anchors reset the stretched axes: an
  // included node of size [300, 100] overridden with "stretch-x" ends with [0, 100], since x spans
  // 0 to 1 while y stays at 0.5.
  if (rect.contains("size")) {
    vec2("size", node.sizeDelta);
  } else if (setsAnchors) {
    // On a stretched axis the size is added to the anchors' span; 0 fills it exactly.
    if (node.anchorMin.x != node.anchorMax.x) node.sizeDelta.x = 0;
    if (node.anchorMin.y != node.anchorMax.y) node.sizeDelta.y = 0;
  }
  // A single number scales both axes alike: 2 gives {2, 2}.
  if (auto it = rect.find("scale"); it != rect.end()) {
    if (it->is_number())
      node.localScale = {it->get<float>(), it->get<float>()};
    else if (!ReadVec2(*it, node.localScale))
      Problem(scope, where + ": rect.scale: expected a number or [x, y], found " + Describe(*it));
  }
  if (auto it = rect.find("rotation"); it != rect.end()) {
    if (it->is_number())
      node.localRotation = it->get<float>();
    else
      Problem(scope, where + ": rect.rotation: expected degrees, found " + Describe(*it));
  }
}

void TemplateBuilder::AddComponent(Node& node, const json& object, size_t scope, const std::string& nodeWhere,
                                   size_t index) {
  const std::string at = nodeWhere + ": components[" + std::to_string(index) + "]";
  // The order of the tests matters: "type" may be read with [] only after contains has shown that
  // it is there, because [] on a constant JSON object requires the key to exist.
  if (!object.is_object() || !object.contains("type") || !object["type"].is_string()) {
    Problem(scope, at + ": expected an object with a \"type\", found " + Describe(object));
    return;
  }
  const std::string type = object["type"].get<std::string>();
  std::unique_ptr<Component> component = ComponentRegistry::Create(type);
  const ComponentRegistry::Binder* bind = ComponentRegistry::FindBinder(type);
  if (!component || !bind) {
    Problem(scope, at + ": unknown component type '" + type + "'");
    return;
  }
  if (auto it = object.find("enabled"); it != object.end()) {
    if (it->is_boolean())
      component->SetEnabled(it->get<bool>());
    else
      Problem(scope, nodeWhere + ": " + type + ".enabled: expected true or false, found " + Describe(*it));
  }
  // The node takes ownership here, so the component is reached through the raw pointer from now
  // on. It is attached before its fields are bound, and the binder queues addresses inside it.
  Component* raw = node.AddComponentObject(std::move(component));
  ComponentBinder binder(*this, scope, nodeWhere, type, object, &node);
  try {
    (*bind)(*raw, binder);
  } catch (const std::exception& error) {
    // A binder that reads its own JSON shapes may throw on a malformed one.
    Problem(scope, nodeWhere + ": " + type + ": " + error.what());
  }
  binder.ReportUnusedKeys();
}

void TemplateBuilder::ResolveReferences() {
  for (auto& reference : pending_) Resolve(reference);
}

// Tries the most exact reading first: "." is the root, then a path below the root, then a path
// that begins with the root's name, and last a search through the descendants. That last search is
// for plain names; a path with a slash must match from the root. Callers do not pass an empty
// name.
Node* TemplateBuilder::Find(const Scope& scope, const std::string& name, std::string& problem) const {
  Node* root = scope.root;
  if (name == ".") return root;
  if (Node* found = root->Find(name)) return found;
  size_t slash = name.find('/');
  // A path may also start with the root's own name.
  if (name.substr(0, slash) == root->name) {
    if (slash == std::string::npos) return root;
    if (Node* found = root->Find(name.substr(slash + 1))) return found;
  }
  if (slash == std::string::npos) {
    if (Node* found = root->FindDescendant(name)) return found;
  }
  problem = "no node '" + name + "' in " + scope.file->DisplayPath();
  return nullptr;
}

void TemplateBuilder::Resolve(PendingReference& p) {
  const Scope& scope = scopes_[p.scope];
  // "@" becomes the name of the field, so a field "fillTarget" set to "@" looks for a node called
  // "fillTarget". Null becomes an empty name.
  auto targetName = [&](const json& value) -> std::string {
    std::string name = value.is_string() ? value.get<std::string>() : std::string();
    return name == "@" ? p.fieldName : name;
  };
  auto lacks = [&](Node* node) {
    return "node '" + BuiltPath(node) + "' has no " + TypeDisplayName(*p.type) + " component";
  };

  switch (p.kind) {
    case ReferenceKind::Node:
    case ReferenceKind::Component: {
      std::string name = targetName(p.value);
      Node* node = nullptr;
      // An empty name, which is also what null becomes, leaves node at nullptr; the reference is
      // then cleared without a message.
      if (!name.empty()) {
        std::string problem;
        node = Find(scope, name, problem);
        if (!node) return Problem(p.scope, p.where + ": " + problem);
      }
      if (p.kind == ReferenceKind::Node) {
        *p.node = node;
      } else if (!p.resolveOne(node) && node) {
        Problem(p.scope, p.where + ": " + lacks(node));
      }
      return;
    }
    case ReferenceKind::Nodes:
    case ReferenceKind::Components: {
      std::vector<Node*> nodes;
      bool ok = true;
      // Null was let through by Queue and skips the loop, so the field ends up as an empty list.
      if (p.value.is_array())
        for (size_t i = 0; i < p.value.size(); ++i) {
          std::string problem;
          Node* node = Find(scope, p.value[i].get<std::string>(), problem);
          if (!node) {
            Problem(p.scope, p.where + "[" + std::to_string(i) + "]: " + problem);
            ok = false;
          } else if (p.kind == ReferenceKind::Components && !p.resolveMany({node})) {
            Problem(p.scope, p.where + "[" + std::to_string(i) + "]: " + lacks(node));
            ok = false;
          }
          nodes.push_back(node);
        }
      if (!ok) return;
      if (p.kind == ReferenceKind::Nodes)
        *p.nodes = nodes;
      else
        p.resolveMany(nodes);
      return;
    }
    case ReferenceKind::MethodCalls: {
      std::vector<MethodCall> calls;
      bool ok = true;
      if (p.value.is_array())
        for (size_t i = 0; i < p.value.size(); ++i) {
          const json& entry = p.value[i];
          std::string method = entry.is_string() ? entry.get<std::string>() : entry["method"].get<std::string>();
          // A plain text, a missing "target", or one that is null or empty gives an empty name,
          // and the call then goes to the owner, the node that holds the component.
          std::string name = entry.is_object() && entry.contains("target") ? targetName(entry["target"]) : "";
          Node* node = p.owner;
          if (!name.empty()) {
            std::string problem;
            node = Find(scope, name, problem);
            if (!node) {
              Problem(p.scope, p.where + "[" + std::to_string(i) + "]: " + problem);
              ok = false;
              continue;
            }
          }
          // The method is looked up with the same function that CallByName uses, so a name
          // accepted here is matched in the same way when the call is made. This can run only
          // after the tree is built, since the target may come later in the file.
          if (!FindMethodOwner(node, method)) {
            Problem(p.scope, p.where + "[" + std::to_string(i) + "]: no component of node '" + BuiltPath(node) +
                                 "' has a method '" + method + "'");
            ok = false;
            continue;
          }
          calls.push_back(MethodCall{Ref<Node>(node), method});
        }
      // One bad entry leaves the component's list untouched, while the loop has gone through the
      // remaining entries to report their problems too.
      if (ok) *p.calls = std::move(calls);
      return;
    }
  }
}

}  // namespace engine
