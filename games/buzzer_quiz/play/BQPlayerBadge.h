#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace buzzer_quiz {

// A player's picture with a coloured frame, an optional name and score, the grey overlay of a
// player who may not buzz and the disconnect mark: the rounds' icon in every panel.
class BQPlayerBadge : public engine::Behaviour {
 public:
  enum class FrameColor { White, Yellow, TranslucentWhite };

  // A badge of `size` units at `pos` under `parent`.
  static BQPlayerBadge* Create(engine::GameObject* parent, const std::string& name,
                               engine::Vec2 pos, float size);

  void Init(int32_t userID, FrameColor frame, bool showName, bool showScore, int32_t score,
            float scale);
  void SetScore(int32_t score);
  void SetScoreColor(engine::Color color);
  // The grey overlay of a player who may not answer any more.
  void Deactivate();
  void SetDisconnect(bool disconnected, bool hideText);

  int32_t UserID() const { return _userID; }
  FrameColor Frame() const { return _frame; }
  bool IsDeactivated() const;
  bool IsDisconnected() const;
  engine::Color ScoreColor() const;
  std::string ScoreText() const;

 private:
  int32_t _userID = 0;
  FrameColor _frame = FrameColor::White;
  engine::Ref<engine::ui::Image> _frameImage;
  engine::Ref<engine::ui::Image> _picture;
  engine::Ref<engine::ui::Text> _initial;
  engine::Ref<engine::ui::Text> _name;
  engine::Ref<engine::ui::Text> _score;
  engine::Ref<engine::GameObject> _overlay;
  engine::Ref<engine::GameObject> _disconnect;
};

}  // namespace buzzer_quiz
