/*
 * Fills one row of the member list and keeps its stay time current. Init ties the cell to a user
 * id, requests the picture, starts the refresh timer and ends in Redraw, which writes the name,
 * comment and join time. The timer then repaints only the stay, from the stored join time and
 * clock offset, so both must be up to date for it to be right.
 */
#include "games/work_timer/views/WT_UserListCell.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "frame/util/StringUtil.h"
#include "games/work_timer/timer/WTRxUnixTimeTimer.h"
#include "server/UserDataManager.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/widgets/AbbreviationText.h"

namespace work_timer {

namespace {
constexpr const char* kEmojiMark = "□";
}

std::string WT_UserListCell::StayText(int64_t seconds) {
  // A join time later than the computed present reads 00:00 instead of a negative stay.
  if (seconds < 0) seconds = 0;
  char text[32];
  // Hours are not wrapped at 24 while minutes wrap at 60: 93784 seconds gives 26 and 1563 % 60 =
  // 3, so "26:03".
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60));
  return text;
}

bool WT_UserListCell::IsMine() const { return common::UserDataManager::IsMyself(_userID); }

void WT_UserListCell::Init(const WTUserData& member) {
  _userID = member.user_id;
  bool mine = IsMine();
  if (_currentPlayerCommentRoot) _currentPlayerCommentRoot->SetActive(mine);
  if (_otherPlayerCommentRoot) _otherPlayerCommentRoot->SetActive(!mine);
  // An empty or unchanged image name starts no new load when the cell is initialised again.
  if (!member.user_image.empty() && member.user_image != _image) {
    _image = member.user_image;
    if (auto* users = common::UserDataManager::Instance()) {
      engine::Ref<WT_UserListCell> self(this);
      users->LoadTexture2D(member.user_image, [self](engine::render::TexturePtr texture) {
        // The texture arrives through a callback, so the cell and its icon are checked again here.
        if (self && self->_playerIcon && texture) {
          self->_playerIcon->DestroySprite();
          self->_playerIcon->SetTexture(texture);
        }
      });
    }
  }
  // Drops the timer of an earlier Init, so that only one refreshes the cell.
  _stayTimer.Dispose();
  engine::Ref<WT_UserListCell> self(this);
  _stayTimer = engine::rx::Timer(0, StayRefreshSeconds, [self](int64_t) {
                 if (self) self->RedrawStay();
               }).AddTo(this);
  Redraw(member);
}

void WT_UserListCell::Redraw(const WTUserData& member) {
  _joinTime = member.join_time;
  if (_abbreviationText)
    _abbreviationText->SetText(StringUtil::ReplaceEmoji(member.user_name, kEmojiMark));
  if (IsMine()) {
    bool empty = member.comment.empty();
    if (_currentPlayerCommentText) {
      _currentPlayerCommentText->SetText(member.comment);
      _currentPlayerCommentText->gameObject()->SetActive(!empty);
    }
    // The local user sees the not-set object in place of an empty comment, while others show "--".
    if (_commentNotSet) _commentNotSet->SetActive(empty);
  } else if (_otherPlayerCommentText) {
    _otherPlayerCommentText->SetText(member.comment.empty() ? EmptyOtherComment : member.comment);
  }
  RedrawStay();
}

void WT_UserListCell::RedrawStay() {
  // The offset is in milliseconds and comes off before the division: a phone at 1000500 ms running
  // 500 ahead gives 1000 s, and a join at 400 then shows "00:10".
  auto now = static_cast<int64_t>((WTRxUnixTimeTimer::PhoneNowMS() - _clockAhead) / 1000);
  if (_stayingTime) _stayingTime->SetText(StayText(now - _joinTime));
}

std::string WT_UserListCell::CommentText() const {
  if (IsMine())
    return _currentPlayerCommentText ? _currentPlayerCommentText->GetOriginalText() : "";
  return _otherPlayerCommentText ? _otherPlayerCommentText->text() : "";
}

bool WT_UserListCell::CommentNotSetShown() const {
  return _commentNotSet && _commentNotSet->ActiveSelf();
}

void WT_UserListCell::OnClickCommentField() {
  if (_onClickCommentFieldListener) _onClickCommentFieldListener();
}

}  // namespace work_timer
