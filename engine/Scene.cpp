/*
 * Lists a scene's root objects and keeps one table of scene builders by name, shared by all
 * callers.
 */
#include "engine/Scene.h"

#include <map>

#include "engine/GameObject.h"

namespace engine {

Scene::~Scene() { _roots.clear(); }

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(_roots.size());
  for (auto& r : _roots) out.push_back(r.get());
  return out;
}

namespace {
// Built on first call, so a static initialiser elsewhere can register a scene whatever order the
// files initialise in.
std::map<std::string, SceneRegistry::Builder>& Builders() {
  static std::map<std::string, SceneRegistry::Builder> b;
  return b;
}
}  // namespace

void SceneRegistry::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
bool SceneRegistry::Has(const std::string& name) { return Builders().count(name) > 0; }
const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) {
  auto it = Builders().find(name);
  return it == Builders().end() ? nullptr : &it->second;
}

}  // namespace engine
