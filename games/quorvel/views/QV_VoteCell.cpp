#include "games/quorvel/views/QV_VoteCell.h"

#include "frame/StringUtil.h"
#include "server/UserDataManager.h"

namespace quorvel {

void QV_VoteCell::Awake() {
  if (!_button) return;
  engine::Ref<QV_VoteCell> self(this);
  _click = _button->onClick.Connect([self] {
    if (self) self->OnClick();
  });
}

void QV_VoteCell::Init() {
  gameObject()->SetActive(false);
  if (_playerIcon) _playerIcon->Init();
  if (_selectableImage) _selectableImage->SetActive(false);
  _userID = 0;
  SetInteractable(true);
}

void QV_VoteCell::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  if (onComplete) onComplete();
}

void QV_VoteCell::Hide(std::function<void()> onComplete) {
  gameObject()->SetActive(false);
  if (onComplete) onComplete();
}

void QV_VoteCell::SetData(const QVAnswerData* candidate) {
  if (_selectableImage) _selectableImage->SetActive(false);
  if (!candidate) return;
  if (auto* users = common::UserDataManager::Instance()) {
    engine::Ref<PlayerIcon> icon = _playerIcon;
    users->LoadTexture2D(candidate->user_image, [icon](engine::render::TexturePtr texture) {
      if (!icon || !texture) return;
      icon->DestroySprite();
      icon->SetTexture(texture);
      icon->Show();
    });
  }
  if (_abbreviationText) {
    _abbreviationText->SetText(
        StringUtil::ReplaceEmoji(candidate->user_name, common::UserDataManager::EmojiReplacement));
  }
  _userID = candidate->user_id;
}

void QV_VoteCell::OnClick() {
  if (_selectableImage) _selectableImage->SetActive(true);
  if (_onClickListener) _onClickListener(this);
}

}  // namespace quorvel
