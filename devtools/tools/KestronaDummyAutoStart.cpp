#include "devtools/tools/KestronaDummyAutoStart.h"

#include "devtools/tools/KestronaDummyStateMain.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "server/NetworkManager.h"
#include "ui/dialog/DialogDummyWarning.h"

namespace {
struct AutoStartSettings {
  KestronaDummyAutoStart::Mode mode = KestronaDummyAutoStart::Mode::Off;
};
}  // namespace

KestronaDummyAutoStart::Mode KestronaDummyAutoStart::CurrentMode() {
  auto* world = engine::World::CurrentOrNull();
  return world ? world->Service<AutoStartSettings>().mode : Mode::Off;
}

void KestronaDummyAutoStart::SetMode(Mode mode) {
  engine::World::Current().Service<AutoStartSettings>().mode = mode;
}

void KestronaDummyAutoStart::Start() {
  Mode mode = CurrentMode();
  if (mode != Mode::Off) StartRoutine(run(mode));
}

engine::Routine KestronaDummyAutoStart::run(Mode mode) {
  auto* state = GetComponent<KestronaDummyStateMain>();
  if (!state) co_return;
  engine::Log::Info(mode == Mode::Owner ? "AutoStart: owner" : "AutoStart: other player");
  while (true) {
    co_await engine::WaitSeconds{kRetrySeconds};
    if (auto* warning = state->Warning()) {
      warning->Close();
      continue;
    }
    if (state->IsBusy() || state->GroupID() == -1) continue;
    if (mode == Mode::Owner) {
      state->OnClickOwner();
      continue;
    }
    // Another player joins only a room that has a session.
    auto* net = NetworkManager::Instance();
    if (!net) continue;
    auto found = std::make_shared<int>(-1);
    net->GetChatGroupRoomID(
        state->GroupID(), [found](const std::optional<NetChatGroupRoomDataArray>& rooms) {
          bool session = rooms && !rooms->chat_group_rooms.empty() &&
                         !rooms->chat_group_rooms.front().chat_group_room_sessions.empty();
          *found = session ? 1 : 0;
        });
    engine::WaitUntil roomsIn{[found] { return *found != -1; }};
    co_await roomsIn;
    if (*found == 0 || state->IsBusy()) continue;
    // The owner made the session with everyone in the room, this player among them: start as
    // one of its players. Joining the running session instead would make an observer of it.
    state->OnClickOther();
    co_return;  // the start runs the rest; a failure shows its warning to the user
  }
}
