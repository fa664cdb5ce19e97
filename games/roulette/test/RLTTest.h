#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace roulette {

class RLTRouletteBoard;

// A stand-alone scene for the wheel, without a server: a board of _itemNum items, a test
// angle set with plus and minus, start and reset.
class RLTTest : public engine::Behaviour {
 public:
  static constexpr const char* SceneName = "RLTTest";
  static constexpr int32_t AngleStep = 10;

  int _itemNum = 6;
  // Items are "{0}{1}" of this text and the id; empty: the sample dishes.
  std::string _itemText;
  engine::Ref<engine::GameObject> _boardRoot;
  engine::Ref<engine::ui::Text> _resultText;
  engine::Ref<engine::ui::Text> _angleText;

  int32_t TestAngle() const { return _angle; }
  void OnClickPlus();
  void OnClickMinus();
  void OnClickStart();
  void OnClickReset();
  RLTRouletteBoard* Board() const { return _board.Get(); }
  bool MasterLoaded() const { return _masterLoaded; }

  static void RegisterScene();

 protected:
  void Start() override;

 private:
  void ShowAngle();

  int32_t _angle = 0;
  bool _masterLoaded = false;
  engine::Ref<RLTRouletteBoard> _board;
};

}  // namespace roulette
