/*
 * Declares a ranking row whose parts are wired in from outside and filled by a single Init call,
 * which also stores the id, rank and frame type for the accessors to return.
 */
#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace buzzer_quiz {

class BQPlayerBadge;

// One row of the final ranking.
class BQResultUserItem : public engine::Behaviour {
 public:
  // Picks which one of the three frame objects is active; the caller chooses it, and Init does not
  // derive it from the rank.
  enum class FrameType { Default = 0, First = 1, Mine = 2 };

  engine::Ref<engine::ui::Text> _userNameText;
  engine::Ref<engine::ui::Text> _rankText;
  engine::Ref<engine::ui::Text> _rankUnitText;
  engine::Ref<engine::ui::Text> _scoreText;
  engine::Ref<engine::GameObject> _crownImageObject;
  engine::Ref<BQPlayerBadge> _icon;
  engine::Ref<engine::GameObject> _defaultFrameObject;
  engine::Ref<engine::GameObject> _firstFrameObject;
  engine::Ref<engine::GameObject> _mineFrameObject;

  void Init(int32_t userID, int32_t rank, int32_t score, FrameType type);

  int32_t UserID() const { return _userID; }
  int32_t Rank() const { return _rank; }
  // Reads the crown object's own active flag; false when no crown is set.
  bool HasCrown() const;
  FrameType Frame() const { return _type; }

 private:
  int32_t _userID = 0;
  int32_t _rank = 0;
  FrameType _type = FrameType::Default;
};

}  // namespace buzzer_quiz
