#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class World;
}

namespace engine::ui {

// The pointer event system of one world. The platform injects pointer samples; they are
// delivered in the world's input phase: ray-cast to the top-most raycast target (canvas order,
// hierarchy order, canvas groups, clips and rotation honoured), then down, up, click, drag and
// scroll to the handlers up the hierarchy from it. Each pointer id (mouse 0, touches 1 and up)
// has its own state, so fingers press and drag independently.
class EventSystem {
 public:
  static EventSystem& Current();  // of World::Current()
  static EventSystem& Of(World& world);

  // Pixels a pressed pointer must travel before a drag begins.
  int pixelDragThreshold = 10;
  // Seconds between clicks that count as one multi-click.
  double multiClickTime = 0.3;

  void InjectPointer(const input::PointerInput& sample);
  // Delivers the injected samples now (the input phase calls it).
  void ProcessPending();

  // Whether the pointer is over a raycast target (for the mouse: its last position).
  bool IsPointerOverGameObject(int pointerId = 0) const;
  // Every raycast target under a screen point, top-most first (canvases only).
  void RaycastAll(Vec2 screenPosition, std::vector<RaycastResult>& out) const;
  // Raycasters beyond the canvases (the 3D colliders): each adds its hits under a screen point,
  // nearest first. Pointer events go to them only where no UI element lies under the point.
  using Raycaster = std::function<void(Vec2 screenPosition, std::vector<RaycastResult>& out)>;
  [[nodiscard]] Connection AddRaycaster(Raycaster raycaster);
  // Every hit under a screen point: the canvases' top-most first, then every raycaster's, nearest
  // first.
  void RaycastEvery(Vec2 screenPosition, std::vector<RaycastResult>& out) const;
  const PointerEventData* GetPointerEventData(int pointerId) const;

  GameObject* currentSelectedGameObject() const { return _selected.Get(); }
  void SetSelectedGameObject(GameObject* selected, PointerEventData* data = nullptr);

  // Test helpers: a whole gesture delivered at once (outside the frame loop).
  void SimulateClick(Vec2 position, int pointerId = 0);
  // Press at `from`, `steps` moves to `to`, release there.
  void SimulateDrag(Vec2 from, Vec2 to, int steps = 8, int pointerId = 0);
  // One sample delivered at once.
  void Simulate(input::PointerInput::Phase phase, Vec2 position, int pointerId = 0,
                Vec2 scrollDelta = {});

 private:
  void Attach(World& world);
  void Process(const input::PointerInput& sample);
  PointerEventData& Pointer(int id);
  RaycastResult RaycastTop(Vec2 screen) const;
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  void PressDown(PointerEventData& data, GameObject* over);
  void Release(PointerEventData& data, GameObject* over, bool cancelled);
  void MoveDrag(PointerEventData& data);
  double Now() const;

  World* _world = nullptr;
  Connection _inputPhase;
  mutable Event<Vec2, std::vector<RaycastResult>&> _raycasters;
  std::vector<input::PointerInput> _pending;
  std::map<int, PointerEventData> _pointers;
  Ref<GameObject> _selected;
};

}  // namespace engine::ui
