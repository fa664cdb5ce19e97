#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class GameObject;
class World;

// A loaded scene: a name and its root objects.
class Scene {
 public:
  Scene(World& world, std::string name, int handle) : _world(world), _name(std::move(name)), _handle(handle) {}
  ~Scene();
  const std::string& Name() const { return _name; }
  int Handle() const { return _handle; }
  bool IsLoaded() const { return _loaded; }
  std::vector<GameObject*> RootObjects() const;
  size_t RootCount() const { return _roots.size(); }
  World& world() const { return _world; }

 private:
  friend class World;
  friend class GameObject;
  World& _world;
  std::string _name;
  int _handle;
  bool _loaded = false;
  bool _unloading = false;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

// An asynchronous scene operation, as the engine's scene manager reports it.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  // While false a load stops at progress 0.9 and its scene is not activated.
  bool allowSceneActivation = true;
  Event<> completed;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Scene builders by name: there is no editor, a scene is the function that fills it.
class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  static const Builder* Find(const std::string& name);
};

}  // namespace engine
