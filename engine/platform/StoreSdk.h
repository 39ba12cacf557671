#pragma once
// Stand-in for the store and login service: the game starts it once at launch with its client
// identifiers, a region and a preferred language, and uses nothing else of it. The client
// token is a credential: it is kept only in the options and never logged.
#include <string>

namespace engine {

class Scene;

enum class StoreRegion { CN = 0, Global = 1 };
enum class StoreLanguage { Auto = 0, zh_Hans = 1, en = 2 };

struct StoreSdkOptions {
  std::string clientId;
  std::string clientToken;
  bool enableLog = false;
  StoreRegion region = StoreRegion::CN;
  StoreLanguage preferredLanguage = StoreLanguage::Auto;
};

// One per scene (scene.Service<StoreSdk>()).
class StoreSdk {
 public:
  explicit StoreSdk(Scene& scene) {}

  // Starts the service. A second call, or options without a client id or token, is refused
  // and logged; false then.
  bool Init(const StoreSdkOptions& options);
  bool IsInitialized() const { return initialized_; }
  const StoreSdkOptions& Options() const { return options_; }

  static const char* RegionName(StoreRegion region);
  static const char* LanguageName(StoreLanguage language);

 private:
  StoreSdkOptions options_;
  bool initialized_ = false;
};

}  // namespace engine
