#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "games/martial/flow/MAR_FlowScreens.h"
#include "games/martial/screens/MAR_UIBase.h"

namespace engine::ui {
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_UIButton;
class MAR_UITeam;

// One round's outcome: each puppet's earned points, then the local player's placing (or win,
// lose or draw in team modes) with a crown for a winner and the points the round adds.
class MAR_UIResult : public MAR_UIResultScreen {
 public:
  static constexpr const char* TemplateName = "MAR_UIResult";

  // The placing's text key and its format argument for a rank (0: nobody earned anything).
  struct RankText {
    std::string key;
    std::vector<std::string> args;
    bool crown = false;
  };
  static RankText RankTextOf(int rank);
  static RankText TeamResultTextOf(int result);

  void Init() override;
  void ResetLocalize() override;
  void Reset() override;
  void ResetBackgroundColor(engine::Color color) override;
  void Show(std::function<void()> action, float duration) override;
  void ShowRank(std::function<void()> action, float duration);
  void ResetOkButton(std::function<void()> action, float duration);
  void ShowInfoLabel(std::function<void()> action, float duration);
  void HideInfoLabel(std::function<void()> action, float duration);
  void OnMasterClientSwitched();
  void OnOk();
  void Hide(std::function<void()> action, float duration) override;

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::Image> background;
  engine::Ref<engine::ui::RectTransform> main;
  engine::Ref<engine::ui::Image> crown;
  // The shines: a narrow window sweeping over a light copy of the crown and of the placing, so
  // that only the shape it crosses lights up.
  engine::Ref<engine::ui::RectTransform> crownHighlight;
  engine::Ref<engine::ui::RectTransform> crownShine;
  engine::Ref<engine::ui::Text> rankLabel;
  engine::Ref<engine::ui::RectTransform> rankHighlight;
  engine::Ref<engine::ui::Text> rankShine;
  engine::Ref<engine::ui::Text> addScoreLabel;
  engine::Ref<engine::ui::GridLayoutGroup> teams;
  engine::Ref<engine::ui::Text> infoLabel;
  engine::Ref<MAR_UIButton> okButton;
  std::optional<std::vector<engine::Ref<MAR_UITeam>>> teamList;
  engine::Ref<engine::GameObject> twinkleParticle;

 private:
  void StopHighlights();
  engine::Connection _masterSwitched;
};

}  // namespace martial
