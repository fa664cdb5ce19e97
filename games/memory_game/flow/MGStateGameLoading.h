#pragma once
#include "engine/Disposable.h"
#include "engine/Object.h"
#include "engine/ui/Slider.h"
#include "frame/states/StateBase.h"

namespace memorygame {

class MGPlayerOrder;

// The turn order before play: shown for 30 steps of 100 ms while its bar fills, then play.
class MGStateGameLoading : public StateBase {
 public:
  static constexpr double StepSeconds = 0.1;
  static constexpr int Steps = 30;

  engine::Ref<engine::ui::Slider> _loadingbar;
  MGPlayerOrder* PlayerOrder() const { return _playerOrder.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::rx::Disposable _obs;
  engine::Ref<MGPlayerOrder> _playerOrder;
};

}  // namespace memorygame
