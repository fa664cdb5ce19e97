#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQGamePlayerData.h"

namespace engine {
class GameObject;
}

namespace buzzer_quiz {

class BQResultUserItem;

// The final ranking with the share and play-again buttons, and the look of the share picture.
class BQGameResult : public engine::Behaviour {
 public:
  // What a share asks for: the object to capture and where to put it.
  struct ShareRequest {
    engine::GameObject* _shareObj = nullptr;
    engine::Vec3 _offset{};
  };
  using RowFactory = std::function<BQResultUserItem*(engine::GameObject* parent)>;
  static constexpr int ShareRows = 3;

  engine::Ref<engine::GameObject> _userItemRoot;
  RowFactory _userItemPrefab;
  engine::Ref<engine::GameObject> _myRoot;
  engine::Ref<engine::GameObject> _shareRankingRoot;
  engine::Ref<engine::GameObject> _shareRoot;
  engine::Ref<engine::GameObject> _buttonRoot;
  engine::Ref<engine::GameObject> _buttonShareObj;
  engine::Ref<engine::GameObject> _buttonPlayAgainObj;
  engine::Ref<engine::GameObject> _textWaitHostObj;
  engine::Ref<engine::GameObject> _titleImageObj;
  engine::Ref<engine::GameObject> _logoImageObj;

  void Init(bool isOwner, const std::vector<BQGamePlayerData>& playerDataList,
            std::function<void(const ShareRequest&)> onClickShare,
            std::function<void()> onClickPlayAgain);
  // Bound to the buttons.
  void OnClickShare();
  void OnClickPlayAgain();
  void HideTitleAndShowShareUI();
  void HideShareUIAndShowTitle();
  void HideButtons();

  std::vector<BQResultUserItem*> Rows(engine::GameObject* parent) const;

 private:
  std::function<void(const ShareRequest&)> _onClickShare;
  std::function<void()> _onClickPlayAgain;
};

}  // namespace buzzer_quiz
