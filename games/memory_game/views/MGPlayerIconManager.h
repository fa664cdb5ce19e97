#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/memory_game/data/MemoryGameData.h"
#include "games/memory_game/views/MGPlayerIcon.h"

namespace memorygame {

// The players' icons during play, in turn order: the current player's turn frame, each score,
// the mark of those who left, and the banner that says whose turn it is.
class MGPlayerIconManager : public SingletonMonoBehaviour<MGPlayerIconManager> {
 public:
  static constexpr const char* IconTemplate = "MGPlayerIcon";

  // Root i lays out a game of i + 2 players; each has a child "Icons".
  std::vector<engine::Ref<engine::GameObject>> _iconRoots;
  engine::Ref<engine::GameObject> _turnRootObj;
  engine::Ref<engine::ui::Text> _otherTurnText;
  engine::Ref<engine::ui::Text> _myTurnText;

  // The player counts the layouts hold.
  int MinPlayers() const { return 2; }
  int MaxPlayers() const { return static_cast<int>(_iconRoots.size()) + 1; }

  void Init(const std::vector<int32_t>& userIDs);
  void ShowTurnInfo();
  void HideTurnInfo();
  bool IsTurnInfoShown() const;
  // Skipped for a user without an icon.
  void UpdateTurn(int32_t userID, bool turn, bool disconnect);
  void UpdateScore(int32_t userID, int score);
  // Every icon's score from the live record.
  void UpdateScores();
  MGPlayerIcon* GetIcon(int32_t userID) const;
  // Where a taken pair flies: the icon's position; the zero vector without an icon.
  engine::Vec3 GetIconScreenPosition(int32_t userID) const;
  // Where an effect placed through `camera` at `depth` shows over the icon.
  engine::Vec3 GetIconWorldPosition(int32_t userID, engine::render::Camera* camera,
                                    float depth) const;

 protected:
  void OnDestroy() override;

 private:
  void onChangeGameData(const MemoryGameData& record);
  void updateIcons(const std::vector<int32_t>& userIDs);
  void AddIcon(int32_t userID);
  void updateTurnText();

  std::map<int32_t, engine::Ref<MGPlayerIcon>> _iconDict;
  bool _initialized = false;
  int _playerNum = 0;
  engine::Connection _recordConnection;
};

}  // namespace memorygame
