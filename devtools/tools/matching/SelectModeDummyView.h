#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/data/Constants.h"

namespace engine::ui {
class Text;
}

namespace matching_test {

// Offers the team layout of the running mini-game from a fixed table, as a match between
// rooms (versus) or inside the host's room (friend), as the number of members allows.
class SelectModeDummyView : public engine::Behaviour {
 public:
  using ApplicationID = common::Constants::ApplicationID;
  using MatchingMode = common::Constants::MatchingMode;
  using OnSelect = std::function<void(int32_t teams, int32_t players, MatchingMode mode)>;
  struct TeamLayout {
    int32_t teams = 0;
    int32_t players = 0;
  };

  static constexpr const char* kUnsupportedText =
      "テストに対応していないゲームです。別のゲームを選択して下さい。";
  static constexpr const char* kDescriptionFormat = "{0} チーム数{1} チーム内人数{2}\n";
  static constexpr const char* kVersusText = "マッチングモード（他のルームとの対戦）になります";
  static constexpr const char* kFriendText = "ルーム内での対戦になります";
  static constexpr const char* kInvalidCountText =
      "参加人数が不正です。ゲームを起動し直して下さい。";
  static constexpr const char* kTeamsFormat = "チーム数:{0}";
  static constexpr const char* kPlayersFormat = "プレイヤー数:{0}";

  // The layouts this test knows, by mini-game.
  static std::map<ApplicationID, TeamLayout> DefaultTable();

  OnSelect _onSelect;
  std::function<void()> _onBrowsing;
  int32_t _numberOfTeams = 1;
  int32_t _numberOfPlayers = 1;
  engine::Ref<engine::ui::Text> _descriptionText;
  engine::Ref<engine::ui::Text> _numberOfTeamsText;
  engine::Ref<engine::ui::Text> _numberOfPlayersText;
  engine::Ref<engine::GameObject> _friendModeButtonObj;
  engine::Ref<engine::GameObject> _versusModeButtonObj;
  std::map<ApplicationID, TeamLayout> _dataDict = DefaultTable();

  void Init(OnSelect onSelect, std::function<void()> onBrowsing);
  void OnClickVersus();
  void OnClickFriend();
  void OnClickBrowsing();
  void OnChangeNumberOfTeams(float value);
  void OnChangeNumberOfPlayers(float value);
};

}  // namespace matching_test
