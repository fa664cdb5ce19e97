#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "games/roulette/data/RLTGameData.h"

namespace engine::ui {
class Image;
}

namespace roulette {

class RLTLampManager;
class RLTRouletteItem;

// The wheel: one sector per item, a spin that stops the drawn angle under the pointer, the
// result highlighted behind a grey mask, and the lamps.
class RLTRouletteBoard : public engine::Behaviour {
 public:
  enum class State { Idle = 0, Rotating = 1, Result = 2 };
  using Items = std::vector<RLTSettingData::ItemData>;
  // (result item id, end angle in hundredths of a degree)
  using StartListener = std::function<void(int32_t, int32_t)>;
  // (result sector, continuation)
  using DrawListener = std::function<void(RLTRouletteItem*, std::function<void()>)>;

  // Template parts.
  std::function<engine::GameObject*(engine::GameObject* parent)> _itemTemplate;
  engine::Ref<engine::GameObject> _wheelRoot;
  engine::Ref<engine::GameObject> _maskLayer;
  engine::Ref<engine::ui::Image> _revealRight;
  engine::Ref<engine::ui::Image> _revealLeft;
  engine::Ref<engine::ui::Image> _maskCover;      // the grey around the two reveals
  engine::Ref<engine::GameObject> _greyWheel;     // tween animations: 0 shows, 1 hides
  engine::Ref<engine::GameObject> _greyBackdrop;  // the same
  engine::Ref<engine::GameObject> _startButton;   // with a looping SpriteAtlasAnimation
  engine::Ref<engine::GameObject> _startButtonCover;
  engine::Ref<RLTLampManager> _lampManager;

  StartListener OnStart;
  DrawListener OnDraw;

  void Init(const Items& items);
  void UpdateItems(const Items& items);
  void SetInteractable(bool interactable);
  void SetAngle(float degrees);
  // Starts a spin; the result's id, or 0 when it does not start.
  int32_t Play(int32_t endAngle, int32_t turns, float seconds);
  void OnClickStart();

  State GetState() const { return _state; }
  bool Interactable() const { return _interactable; }
  int32_t EndAngle() const { return _endAngle; }
  float WheelAngle() const;
  RLTRouletteItem* ResultItem() const { return _resultItem.Get(); }
  const std::vector<engine::Ref<RLTRouletteItem>>& Sectors() const { return _items; }

 private:
  void CreateItems(const Items& items);
  RLTRouletteItem* FindSector(int32_t id) const;
  engine::Routine Finish(int32_t resultId);
  engine::Routine EndDraw();
  void ShowCover();

  std::vector<engine::Ref<RLTRouletteItem>> _items;
  engine::Ref<RLTRouletteItem> _resultItem;
  bool _interactable = true;
  int32_t _endAngle = 0;
  State _state = State::Idle;
  engine::Tween _spin;
  engine::RoutineHandle _finish;
  engine::rx::Disposable _nextFrame;
  uint64_t _drawSerial = 0;
};

}  // namespace roulette
