#pragma once
// Small helpers for binding user-interface fields to templates.
#include <string>
#include <vector>

#include "engine/template/ComponentRegistry.h"

namespace engine {

// Binds an enum class stored as its member names (plain values are written during the call).
template <typename E>
void BindEnum(FieldBinder& f, const char* name, E& value, const std::vector<std::string>& members) {
  int index = static_cast<int>(value);
  f.Enum(name, index, members);
  if (index >= 0 && index < static_cast<int>(members.size())) value = static_cast<E>(index);
}

}  // namespace engine
