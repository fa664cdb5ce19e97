#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/icons/PlayerIcon.h"

namespace memorygame {

// One row of the ranking: rank and its unit, picture, name and pairs; the crown for first
// place and a highlight on the local user's own row.
class MGResultUserItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _userNameText;
  engine::Ref<engine::ui::Text> _rankText;
  engine::Ref<engine::ui::Text> _rankUnitText;
  engine::Ref<engine::ui::Text> _scoreText;
  engine::Ref<engine::GameObject> _crownImageObject;
  engine::Ref<PlayerIcon> _icon;
  engine::Ref<engine::GameObject> _mineBaseImage;

  void Init(int32_t userID, int rank, int score);
  int32_t UserID() const { return _userID; }
  int Rank() const { return _rank; }
  int Score() const { return _score; }

 private:
  int32_t _userID = 0;
  int _rank = 0;
  int _score = 0;
};

}  // namespace memorygame
