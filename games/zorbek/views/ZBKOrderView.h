#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/zorbek/data/ZBKGameData.h"

class PlayerIcon;
namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace zorbek {

// The turn-order strip: the previous, the current (with the name) and the next player.
class ZBKOrderView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "ZBKOrderView";

  engine::Ref<engine::GameObject> _prev;
  engine::Ref<PlayerIcon> _prevPlayerIcon;
  engine::Ref<PlayerIcon> _currentPlayerIcon;
  engine::Ref<PlayerIcon> _nextPlayerIcon;
  engine::Ref<engine::ui::Text> _nameText;

  void UIUpdate(const ZBKGameData& gameData);
  static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace zorbek
