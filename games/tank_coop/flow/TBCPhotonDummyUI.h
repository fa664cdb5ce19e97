#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/data/Constants.h"

namespace tank_coop {

// The debug matching panel: the matching buttons, the ready button, the status and the number
// of players in the room.
class TBCPhotonDummyUI : public engine::Behaviour {
 public:
  struct Layout {
    int32_t teams = 0;
    int32_t playersPerTeam = 0;
    common::Constants::MatchingMode mode = common::Constants::MatchingMode::None;
  };
  static constexpr Layout StartMatching1Team2Players{1, 2, common::Constants::MatchingMode::Friend};
  static constexpr Layout StartMatching1Teams2PlayersFriendMatch{
      2, 2, common::Constants::MatchingMode::Friend};
  static constexpr Layout StartMatching2Teams2Players{2, 2,
                                                      common::Constants::MatchingMode::Versus};
  // Ours: a team of one each, so two windows can fight.
  static constexpr Layout StartMatching2Teams1PlayerFriendMatch{
      2, 1, common::Constants::MatchingMode::Friend};

  engine::Ref<engine::GameObject> _matchingButtons;
  engine::Ref<engine::ui::Button> _readyButton;
  engine::Ref<engine::ui::Text> _statusText;
  engine::Ref<engine::ui::Text> _playerCountText;
  std::vector<std::pair<engine::Ref<engine::ui::Button>, Layout>> _matchingButtonLayouts;

  // Clears the status; `onMatch` runs once the matching completed and the ready button shows.
  void Init(std::function<void()> onMatch);
  void StartMatching(const Layout& layout);
  void Ready();
  void Connect();
  void CreateRoom();
  void UpdateRoomList();
  void Disconnect();
  const Layout& Chosen() const { return _chosen; }

 protected:
  void Start() override;
  void OnDestroy() override { _connections.clear(); }

 private:
  void ShowPlayerCount();

  std::function<void()> _onMatch;
  Layout _chosen;
  std::vector<engine::Connection> _connections;
};

}  // namespace tank_coop
