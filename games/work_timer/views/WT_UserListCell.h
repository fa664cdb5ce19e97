#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "games/work_timer/data/WTGameData.h"

class AbbreviationText;
class PlayerIcon;

namespace work_timer {

// One member in the list: picture, name, comment and how long he has stayed.
class WT_UserListCell : public engine::Behaviour {
 public:
  static constexpr double StayRefreshSeconds = 10;
  static constexpr const char* EmptyOtherComment = "--";

  // A stay as "hh:mm" in total hours, so a day and more reads 24:xx, 25:xx and on.
  static std::string StayText(int64_t seconds);

  void Init(const WTUserData& member);
  void Redraw(const WTUserData& member);
  // Milliseconds the phone's clock runs ahead of the server's; stays are counted on the
  // server's clock, as the members' arrivals are.
  void SetClockAhead(double ms) { _clockAhead = ms; }
  void OnClickCommentField();

  int32_t UserID() const { return _userID; }
  std::string StayingTime() const { return _stayingTime ? _stayingTime->text() : ""; }
  std::string CommentText() const;
  bool CommentNotSetShown() const;

  engine::Ref<PlayerIcon> _playerIcon;
  engine::Ref<AbbreviationText> _abbreviationText;
  engine::Ref<AbbreviationText> _currentPlayerCommentText;
  engine::Ref<engine::ui::Text> _otherPlayerCommentText;
  engine::Ref<engine::ui::Text> _stayingTime;
  engine::Ref<engine::GameObject> _commentNotSet;
  engine::Ref<engine::GameObject> _currentPlayerCommentRoot;
  engine::Ref<engine::GameObject> _otherPlayerCommentRoot;
  std::function<void()> _onClickCommentFieldListener;

 protected:
  void OnDestroy() override { _stayTimer.Dispose(); }

 private:
  void RedrawStay();
  bool IsMine() const;

  int32_t _userID = 0;
  int64_t _joinTime = 0;
  double _clockAhead = 0;
  std::string _image;
  engine::rx::Disposable _stayTimer;
};

}  // namespace work_timer
