#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/icons/PlayerIcon.h"

namespace speed {

// One row of the ranking: rank and its suffix, picture, name and clear time; the crown for
// the winner and a highlight on the local player's row.
class SPDResultUserItem : public engine::Behaviour {
 public:
  static constexpr int MaxSeconds = 3599;

  engine::Ref<engine::ui::Text> _userNameText;
  engine::Ref<engine::ui::Text> _rankText;
  engine::Ref<engine::ui::Text> _rankUnitText;
  engine::Ref<engine::ui::Text> _timeText;
  engine::Ref<engine::GameObject> _crownImageObject;
  engine::Ref<PlayerIcon> _icon;
  engine::Ref<engine::GameObject> _mineBaseImage;

  void Init(int32_t userID, int32_t rank, const std::string& time);
  void InitWithDummyData(int32_t rank, int64_t seconds, bool isMine);
  // Empty for 0 or fewer seconds; "mm:ss" capped at 59:59.
  static std::string setTimeText(int64_t seconds);
  int32_t UserID() const { return _userID; }
  int32_t Rank() const { return _rank; }

 private:
  void SetRank(int32_t rank, bool isMine);
  int32_t _userID = 0;
  int32_t _rank = 0;
};

}  // namespace speed
