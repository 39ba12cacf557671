#pragma once
// The cached-instance lookup shared by the scene's service components.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace service_lookup {

// Destruction is deferred to the end of the frame; a service whose object (or an ancestor) is
// already marked for it is gone as far as callers are concerned: a request made to it would die
// with it.
inline bool Gone(const engine::Component* service) {
  if (!service || service->IsDestroying()) return true;
  for (const engine::Node* n = service->GetNode(); n; n = n->Parent())
    if (n->IsDestroying()) return true;
  return false;
}

// The cached service, or else the first live one of the current scene (cached from then on).
template <typename Service>
Service* Find(engine::Ref<Service>& cache) {
  if (Service* cached = cache.Get(); cached && !Gone(cached)) return cached;
  cache.Reset();
  if (engine::Scene* scene = engine::Scene::Current())
    for (Service* found : scene->FindObjectsOfType<Service>(true))
      if (!Gone(found)) {
        cache = found;
        break;
      }
  return cache.Get();
}

}  // namespace service_lookup
