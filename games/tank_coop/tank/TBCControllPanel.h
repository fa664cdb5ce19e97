#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/tank_coop/tank/TBCTankBase.h"

namespace tank_coop {

// The on-screen controls: one button group per mode, a held control repeated every frame, the
// fire button and the shots text.
class TBCControllPanel : public SingletonMonoBehaviour<TBCControllPanel> {
 public:
  enum class Mode : int32_t { Tank = 0, Turret = 1, TankAndTurret = 2 };

  engine::Event<ControllType> OnHoldButton;
  engine::Event<> OnClickShotButton;

  void SetGroups(engine::GameObject* tank, engine::GameObject* turret, engine::GameObject* both);
  void SetShotsText(engine::ui::Text* text) { _shotsText = text; }
  // Shows only the button group of `mode`.
  void Init(Mode mode);
  Mode CurrentMode() const { return _mode; }
  void Press(ControllType type) { _held = type; }
  void Release() { _held = ControllType::None; }
  ControllType Held() const { return _held; }
  void ClickFire() { OnClickShotButton(); }
  void SetShots(int32_t shots);
  // The shots left, in the player's language like the buttons beside it.
  static std::string ShotsText(int32_t shots);

 protected:
  void Update() override;

 private:
  std::array<engine::Ref<engine::GameObject>, 3> _groups;
  engine::Ref<engine::ui::Text> _shotsText;
  Mode _mode = Mode::Tank;
  ControllType _held = ControllType::None;
};

}  // namespace tank_coop
