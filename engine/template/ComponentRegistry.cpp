/*
 * Keeps one process-wide map from type name to a factory and a binder. Add fills it, mostly from
 * static initializers through Register; the template builder then calls Create for a new component
 * and FindBinder for the function that fills its fields.
 */
#include "engine/template/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Entry {
  ComponentRegistry::Factory factory;
  ComponentRegistry::Binder binder;
};
// Function-local, so component types may register from static initializers of any object file.
std::map<std::string, Entry>& Entries() {
  static std::map<std::string, Entry> entries;
  return entries;
}
}  // namespace

void ComponentRegistry::Add(const std::string& typeName, Factory factory, Binder binder) {
  auto& entries = Entries();
  auto it = entries.find(typeName);
  if (it != entries.end()) {
    Log::Warning("Component type '" + typeName + "' registered again; the later registration replaces it");
    // Assigned in place, so binders handed out by FindBinder stay valid.
    it->second.factory = std::move(factory);
    it->second.binder = std::move(binder);
    return;
  }
  entries.emplace(typeName, Entry{std::move(factory), std::move(binder)});
}

bool ComponentRegistry::Has(const std::string& typeName) { return Entries().count(typeName) > 0; }

// The map iterates in key order, which is what makes the list sorted.
std::vector<std::string> ComponentRegistry::TypeNames() {
  std::vector<std::string> names;
  for (auto& [name, entry] : Entries()) names.push_back(name);
  return names;
}

// An empty factory counts as unknown, and a factory may itself return null, so callers must check
// the result.
std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
  auto it = Entries().find(typeName);
  if (it == Entries().end() || !it->second.factory) return nullptr;
  std::unique_ptr<Component> component = it->second.factory();
  if (component) component->SetTypeName(typeName);
  return component;
}

// The pointer leads into the map's own entry; std::map does not move its entries when others are
// added.
const ComponentRegistry::Binder* ComponentRegistry::FindBinder(const std::string& typeName) {
  auto it = Entries().find(typeName);
  return it == Entries().end() ? nullptr : &it->second.binder;
}

}  // namespace engine
