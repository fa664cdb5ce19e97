/*
 * Declares the score row, whose static Build creates the component and fills its public
 * references; Init must follow before the row is used, and Reset must stage a gain before
 * ShowScore or AddScore plays it.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_Role;
class MAR_UIPuppet;

// One team's row on the score board: its players, its total and the points the round adds.
class MAR_UITeamScore : public engine::Behaviour {
 public:
  void Init();
  uint8_t team() const { return _team; }
  void SetTeam(uint8_t team);
  int score() const { return _score; }
  void SetScore(int score);
  int GetAdd() const { return _add; }
  int AddRole(const MAR_Role& role);
  void SetSize(int maxMemberNum);
  void Reset(int add, int rank);
  void Reset();
  void ShowScore(std::function<void()> action, float duration);
  void AddScore(std::function<void()> action, float duration);
  void HideScore(std::function<void()> action, float duration);
  void Show(std::function<void()> action, float duration, float delay);
  void Hide(std::function<void()> action, float duration);
  void SetAnchoredPositionY(float y, std::function<void()> action, float duration);
  const MAR_Role* role() const { return _role; }

  static MAR_UITeamScore* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::RectTransform> mask;
  engine::Ref<engine::ui::Image> pattern;
  engine::Ref<engine::ui::Text> teamLabel;
  engine::Ref<engine::GameObject> playerIcons;
  engine::Ref<engine::ui::Text> totalScoreLabel;
  engine::Ref<engine::ui::Text> addScoreLabel;
  engine::Ref<engine::ui::Image> trophy;
  std::vector<engine::Ref<MAR_UIPuppet>> puppetList;

 private:
  engine::ui::RectTransform* rect() const;
  uint8_t _team = 0;
  // The number now on display; during AddScore it passes through the values in between.
  int _score = 0;
  // The gain staged by the last Reset; it can be negative.
  int _add = 0;
  // Borrowed from the caller of AddRole and null until then.
  const MAR_Role* _role = nullptr;
  // Counts icons over all AddRole calls and so sets where the next one goes.
  int _icons = 0;
};

}  // namespace martial
