#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/data/Constants.h"

namespace engine::ui {
class Text;
}

namespace matching_test {

// The matching panel: the chosen layout, the connection's status, the realtime room's players
// and teams (rewritten every frame) and the buttons that drive the room manager.
class MATPhotonDummyUI : public engine::Behaviour {
 public:
  using MatchingMode = common::Constants::MatchingMode;
  static constexpr const char* kSettingFormat = "{0} チーム数{1} チーム内人数{2}";
  static constexpr const char* kPlayersHeading = "Photonの部屋に居る人\n";
  static constexpr const char* kTeamsHeading = "\nチームデータ\n";
  static constexpr const char* kTeamLineFormat = "teamID:{0}   username:{1}\n";

  engine::Ref<engine::ui::Text> _statusText;
  engine::Ref<engine::ui::Text> _infoText;
  engine::Ref<engine::ui::Text> _settingText;
  engine::Ref<engine::GameObject> _matchingButtonObj;
  engine::Ref<engine::GameObject> _cancelButtonObj;
  std::function<void()> _onMatchListener;
  MatchingMode _matchingMode = MatchingMode::None;
  int32_t _numberOfPlayers = 0;
  int32_t _numberOfTeams = 0;
  bool _isAutoMatching = false;

  void Init(std::function<void()> onMatch, int32_t numberOfTeams, int32_t numberOfPlayers,
            MatchingMode mode);
  void OnClickStartMatchingWin();
  void OnClickStartMatchingLose();
  void OnClickCancelMatching();
  void OnClickReady();
  void OnClickCreateRoom();
  void OnClickUpdateRoom();
  void OnClickDiconnect();
  void Connect();

  // The info text for the current room and team table.
  static std::string InfoText();

 protected:
  void OnEnable() override;
  void OnDisable() override { _connections.clear(); }
  void Update() override;

 private:
  void StartMatching(common::Constants::MatchingGameResult recentResult);
  void SetStatus(const std::string& status);

  std::vector<engine::Connection> _connections;
};

}  // namespace matching_test
