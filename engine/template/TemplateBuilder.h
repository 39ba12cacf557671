#pragma once
// Builds the detached node tree of one template: nodes, rectangles, components with their
// fields bound, included templates in place, and then the references between nodes. Problems
// are collected, not thrown, each naming the file, the node and the field; a build with any
// problem must be thrown away. Used by TemplateLibrary.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/template/MethodCall.h"
#include "engine/template/Template.h"

namespace engine {

class TemplateBuilder {
 public:
  // Finds the parsed template of a resource path (includes, template-path fields); on failure
  // returns nullptr and describes the problem.
  using Loader = std::function<TemplatePtr(const std::string& resourcePath, std::string& problem)>;

  explicit TemplateBuilder(Loader loader);
  ~TemplateBuilder();

  // The tree is returned even when problems were found (so every problem is reported), but
  // then it must not be used.
  std::unique_ptr<Node> Build(const Template& root);
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  class ComponentBinder;
  friend class ComponentBinder;

  // The part of the tree that came from one file: references resolve inside it.
  struct Scope {
    const Template* file = nullptr;
    Node* root = nullptr;
    std::string includedFrom;  // " (included from ...)" for every problem inside it
  };
  enum class ReferenceKind { Node, Nodes, Component, Components, MethodCalls };
  struct PendingReference {
    ReferenceKind kind;
    size_t scope;
    std::string where;      // "file: node 'path': Type.field"
    std::string fieldName;  // for "@"
    Node* owner = nullptr;  // the node of the component that holds the field
    nlohmann::json value;
    Node** node = nullptr;
    std::vector<Node*>* nodes = nullptr;
    const std::type_info* type = nullptr;
    std::function<bool(Node*)> resolveOne;
    std::function<bool(const std::vector<Node*>&)> resolveMany;
    std::vector<MethodCall>* calls = nullptr;
  };

  std::unique_ptr<Node> BuildNode(const nlohmann::json& json, size_t scope, const std::string& path, bool isScopeRoot);
  std::unique_ptr<Node> BuildInclude(const nlohmann::json& json, size_t scope, const std::string& path);
  void ApplyNodeFields(Node& node, const nlohmann::json& object, size_t scope, const std::string& where);
  void ApplyRect(Node& node, const nlohmann::json& rect, size_t scope, const std::string& where);
  void AddComponent(Node& node, const nlohmann::json& json, size_t scope, const std::string& nodeWhere, size_t index);
  void ResolveReferences();
  void Resolve(PendingReference& reference);
  // A node named by a reference value inside the scope; nullptr (with the problem) when none.
  Node* Find(const Scope& scope, const std::string& name, std::string& problem) const;
  void Problem(size_t scope, const std::string& text);

  Loader loader_;
  std::vector<Scope> scopes_;
  std::vector<TemplatePtr> held_;  // included templates, alive while their scopes are
  std::vector<std::string> includeStack_;
  std::vector<PendingReference> pending_;
  std::vector<std::string> problems_;
};

}  // namespace engine
