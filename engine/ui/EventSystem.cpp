/*
 * Turns pointer samples into enter, exit, press, drag, click, drop and scroll calls on objects.
 * Samples queue in _pending until the world's input phase, or arrive at once through Simulate;
 * either way Process updates the pointer's PointerEventData, ray-casts at its position and
 * branches on the phase. That record, kept per pointer id, carries the press, drag target and
 * hover chain from one sample to the next, so a pointer's samples must come in order. Attach must
 * have run before samples are handled, which Of sees to.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstddef>

#include "engine/World.h"
#include "engine/input/Touches.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::ui {

using Phase = input::PointerInput::Phase;

EventSystem& EventSystem::Current() { return Of(World::Current()); }

// The first lookup attaches the service to its world; later ones find _world set, so the input
// phase is connected once.
EventSystem& EventSystem::Of(World& world) {
  EventSystem& es = world.Service<EventSystem>();
  if (!es._world) es.Attach(world);
  return es;
}

void EventSystem::Attach(World& world) {
  _world = &world;
  _inputPhase = world.OnInputPhase().Connect([this] { ProcessPending(); });
}

double EventSystem::Now() const { return _world ? _world->time().unscaledTime : 0; }

void EventSystem::InjectPointer(const input::PointerInput& sample) { _pending.push_back(sample); }

void EventSystem::ProcessPending() {
  if (!_world) return;
  input::Touches::Of(*_world).BeginFrame();
  if (_pending.empty()) return;
  World::Scope scope(*_world);
  std::vector<input::PointerInput> batch;
  // Taking the queue first lets a handler inject samples while the batch runs; they wait for the
  // next input phase.
  batch.swap(_pending);
  for (const auto& s : batch) Process(s);
}

void EventSystem::Simulate(Phase phase, Vec2 position, int pointerId, Vec2 scrollDelta) {
  input::PointerInput s;
  s.pointerId = pointerId;
  s.phase = phase;
  s.position = position;
  s.scrollDelta = scrollDelta;
  if (!_world) return;
  World::Scope scope(*_world);
  Process(s);
}

void EventSystem::SimulateClick(Vec2 position, int pointerId) {
  Simulate(Phase::Down, position, pointerId);
  Simulate(Phase::Up, position, pointerId);
}

void EventSystem::SimulateDrag(Vec2 from, Vec2 to, int steps, int pointerId) {
  Simulate(Phase::Down, from, pointerId);
  // At least one move is sent. With 4 steps from 0 to 100 the moves land on 25, 50, 75 and 100.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i)
    Simulate(Phase::Move, Lerp(from, to, static_cast<float>(i) / steps), pointerId);
  Simulate(Phase::Up, to, pointerId);
}

PointerEventData& EventSystem::Pointer(int id) {
  auto it = _pointers.find(id);
  if (it == _pointers.end()) {
    it = _pointers.emplace(id, PointerEventData{}).first;
    it->second.pointerId = id;
  }
  return it->second;
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it == _pointers.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = GetPointerEventData(pointerId);
  return d && d->pointerEnter;
}

Connection EventSystem::AddRaycaster(Raycaster raycaster) {
  return _raycasters.Connect(std::move(raycaster));
}

// Canvas hits stay in front in their own order; hits from added raycasters follow, nearest first.
void EventSystem::RaycastEvery(Vec2 screen, std::vector<RaycastResult>& out) const {
  RaycastAll(screen, out);
  if (_raycasters.Empty()) return;
  auto canvasHits = static_cast<std::ptrdiff_t>(out.size());
  _raycasters(screen, out);
  std::stable_sort(out.begin() + canvasHits, out.end(),
                   [](const RaycastResult& a, const RaycastResult& b) {
                     return a.distance < b.distance;
                   });
}

RaycastResult EventSystem::RaycastTop(Vec2 screen) const {
  std::vector<RaycastResult> hits;
  RaycastAll(screen, hits);
  // Added raycasters are asked when no canvas was hit, so UI hides what lies behind it however
  // near that is.
  if (hits.empty() && !_raycasters.Empty()) {
    _raycasters(screen, hits);
    // The nearest hit of every raycaster.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
      return a.distance < b.distance;
    });
  }
  return hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::SetSelectedGameObject(GameObject* selected, PointerEventData* data) {
  if (selected == _selected.Get()) return;
  Ref<GameObject> previous = _selected;
  // The new selection is stored before the handlers run, so one that asks sees it, and a nested
  // call with the same object returns at once.
  _selected = selected;
  ExecuteEvents::Execute<IDeselectHandler>(previous.Get(),
                                           [&](IDeselectHandler& h) { h.OnDeselect(data); });
  ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
}

namespace {
// The closest object that is an ancestor of both (or either itself).
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->Parent())
    if (b && b->IsChildOf(x)) return x;
  return nullptr;
}
}  // namespace

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
  // With either end missing there is no common parent to stop at, so the whole hover chain exits.
  // This also covers an entered object that is gone while its ancestors are still listed. The list
  // is swapped out first, so handlers find it empty.
  if (!newEnter || !data.pointerEnter) {
    std::vector<Ref<GameObject>> hovered;
    hovered.swap(data.hovered);
    for (auto& h : hovered)
      ExecuteEvents::Execute<IPointerExitHandler>(
          h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    if (!newEnter) {
      data.pointerEnter.Reset();
      return;
    }
  }
  if (data.pointerEnter == newEnter) return;
  // Moving between two children of one panel exits the first and enters the second, while the
  // panel and its ancestors stay hovered with no calls.
  GameObject* common = CommonRoot(data.pointerEnter.Get(), newEnter);
  for (GameObject* t = data.pointerEnter.Get(); t && t != common; t = t->Parent()) {
    ExecuteEvents::Execute<IPointerExitHandler>(
        t, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    std::erase_if(data.hovered, [t](const Ref<GameObject>& r) { return r.Get() == t; });
  }
  data.pointerEnter = newEnter;
  for (GameObject* t = newEnter; t && t != common; t = t->Parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(
        t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    data.hovered.emplace_back(t);
  }
}

// Selection and hover are settled before the down handlers run. The press goes to the nearest
// handler of the down event or, failing that, of a click. The drag target is looked up separately,
// so a button inside a scroll area can take the press while the area takes the drag.
void EventSystem::PressDown(PointerEventData& data, GameObject* over) {
  data.pressed = true;
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.Reset();

  // Pressing somewhere else than the selection drops it.
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  if (selectHandler != _selected.Get()) SetSelectedGameObject(nullptr, &data);

  HandleEnterExit(data, over);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  double now = Now();
  if (pressed && pressed == data.pointerPress.Get() && now - data.clickTime < multiClickTime)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.rawPointerPress = over;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (data.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::MoveDrag(PointerEventData& data) {
  if (!data.pressed || !data.IsPointerMoving() || !data.pointerDrag) return;
  if (!data.dragging) {
    Vec2 d = data.position - data.pressPosition;
    float t = static_cast<float>(pixelDragThreshold);
    // Comparing squares spares the root: at a threshold of 10, a move of (6, 8) gives 100 and
    // starts the drag.
    if (!data.useDragThreshold || d.x * d.x + d.y * d.y >= t * t) {
      ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(),
                                                [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      data.dragging = true;
    }
  }
  if (!data.dragging) return;
  // A drag takes the pointer from whatever was pressed.
  if (data.pointerPress != data.pointerDrag.Get()) {
    // Clearing the press here keeps Release from sending it a second up or a click. When one
    // object takes both press and drag, the press survives and a release over it can still click.
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(),
                                       [&](IDragHandler& h) { h.OnDrag(data); });
}

// Calls go out as up, then click or drop, then end drag. A click needs the release over the same
// handler that was pressed. A cancel suppresses click and drop but still ends a running drag, so
// its handler can finish.
void EventSystem::Release(PointerEventData& data, GameObject* over, bool cancelled) {
  ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (!cancelled && data.pointerPress && data.pointerPress == clickHandler &&
      data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(
        data.pointerPress.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  } else if (!cancelled && data.pointerDrag && data.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
  }
  // The press is cleared before the end-drag call and the drag fields after it, so OnEndDrag still
  // sees the drag.
  data.eligibleForClick = false;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                            [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.dragging = false;
  data.pointerDrag.Reset();
  data.pressed = false;
}

void EventSystem::Process(const input::PointerInput& s) {
  if (_world && !input::Touches::Of(*_world).Feed(s)) return;
  bool touch = s.pointerId != 0;
  if (touch && s.phase != Phase::Down) {
    // A finger exists only between its down and its up.
    auto it = _pointers.find(s.pointerId);
    if (it == _pointers.end()) return;
    if (!it->second.pressed) {
      _pointers.erase(it);
      return;
    }
  }
  PointerEventData& data = Pointer(s.pointerId);
  // Must come before position is overwritten. A down reports zero, so a new press does not show a
  // jump from the pointer's previous place.
  data.delta = s.phase == Phase::Down ? Vec2{} : s.position - data.position;
  data.position = s.position;
  data.scrollDelta = s.phase == Phase::Scroll ? s.scrollDelta : Vec2{};
  data.pointerCurrentRaycast = RaycastTop(s.position);
  data.pointerCurrentRaycast.screenPosition = s.position;
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();

  switch (s.phase) {
    case Phase::Down:
      if (data.pressed) Release(data, over, true);  // a lost release
      PressDown(data, over);
      break;
    case Phase::Move:
      HandleEnterExit(data, over);
      MoveDrag(data);
      break;
    case Phase::Up:
    case Phase::Cancel:
      // An up or cancel with no press behind it updates the hover and nothing else.
      if (!data.pressed) {
        HandleEnterExit(data, over);
        break;
      }
      Release(data, over, s.phase == Phase::Cancel);
      // A lifted finger leaves what it touched and its record goes; pointer 0 keeps its record and
      // goes on hovering.
      if (touch) {
        HandleEnterExit(data, nullptr);
        _pointers.erase(s.pointerId);
      } else {
        HandleEnterExit(data, over);
      }
      break;
    case Phase::Scroll:
      HandleEnterExit(data, over);
      ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
          ExecuteEvents::GetEventHandler<IScrollHandler>(over),
          [&](IScrollHandler& h) { h.OnScroll(data); });
      break;
  }
}

}  // namespace engine::ui
