/*
 * Drives a fixed set of synthetic pointers, one step a frame. An idle pointer goes to UpdateTap,
 * where a subclass picks a gesture and calls Fire; Fire raycasts and presses, and later updates
 * move the pointer along a straight line until Release makes it idle again. The objects remembered
 * at press time decide who receives up and drag events, while the object under the pointer now
 * decides the click and the drop. Nothing moves until ManualStart has built the pointers and the
 * ring log, whose sizes then stay fixed.
 */
#include "devtools/tools/tapper/DebugTapper.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Vec2;
using engine::ui::ExecuteEvents;
using engine::ui::PointerEventData;

namespace Tovik {

namespace {
// Above every other canvas.
constexpr int kMarkSortingOrder = 32767;
}  // namespace

std::string_view LogItem::TypeName(EventType type) {
  switch (type) {
    case EventType::Down:
      return "Down";
    case EventType::Up:
      return "Up";
    case EventType::Click:
      return "Click";
    case EventType::BeginDrag:
      return "BeginDrag";
    case EventType::Drag:
      return "Drag";
    case EventType::EndDrag:
      return "EndDrag";
    case EventType::Drop:
      return "Drop";
    case EventType::Enter:
      return "Enter";
    case EventType::Exit:
      return "Exit";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "";
}

// Only the first call takes effect; later ones return before touching the settings. A negative
// count becomes 0 pointers, and the log gets at least one slot, so the modulo in Log never divides
// by zero.
void DebugTapper::ManualStart(int count, engine::render::SpritePtr sprite, int size) {
  if (_started) return;
  tapCount = std::max(0, count);
  markSprite = std::move(sprite);
  logSize = std::max(1, size);
  logItems.assign(static_cast<size_t>(logSize), LogItem{});
  nextLogPosition = 0;
  taps.clear();
  taps.resize(static_cast<size_t>(tapCount));

  auto* canvas = gameObject()->GetComponent<engine::ui::Canvas>();
  if (!canvas) canvas = gameObject()->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = kMarkSortingOrder;

  for (int i = 0; i < tapCount; ++i) {
    GameObject* markObject = GameObject::Create("TapMark" + std::to_string(i), gameObject());
    auto* rt = engine::ui::RectTransform::Ensure(markObject);
    // Anchored at the bottom-left corner, so that the anchored position is a screen position.
    rt->SetAnchors({0, 0}, {0, 0});
    auto* image = markObject->AddComponent<engine::ui::Image>();
    // The marks sit on top of everything at the pointer's own position, so as raycast targets they
    // would be hit in place of the interface below.
    image->raycastTarget = false;
    image->SetSprite(markSprite);
    if (markSprite) image->SetNativeSize();
    image->SetEnabled(false);
    Tap& tap = taps[static_cast<size_t>(i)];
    tap.mark = image;
    tap.time = kIdle;
    // Ids follow the index: with the default 8 pointers they run from 100 to 107.
    tap.pointerEvent.pointerId = kFirstPointerId + i;
  }
  tmpRaycastResults.clear();
  _started = true;
}

void DebugTapper::Start() {
  if (autoStartEnabled) ManualStart();
}

void DebugTapper::Update() {
  if (!_started) return;
  const auto& events = engine::ui::EventSystem::Current();
  const float threshold = static_cast<float>(events.pixelDragThreshold);
  const float delta = static_cast<float>(engine::Time::deltaTime());
  for (int i = 0; i < TapCount(); ++i) {
    Tap& tap = taps[static_cast<size_t>(i)];
    PointerEventData& event = tap.pointerEvent;
    // An exact float comparison works here because kIdle is only ever assigned, never reached by
    // adding. Press sets the time to 0, which is what takes a pointer out of this branch.
    if (tap.time == kIdle) {
      if (event.dragging) EndDrag(tap, nullptr);
      UpdateTap(i);
      continue;
    }
    tap.time += delta;
    // A duration of zero or less ends the gesture on its first step and avoids the division.
    // Otherwise t is the share of the way covered: 0.05 s into a 0.1 s gesture gives 0.5.
    float t = tap.duration <= 0 ? 1.0f : std::clamp(tap.time / tap.duration, 0.0f, 1.0f);
    Vec2 p = tap.dragFrom + (tap.dragTo - tap.dragFrom) * t;
    // Taken before the position is overwritten below, since it is the distance moved since the
    // previous step.
    event.delta = p - event.position;
    MoveMark(tap, p);
    event.position = p;
    GameObject* hit = Raycast(tap, p);
    // Measured from the start of the gesture, not from the last frame, and compared as squares:
    // with a threshold of 10, a move of (6, 8) gives 100 >= 100 and begins the drag.
    Vec2 moved = p - tap.dragFrom;
    // The end is tested first, so a gesture that finishes in a single step is released without
    // ever becoming a drag, however far it went. Otherwise BeginDrag and the first Drag fall in
    // different frames.
    if (t >= 1) {
      Release(tap, hit);
    } else if (event.dragging) {
      Drag(tap, hit);
    } else if (moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
      BeginDrag(tap);
    }
  }
}

void DebugTapper::Fire(int tapIndex, Vec2 from, Vec2 to, float duration) {
  if (tapIndex < 0 || tapIndex >= TapCount()) return;
  Tap& tap = taps[static_cast<size_t>(tapIndex)];
  // Set before Raycast and Press, because Press copies the event's position and current raycast as
  // those of the press.
  tap.pointerEvent.position = from;
  tap.dragFrom = from;
  tap.dragTo = to;
  MoveMark(tap, from);
  tap.duration = duration;
  // When nothing is hit the time is left alone, so an idle pointer stays idle and Update asks for
  // another gesture on the next frame.
  if (GameObject* hit = Raycast(tap, from)) Press(tap, hit);
  ShowMark(tap, true);
}

bool DebugTapper::ToBeIgnored(GameObject*) const { return false; }

// Returns the first live object that is not ignored and, as a side effect, stores its result in
// the pointer's event. The result list is shared by the pointers and refilled on each call.
GameObject* DebugTapper::Raycast(Tap& tap, Vec2 position) {
  tmpRaycastResults.clear();
  engine::ui::EventSystem::Current().RaycastEvery(position, tmpRaycastResults);
  for (const auto& result : tmpRaycastResults) {
    GameObject* object = result.gameObject.Get();
    if (!object || ToBeIgnored(object)) continue;
    tap.pointerEvent.pointerCurrentRaycast = result;
    return object;
  }
  // Clears the previous hit, so that handlers don't see an object the pointer has left.
  tap.pointerEvent.pointerCurrentRaycast = {};
  return nullptr;
}

void DebugTapper::Press(Tap& tap, GameObject* hit) {
  PointerEventData& event = tap.pointerEvent;
  event.delta = {0, 0};
  event.useDragThreshold = true;
  event.dragging = false;
  event.pressPosition = event.position;
  event.pointerPressRaycast = event.pointerCurrentRaycast;
  event.rawPointerPress = hit;
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<engine::ui::IPointerDownHandler>(
      hit, [&event](engine::ui::IPointerDownHandler& h) { h.OnPointerDown(event); });
  // Clicks are counted on the object that took the press or, if none did, on the one that would
  // take the click, so repeated clicks also add up on objects without a down handler.
  GameObject* counted = pressed;
  if (pressed) {
    event.pointerPress = pressed;
    Log(EventType::Down, event, pressed);
  } else {
    counted = ExecuteEvents::GetEventHandler<engine::ui::IPointerClickHandler>(hit);
  }
  const double now = engine::Time::unscaledTime();
  // Compares with the previous press, so clickTime and lastPress are updated only afterwards. With
  // a threshold of 0.3, presses on one object at 1.0 s and 1.2 s count 1 and 2; another at 1.6 s
  // starts again at 1.
  if (counted && counted == tap.lastPress.Get() && now - event.clickTime < doubleClickThreshold)
    ++event.clickCount;
  else
    event.clickCount = 1;
  event.clickTime = now;
  tap.lastPress = counted;
  tap.time = 0;
}

// The drag belongs to the object that was pressed, whatever lies under the pointer now. If that
// object is gone, nothing changes and the gesture goes on as a plain move.
void DebugTapper::BeginDrag(Tap& tap) {
  PointerEventData& event = tap.pointerEvent;
  GameObject* target = event.rawPointerPress.Get();
  if (!target) target = event.pointerPress.Get();
  if (!target) return;
  event.useDragThreshold = true;
  event.dragging = true;
  GameObject* handler = ExecuteEvents::ExecuteHierarchy<engine::ui::IBeginDragHandler>(
      target, [&event](engine::ui::IBeginDragHandler& h) { h.OnBeginDrag(event); });
  if (handler) {
    Log(EventType::BeginDrag, event, handler);
    event.pointerDrag = handler;
    return;
  }
  // Without a begin handler, an object that handles drag, or failing that end of drag, still
  // becomes the drag target. If there is none, pointerDrag is null and the next Drag releases the
  // pointer early.
  GameObject* drag = ExecuteEvents::GetEventHandler<engine::ui::IDragHandler>(target);
  if (!drag) drag = ExecuteEvents::GetEventHandler<engine::ui::IEndDragHandler>(target);
  event.pointerDrag = drag;
}

void DebugTapper::Drag(Tap& tap, GameObject* hit) {
  PointerEventData& event = tap.pointerEvent;
  GameObject* target = event.pointerDrag.Get();
  if (!target) {
    Release(tap, hit);
    return;
  }
  if (ExecuteEvents::ExecuteHierarchy<engine::ui::IDragHandler>(
          target, [&event](engine::ui::IDragHandler& h) { h.OnDrag(event); }))
    Log(EventType::Drag, event, target);
}

// Sends up, click, drop and end of drag in that order, then makes the pointer idle.
void DebugTapper::Release(Tap& tap, GameObject* hit) {
  PointerEventData& event = tap.pointerEvent;
  if (GameObject* raw = event.rawPointerPress.Get()) {
    if (GameObject* up = ExecuteEvents::ExecuteHierarchy<engine::ui::IPointerUpHandler>(
            raw, [&event](engine::ui::IPointerUpHandler& h) { h.OnPointerUp(event); }))
      Log(EventType::Up, event, up);
    // The up handler may have destroyed what it was given.
    raw = event.rawPointerPress.Get();
    // A click needs the pressed object itself to be under the pointer at the end; a parent or
    // child of it doesn't count. A drag that ends on the same object therefore clicks too.
    if (raw && raw == hit) {
      if (GameObject* click = ExecuteEvents::ExecuteHierarchy<engine::ui::IPointerClickHandler>(
              raw, [&event](engine::ui::IPointerClickHandler& h) { h.OnPointerClick(event); }))
        Log(EventType::Click, event, click);
    }
    event.pointerPress = nullptr;
    event.rawPointerPress = nullptr;
  }
  if (event.dragging) EndDrag(tap, hit);
  tap.time = kIdle;
  ShowMark(tap, false);
}

void DebugTapper::EndDrag(Tap& tap, GameObject* hit) {
  PointerEventData& event = tap.pointerEvent;
  if (GameObject* drop = ExecuteEvents::ExecuteHierarchy<engine::ui::IDropHandler>(
          hit, [&event](engine::ui::IDropHandler& h) { h.OnDrop(event); }))
    Log(EventType::Drop, event, drop);
  // Read after the drop was delivered, as its handler may have destroyed the dragged object.
  if (GameObject* target = event.pointerDrag.Get()) {
    if (ExecuteEvents::ExecuteHierarchy<engine::ui::IEndDragHandler>(
            target, [&event](engine::ui::IEndDragHandler& h) { h.OnEndDrag(event); }))
      Log(EventType::EndDrag, event, target);
  }
  // Cleared even when no handler answered, so the next gesture starts without a drag target.
  event.pointerDrag = nullptr;
  event.useDragThreshold = false;
  event.dragging = false;
}

void DebugTapper::MoveMark(Tap& tap, Vec2 position) {
  if (auto* mark = tap.mark.Get()) mark->rectTransform()->SetAnchoredPosition(position);
}

void DebugTapper::ShowMark(Tap& tap, bool shown) {
  if (auto* mark = tap.mark.Get()) mark->SetEnabled(shown);
}

void DebugTapper::OnEnable() {
  // Pointers resume where they were; their marks show again with their next gesture.
}

void DebugTapper::OnDisable() {
  for (Tap& tap : taps) ShowMark(tap, false);
}

void DebugTapper::OnDestroy() {
  for (Tap& tap : taps)
    if (auto* mark = tap.mark.Get()) engine::Destroy(mark->gameObject());
}

// Overwrites the oldest entry once the ring is full. The index wraps: with 8192 slots, 8191 is
// followed by 0.
void DebugTapper::Log(EventType type, const PointerEventData& event, GameObject* object) {
  if (logItems.empty()) return;
  LogItem& item = logItems[static_cast<size_t>(nextLogPosition)];
  item.Time = std::chrono::system_clock::now();
  item.PointerId = event.pointerId;
  item.Type = type;
  item.Position = event.position;
  item.GameObject = object;
  nextLogPosition = (nextLogPosition + 1) % static_cast<int>(logItems.size());
  ++_loggedCount;
}

std::vector<LogItem> DebugTapper::LogItems() const {
  std::vector<LogItem> out;
  const size_t size = logItems.size();
  for (size_t k = 0; k < size; ++k) {
    // The next slot to write is also the oldest. With 4 slots and 5 events, the slots hold events
    // 5, 2, 3, 4 and the next position is 1, so reading slots 1, 2, 3, 0 gives 2, 3, 4, 5.
    const LogItem& item = logItems[(static_cast<size_t>(nextLogPosition) + k) % size];
    if (item.GameObject.Get()) out.push_back(item);
  }
  return out;
}

std::string DebugTapper::LogText() const {
  std::string text;
  for (const LogItem& item : LogItems()) {
    auto since = item.Time.time_since_epoch();
    std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    int millis = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Holds only the numeric parts; the object's name is appended to the string directly, so its
    // length doesn't matter here.
    char line[96];
    std::snprintf(line, sizeof line, "%02d:%02d:%02d.%03d\t%d\t", local.tm_hour, local.tm_min,
                  local.tm_sec, millis, item.PointerId);
    text += line;
    text += LogItem::TypeName(item.Type);
    std::snprintf(line, sizeof line, "\t(%.2f, %.2f)\t", item.Position.x, item.Position.y);
    text += line;
    text += item.GameObject.Get()->Name();
    text += '\n';
  }
  return text;
}

}  // namespace Tovik
