#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace roulette {

// The code-built templates of the wheel: the board and one sector.
class RLTBoardTemplates {
 public:
  static constexpr std::string_view BoardTemplate = "RouletteBoard";
  static constexpr std::string_view ItemTemplate = "RLTRouletteItem";
  static constexpr float WheelDiameter = 860;
  static constexpr int AroundLampCount = 20;
  static constexpr int BaseLampCount = 6;

  static void Register();
  // The board, centred in its parent, 1080 wide.
  static engine::GameObject* BuildBoard(engine::GameObject* parent);
  static engine::GameObject* BuildItem(engine::GameObject* parent);
};

}  // namespace roulette
