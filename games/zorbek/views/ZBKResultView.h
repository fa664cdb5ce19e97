#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "ui/share/ShareController.h"

class PlayerIcon;
class UIAnimation;
namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace zorbek {

// The result of a round: the loser's icon, the share button, and by role the play-again
// button (the owner), the notice that the owner restarts (other players) or nothing
// (observers).
class ZBKResultView : public engine::Behaviour {
 public:
  static constexpr const char* NormalTemplateName = "ZBKNormalModeResultView";
  static constexpr const char* RandomTemplateName = "ZBKRandomSwordModeResultView";
  static constexpr engine::Vec3 ShareOffset{0, 80, 0};
  static constexpr engine::Vec2 PanelCentre{0, 40};
  static constexpr engine::Vec2 PanelSize{940, 980};

  engine::Ref<UIAnimation> _bgAnimation;
  engine::Ref<UIAnimation> _uiAnimation;
  engine::Ref<PlayerIcon> _playerIcon;
  engine::Ref<engine::GameObject> _shareRoot;
  engine::Ref<engine::GameObject> _playAgainButtonRoot;
  engine::Ref<engine::GameObject> _waitHostToStartRoot;
  engine::Ref<engine::GameObject> _buttonRoot;
  std::function<void(const common::ShareController::Param&)> _onClickShareListener;
  std::function<void()> _onClickPlayAgainListener;

  virtual void Init(const engine::render::SpritePtr& loserIconSprite, bool isOwner,
                    std::function<void(const common::ShareController::Param&)> onClickShare,
                    std::function<void()> onClickPlayAgain);
  void Open();
  void OnClickShare();
  void OnClickPlayAgain();

  static engine::GameObject* BuildNormal(engine::GameObject* parent);
  // The picture of the normal result: the figure flying out of the barrel in its burst. The
  // points are the barrel's and the figure's body centres in the picture.
  static constexpr const char* PopPictureName = "PopPicture";
  static constexpr engine::Vec2 BarrelPoint{0, -80};
  static constexpr engine::Vec2 FigurePoint{0, 75};
  static engine::GameObject* BuildPopPicture(engine::GameObject* parent, engine::Vec2 pos);
  static engine::GameObject* BuildRandom(engine::GameObject* parent);

 protected:
  // The panel both variants share; `themed` leaves room for the name and the theme.
  static engine::GameObject* BuildCore(engine::GameObject* root, ZBKResultView* view, bool themed);
  std::vector<engine::Connection> _connections;
};

// The result of the theme modes: also the loser's name and the losing turn's theme.
class ZBKRandomSwordModeResultView : public ZBKResultView {
 public:
  engine::Ref<engine::ui::Text> _nameText;
  engine::Ref<engine::ui::Text> _themeText;

  void Init(const std::string& userName, const std::string& themeText,
            const engine::render::SpritePtr& sprite, bool isOwner,
            std::function<void(const common::ShareController::Param&)> onClickShare,
            std::function<void()> onClickPlayAgain);
  using ZBKResultView::Init;
};

}  // namespace zorbek
