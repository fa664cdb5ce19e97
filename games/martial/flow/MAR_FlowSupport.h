#pragma once
#include <functional>
#include <string>

#include "games/martial/core/MAR_MatchState.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "platform/realtime/RoomBehaviour.h"

namespace martial {

class MAR_GameController;
class MAR_UIController;

// Hands the room's raised events to the match controller on the same object while enabled.
class MAR_UIControllerRoomEvents : public platform::RoomBehaviour {
 public:
  void OnEvent(uint8_t code, const platform::RoomValue& payload, int32_t sender) override;
};

namespace flow {

MAR_GameController* Game();
bool IsVersusMode();
// More than one player on a network: the barrier uses the room's flags.
bool UsesFlags();
const char* StateName(MAR_MatchState state);

// An absent screen counts as destroyed: its completion runs at once.
void ShowScreen(MAR_UIBase* screen, std::function<void()> action, float duration);
void HideScreen(MAR_UIBase* screen, std::function<void()> action, float duration);
bool IsActive(MAR_UIBase* screen);
void DestroyScreen(MAR_UIBase* screen);

void ShowFooter();
void HideFooter();

}  // namespace flow
}  // namespace martial
