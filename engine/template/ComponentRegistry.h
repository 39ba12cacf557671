#pragma once
// Maps component type names used in templates ("Image", "Button", "Popup", ...) to C++ classes
// and binds their fields from a template's JSON. Every component type that templates use
// registers itself once, e.g.
//
//   static const bool registered = ComponentRegistry::Register<Image>("Image",
//       [](Image& image, FieldBinder& f) {
//         f.Field("color", image.color);
//         f.Field("sprite", image.sprite);
//         f.NodeRef("fillTarget", image.fillTarget);   // a node of the same template
//       });
//
// Fields missing from the JSON keep the value the constructor gave. A field of the wrong type
// fails the load with a message naming the template file, the node and the field. References
// name a node of the same template (by name, or by a path from the template's root); they are
// resolved after the whole template is built, so they may point forwards. The format is
// described in docs/templates.md.
//
// Templates are trial-built when they are loaded, so constructors of registered types must not
// reach outside their own object; methods that templates call by name (MethodCalls) are
// defined in the constructor, so that a load can check that they exist.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/template/MethodCall.h"

namespace engine {

class FieldBinder {
 public:
  virtual ~FieldBinder() = default;
  // Plain values.
  virtual void Field(const char* name, bool& value) = 0;
  virtual void Field(const char* name, int& value) = 0;
  virtual void Field(const char* name, float& value) = 0;
  virtual void Field(const char* name, double& value) = 0;
  virtual void Field(const char* name, std::string& value) = 0;
  virtual void Field(const char* name, Vec2& value) = 0;        // [x, y]
  virtual void Field(const char* name, Color& value) = 0;       // "#RRGGBB[AA]" or [r, g, b, a]
  virtual void Field(const char* name, std::vector<std::string>& value) = 0;
  virtual void Field(const char* name, std::vector<float>& value) = 0;
  virtual void Field(const char* name, std::vector<int>& value) = 0;
  // Any other JSON shape the component reads itself (nested settings, animation states).
  virtual void Json(const char* name, nlohmann::json& value) = 0;
  // An enumeration written as one of the given member names (its index is stored).
  virtual void Enum(const char* name, int& value, const std::vector<std::string>& members) = 0;

  // References to nodes and components of the same template.
  virtual void NodeRef(const char* name, Node*& target) = 0;
  virtual void NodeRefs(const char* name, std::vector<Node*>& targets) = 0;
  template <typename T>
  void ComponentRef(const char* name, T*& target) {
    RequestComponent(name, typeid(T), [&target](Node* node) -> bool {
      target = node ? node->GetComponent<T>() : nullptr;
      return target != nullptr;
    });
  }
  template <typename T>
  void ComponentRefs(const char* name, std::vector<T*>& targets) {
    RequestComponents(name, typeid(T), [&targets](const std::vector<Node*>& nodes) -> bool {
      targets.clear();
      for (Node* n : nodes) {
        T* t = n ? n->GetComponent<T>() : nullptr;
        if (!t) return false;
        targets.push_back(t);
      }
      return true;
    });
  }
  // A resource path of another template ("windows/ShopUI"); a load checks that it exists.
  virtual void TemplatePath(const char* name, std::string& value) = 0;
  // Calls of methods by name on nodes of the same template, e.g. a button's click listeners:
  // [{"target": "shopButton", "method": "OpenWindow"}, "Close"] (a plain string, or an object
  // without "target", calls a method of the component's own node).
  virtual void MethodCalls(const char* name, std::vector<MethodCall>& calls) = 0;
  // Reports a problem with the current field (the load fails with file, node and field).
  virtual void Fail(const char* name, const std::string& problem) = 0;

 protected:
  // resolve(node) is called once the template is built; false = the node lacks the component
  // (named by type in the message).
  virtual void RequestComponent(const char* name, const std::type_info& type, std::function<bool(Node*)> resolve) = 0;
  virtual void RequestComponents(const char* name, const std::type_info& type,
                                 std::function<bool(const std::vector<Node*>&)> resolve) = 0;
};

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using Binder = std::function<void(Component&, FieldBinder&)>;

  template <typename T>
  static bool Register(const std::string& typeName, std::function<void(T&, FieldBinder&)> bind = {}) {
    Add(typeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
        [bind](Component& c, FieldBinder& f) {
          if (bind) bind(static_cast<T&>(c), f);
        });
    return true;
  }
  // Registering a name again replaces the earlier type (logged as a warning).
  static void Add(const std::string& typeName, Factory factory, Binder binder);
  static bool Has(const std::string& typeName);
  static std::vector<std::string> TypeNames();  // sorted
  // Creates a component of the named type (nullptr when unknown) with its type name set.
  static std::unique_ptr<Component> Create(const std::string& typeName);
  static const Binder* FindBinder(const std::string& typeName);
};

}  // namespace engine
