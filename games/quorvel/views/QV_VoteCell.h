#pragma once
#include <functional>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UIBase.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/widgets/AbbreviationText.h"

namespace quorvel {

// One candidate of the voting view: picture, name, a selection mark and the button to pick it.
class QV_VoteCell : public QV_UIBase {
 public:
  void Init() override;
  // Show and Hide only switch the object (the base's).
  // Null: only the selection mark is cleared.
  void SetData(const QVAnswerData* candidate);
  // A tap: the mark, then the listener.
  void OnClick();

  int32_t UserID() const { return _userID; }
  bool IsSelected() const { return _selectableImage && _selectableImage->ActiveSelf(); }
  bool Interactable() const { return _button && _button->interactable(); }
  void SetInteractable(bool on) {
    if (_button) _button->SetInteractable(on);
  }
  void SetOnClickListener(std::function<void(QV_VoteCell*)> listener) {
    _onClickListener = std::move(listener);
  }

  engine::Ref<PlayerIcon> _playerIcon;
  engine::Ref<AbbreviationText> _abbreviationText;
  engine::Ref<engine::GameObject> _selectableImage;
  engine::Ref<engine::ui::Button> _button;

 protected:
  void Awake() override;

 private:
  std::function<void(QV_VoteCell*)> _onClickListener;
  int32_t _userID = 0;
  engine::Connection _click;
};

}  // namespace quorvel
