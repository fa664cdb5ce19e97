#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace buzzer_quiz {

class BQAnswerCharView;
class BQPlayerBadge;

// What the others see while one player answers: the answerer's icon and name and the answer
// slots filling up, with the same verdict banners.
class BQWaitingAnswerView : public engine::Behaviour {
 public:
  static constexpr float BannerSeconds = 2.0f;
  static constexpr float NameMaxWidth = 341.77f;

  engine::Ref<BQAnswerCharView> _answerCharaView;
  engine::Ref<engine::GameObject> _correctView;
  engine::Ref<engine::GameObject> _inCorrectView;
  engine::Ref<engine::GameObject> _timeOverView;
  engine::Ref<engine::ui::Text> _userName;
  // "is answering", on the name's line right after it.
  engine::Ref<engine::ui::Text> _answeringText;
  static constexpr float AnsweringGap = 10;
  engine::Ref<BQPlayerBadge> _playerIcon;

  void Show(const BQGameData& gameData);
  void Hide();
  void ShowCorrect(const BQGameData& gameData, std::function<void()> onComplete);
  void ShowInCorrect(const BQGameData& gameData, std::function<void()> onComplete);
  void ShowTimeUp(const BQGameData& gameData, std::function<void()> onComplete);

 private:
  void ShowBanner(const BQGameData& gameData, engine::GameObject* banner, bool keep,
                  std::function<void()> onComplete);
};

}  // namespace buzzer_quiz
