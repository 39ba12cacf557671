/*
 * Fills the store service's options from the active settings, with its log off, region CN and
 * Simplified Chinese, and starts it through the scene; without a scene there is no service to
 * reach, so Start does nothing.
 */
#include "Controllers/ChannelManager.h"

#include "Data/ServicesSettings.h"
#include "engine/core/Scene.h"
#include "engine/platform/StoreSdk.h"
#include "engine/template/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<ChannelManager>("ChannelManager");
}

void ChannelManager::Start() {
  engine::Scene* scene = GetScene();
  if (!scene) return;
  const ServicesSettings& settings = ServicesSettings::Active();
  engine::StoreSdkOptions options;
  options.clientId = settings.storeClientId;
  options.clientToken = settings.storeClientToken;
  options.enableLog = false;
  options.region = engine::StoreRegion::CN;
  options.preferredLanguage = engine::StoreLanguage::zh_Hans;
  scene->Service<engine::StoreSdk>().Init(options);
}
