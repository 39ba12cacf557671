/*
 * Works out a template's root name from its JSON or, failing that, from its resource path.
 */
#include "engine/template/Template.h"

namespace engine {

std::string Template::RootName() const {
  if (root_.is_object()) {
    auto it = root_.find("name");
    if (it != root_.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
  }
  // "windows/RewardUI" gives "RewardUI".
  size_t slash = resourcePath_.find_last_of('/');
  return slash == std::string::npos ? resourcePath_ : resourcePath_.substr(slash + 1);
}

}  // namespace engine
