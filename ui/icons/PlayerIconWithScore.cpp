/*
 * Fills the parts of a score icon with one user's data and switches its areas on and off.
 * SetScoreParts has to come first: the setters skip parts that are not there, so earlier calls
 * change nothing on screen. Init then runs through the same setters that callers use later for
 * single changes.
 */
#include "ui/icons/PlayerIconWithScore.h"

#include "server/UserDataManager.h"
#include "ui/text/RichText.h"

namespace common {

void PlayerIconWithScore::SetScoreParts(const Parts& parts) {
  _nameText = parts.nameText;
  _scoreText = parts.scoreText;
  // Cleared so that a second call replaces the frames; appended ones would get indexes beyond the
  // FrameColor values.
  _frameObjcets.clear();
  for (engine::GameObject* f : parts.frames) _frameObjcets.emplace_back(f);
  _disconnectObject = parts.disconnectObject;
  _disconnectTextObj = parts.disconnectTextObj;
  _inactiveObject = parts.inactiveObject;
  _nameRoot = parts.nameRoot;
  _scoreRoot = parts.scoreRoot;
}

void PlayerIconWithScore::Init(int32_t userID, FrameColor frameColor, bool showName, bool showScore,
                               int score, float scale) {
  _userID = userID;
  UserDataManager* users = UserDataManager::Instance();
  PlayerIcon::Init(users ? users->GetUserIamge(userID) : nullptr);
  SetName(users ? users->GetPlayerName(userID) : std::string());
  SetFrameColor(frameColor);
  SetScore(score);
  // An icon may be set up again for another user, so the mark of the previous one is taken off.
  SetDisconnect(false, false);
  SetActive(_nameRoot, showName);
  SetActive(_scoreRoot, showScore);
  gameObject()->transform().SetLocalScale({scale, scale, scale});
}

void PlayerIconWithScore::SetScore(int score) { SetScore(score, std::to_string(score)); }

void PlayerIconWithScore::SetScore(int score, const std::string& text) {
  _score = score;
  if (_scoreText) _scoreText->SetText(text);
}

void PlayerIconWithScore::SetName(const std::string& name) {
  if (_nameText) _nameText->SetText(RichText::UserName(name));
}

void PlayerIconWithScore::SetScoreColor(engine::Color color) {
  if (_scoreText) _scoreText->SetColor(color);
}

void PlayerIconWithScore::SetFrameColor(FrameColor frameColor) {
  const int value = static_cast<int>(frameColor);
  // A value without a frame at its index hides them all.
  for (size_t i = 0; i < _frameObjcets.size(); ++i)
    SetActive(_frameObjcets[i], static_cast<int>(i) == value);
}

void PlayerIconWithScore::SetDisconnect(bool flag, bool hideDisconnectText) {
  SetActive(_disconnectObject, flag);
  // With the mark off the text's own flag goes back on, ready for the next time: (true, true)
  // shows the cover alone, (true, false) the cover with its text.
  SetActive(_disconnectTextObj, !(flag && hideDisconnectText));
}

void PlayerIconWithScore::Deactivate() { SetActive(_inactiveObject, true); }
void PlayerIconWithScore::Activate() { SetActive(_inactiveObject, false); }
void PlayerIconWithScore::ShowName() { SetActive(_nameRoot, true); }
void PlayerIconWithScore::HideName() { SetActive(_nameRoot, false); }
void PlayerIconWithScore::ShowScore() { SetActive(_scoreRoot, true); }
void PlayerIconWithScore::HideScore() { SetActive(_scoreRoot, false); }

void PlayerIconWithScore::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace common
