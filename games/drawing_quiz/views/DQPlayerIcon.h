#pragma once
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/icons/PlayerIconWithScore.h"
#include "ui/icons/UIIconRank.h"

namespace drawing_quiz {

// The kit's icon with name and score plus the quiz's marks: correct, incorrect, the arrow to
// the next in play order, and a rank badge.
class DQPlayerIcon : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQPlayerIcon";

  void Init(int32_t userID);
  int32_t UserID() const { return _playerIcon ? _playerIcon->UserID() : 0; }

  void ShowCorrect();
  void ShowInCorrect();
  void HideCorrect() { HideCorrectImage(); }
  void HideInCorrect() { HideInCorrectImgae(); }
  void ShowCorrectImage() { SetActive(_correctImage, true); }
  void HideCorrectImage() { SetActive(_correctImage, false); }
  void ShowInCorrectImage() { SetActive(_inCorrectImage, true); }
  void HideInCorrectImgae() { SetActive(_inCorrectImage, false); }
  void ShowNextOrderArrow() { ShowNextOrderArrowImage(); }
  void ShowNextOrderArrowImage() { SetActive(_nextOrderArrowImage, true); }
  void HideNextOrderArrowImage() { SetActive(_nextOrderArrowImage, false); }
  void ShowIconRank(int rank);
  void ShowRank(int rank);
  void HideIconRank();
  void SetSocre(int score, const std::string& text);
  void ShowScore();
  void HideScore();
  void ShowName();
  void HideName();
  void SetDisconnect(bool flag, bool hideText);

  bool IsCorrectShown() const { return Shown(_correctImage); }
  bool IsInCorrectShown() const { return Shown(_inCorrectImage); }
  bool IsNextOrderArrowShown() const { return Shown(_nextOrderArrowImage); }
  bool IsIconRankShown() const { return _iconRank && _iconRank->gameObject()->ActiveSelf(); }

  // The kit's icon (200 x 270) with the marks over its picture and the badge at its corner.
  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<common::PlayerIconWithScore> _playerIcon;
  engine::Ref<engine::GameObject> _correctImage;
  engine::Ref<engine::GameObject> _inCorrectImage;
  engine::Ref<engine::GameObject> _nextOrderArrowImage;
  engine::Ref<common::ui::UIIconRank> _iconRank;

 private:
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
  static bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveSelf();
  }
};

}  // namespace drawing_quiz
