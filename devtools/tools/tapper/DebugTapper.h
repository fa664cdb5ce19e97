#pragma once
#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "devtools/tools/tapper/LogItem.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEventData.h"
#include "frame/debug/DebugTapperBase.h"

namespace engine::ui {
class EventSystem;
class Image;
}  // namespace engine::ui

namespace Tovik {

// Synthetic pointers that play with the interface on their own: each performs an endless series
// of gestures and delivers press, click, drag, drop and release to the event system as real
// touches would, bubbling to the first handler, and every delivered event goes to a ring log.
// Subclasses choose each gesture and which objects rays pass through.
class DebugTapper : public DebugTapperBase {
 public:
  static constexpr int DefaultLogSize = 8192;
  // A pointer whose time holds this is idle.
  static constexpr float kIdle = FLT_MAX;
  static constexpr int kFirstPointerId = 100;

  // Settings, set before the tapper starts.
  engine::render::SpritePtr markSprite;
  bool autoStartEnabled = false;
  int tapCount = 8;
  int logSize = DefaultLogSize;
  float doubleClickThreshold = 0.3f;

  struct Tap {
    engine::Ref<engine::ui::Image> mark;
    engine::Ref<engine::GameObject> lastPress;  // the object the last press counted clicks on
    engine::Vec2 dragFrom;
    engine::Vec2 dragTo;
    engine::ui::PointerEventData pointerEvent;
    float time = kIdle;
    float duration = 0;
  };

  using DebugTapperBase::ManualStart;
  void ManualStart(int tapCount, engine::render::SpritePtr markSprite, int logSize);
  // Starts a gesture of one pointer: pressed at `from` when something is hit there, moved to
  // `to` over `duration` seconds, released there.
  void Fire(int tapIndex, engine::Vec2 fromScreenPosition, engine::Vec2 toScreenPosition,
            float duration);

  int TapCount() const { return static_cast<int>(taps.size()); }
  bool IsStarted() const { return _started; }
  const Tap& TapAt(int index) const { return taps.at(static_cast<size_t>(index)); }
  // Oldest first; empty slots and entries whose object is gone are left out.
  std::vector<LogItem> LogItems() const;
  std::string LogText() const;
  // Every entry written since the start, overwritten ones too.
  uint64_t LoggedCount() const { return _loggedCount; }

 protected:
  // Chooses the next gesture of a pointer and starts it with Fire.
  virtual void UpdateTap(int tapIndex) = 0;
  // Whether rays pass through the object.
  virtual bool ToBeIgnored(engine::GameObject* object) const;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using EventType = LogItem::EventType;

  engine::GameObject* Raycast(Tap& tap, engine::Vec2 position);
  void Press(Tap& tap, engine::GameObject* hit);
  void BeginDrag(Tap& tap);
  void Drag(Tap& tap, engine::GameObject* hit);
  void Release(Tap& tap, engine::GameObject* hit);
  void EndDrag(Tap& tap, engine::GameObject* hit);
  void MoveMark(Tap& tap, engine::Vec2 position);
  void ShowMark(Tap& tap, bool shown);
  void Log(EventType type, const engine::ui::PointerEventData& event, engine::GameObject* object);

  std::vector<Tap> taps;
  std::vector<engine::ui::RaycastResult> tmpRaycastResults;
  std::vector<LogItem> logItems;
  int nextLogPosition = 0;
  uint64_t _loggedCount = 0;
  bool _started = false;
};

}  // namespace Tovik
