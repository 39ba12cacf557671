/*
 * Checks and stores the start options once, logging the outcome with readable names for the region
 * and language.
 */
#include "engine/platform/StoreSdk.h"

#include "engine/core/Log.h"

namespace engine {

const char* StoreSdk::RegionName(StoreRegion region) {
  switch (region) {
    case StoreRegion::CN: return "CN";
    case StoreRegion::Global: return "Global";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

const char* StoreSdk::LanguageName(StoreLanguage language) {
  switch (language) {
    case StoreLanguage::Auto: return "Auto";
    case StoreLanguage::zh_Hans: return "zh_Hans";
    case StoreLanguage::en: return "en";
  }
  return "?";
}

bool StoreSdk::Init(const StoreSdkOptions& options) {
  if (initialized_) {
    Log::Warning("store: already started; the second start is ignored");
    return false;
  }
  // The identifiers themselves never reach the log, only whether they are there.
  if (options.clientId.empty() || options.clientToken.empty()) {
    // With both identifiers empty, the message names only the client id.
    Log::Error(std::string("store: cannot start: ") + (options.clientId.empty() ? "client id" : "client token") +
               " is empty");
    return false;
  }
  // Stored only after both checks pass, so a refused start changes nothing and Init can be called
  // again.
  options_ = options;
  initialized_ = true;
  Log::Info(std::string("store: started (region ") + RegionName(options.region) + ", language " +
            LanguageName(options.preferredLanguage) + ", logging " + (options.enableLog ? "on" : "off") + ")");
  return true;
}

}  // namespace engine
