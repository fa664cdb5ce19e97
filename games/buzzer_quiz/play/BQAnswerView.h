#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace engine {
class GameObject;
}

namespace buzzer_quiz {

class BQAnswerCharView;
class BQAnswerGroupView;

// The answerer's panel: the answer slots, the candidate grid, the shield that keeps one pick in
// flight at a time, and the verdict banners.
class BQAnswerView : public engine::Behaviour {
 public:
  static constexpr float BannerSeconds = 2.0f;

  engine::Ref<BQAnswerCharView> _answerCharaView;
  engine::Ref<BQAnswerGroupView> _answerGroupView;
  engine::Ref<engine::GameObject> _correctView;
  engine::Ref<engine::GameObject> _inCorrectView;
  engine::Ref<engine::GameObject> _timeOverView;
  engine::Ref<engine::GameObject> _shield;
  std::function<void(int)> _onClickCallBack;

  void Show(const BQGameData& gameData);
  void Hide();
  void ShowShield();
  void HideShield();
  void ShowCorrect(const BQGameData& gameData, std::function<void()> onComplete);
  void ShowInCorrect(const BQGameData& gameData, std::function<void()> onComplete);
  void ShowTimeUp(const BQGameData& gameData, std::function<void()> onComplete);

  bool IsShielded() const;

 private:
  void OnClickAnswer(int index);
  // One banner on for the 2 seconds; the correct banner stays, the others go.
  void ShowBanner(const BQGameData& gameData, engine::GameObject* banner, bool keep,
                  std::function<void()> onComplete);
};

}  // namespace buzzer_quiz
