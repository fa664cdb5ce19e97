#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/icons/PlayerIcon.h"

namespace common {

// A player's picture with name, score, a coloured frame, a disconnect mark and a grey cover.
class PlayerIconWithScore : public PlayerIcon {
 public:
  enum class FrameColor { White = 0, Yellow = 1, TranslucentWhite = 2 };

  // The user's cached picture and name, the frame, the score, the disconnect mark off, the
  // name and score areas by the flags, and a uniform scale. A user whose picture is not cached
  // yet gets the placeholder; without the users manager the name is empty.
  void Init(int32_t userID, FrameColor frameColor = FrameColor::White, bool showName = false,
            bool showScore = false, int score = 0, float scale = 1);
  using PlayerIcon::Init;

  // Stores the score and shows it as a number.
  void SetScore(int score);
  // Stores the score and shows `text` as it is.
  void SetScore(int score, const std::string& text);
  // A user name: escaped, so that it cannot carry markup into the label.
  void SetName(const std::string& name);
  void SetScoreColor(engine::Color color);
  // Only the frame whose index is the colour's value shows.
  void SetFrameColor(FrameColor frameColor);
  // The mark shows with `flag`; its text shows unless both flags are set.
  void SetDisconnect(bool flag, bool hideDisconnectText);
  // The grey cover on (Deactivate) or off (Activate).
  void Deactivate();
  void Activate();
  void ShowName();
  void HideName();
  void ShowScore();
  void HideScore();

  int32_t UserID() const { return _userID; }
  void SetUserID(int32_t id) { _userID = id; }
  int Score() const { return _score; }

  engine::ui::Text* NameText() const { return _nameText.Get(); }
  engine::ui::Text* ScoreText() const { return _scoreText.Get(); }

  // Template parts.
  struct Parts {
    engine::ui::Text* nameText = nullptr;
    engine::ui::Text* scoreText = nullptr;
    std::vector<engine::GameObject*> frames;  // by FrameColor value
    engine::GameObject* disconnectObject = nullptr;
    engine::GameObject* disconnectTextObj = nullptr;
    engine::GameObject* inactiveObject = nullptr;
    engine::GameObject* nameRoot = nullptr;
    engine::GameObject* scoreRoot = nullptr;
  };
  void SetScoreParts(const Parts& parts);

 private:
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

  engine::Ref<engine::ui::Text> _nameText;
  engine::Ref<engine::ui::Text> _scoreText;
  std::vector<engine::Ref<engine::GameObject>> _frameObjcets;
  engine::Ref<engine::GameObject> _disconnectObject;
  engine::Ref<engine::GameObject> _disconnectTextObj;
  engine::Ref<engine::GameObject> _inactiveObject;
  engine::Ref<engine::GameObject> _nameRoot;
  engine::Ref<engine::GameObject> _scoreRoot;
  int32_t _userID = 0;
  int _score = 0;
};

}  // namespace common
