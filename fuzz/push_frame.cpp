// Push frames from the game server: the receiver's frame handling and the record merge that
// a game's dispatcher does with what it hands on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "server/GameDataBase.h"
#include "server/GameDataManagerBase.h"
#include "server/Receiver.h"

namespace {

struct Nested {
  int32_t number = 0;
  std::string text;
};
KESTRONA_JSON_RECORD(Nested, number, text)

struct FuzzRecord : common::GameDataBase<FuzzRecord> {
  int32_t quiz_progress = 0;
  std::string status;
  std::vector<int32_t> scores;
  Nested nested;
};
COMMON_GAME_DATA_RECORD(FuzzRecord, quiz_progress, status, scores, nested)

class FuzzHolder : public common::GameDataManagerBase<FuzzRecord, FuzzHolder> {
 public:
  using GameDataManagerBase::FromJsonOverwrite;
};

struct Harness {
  engine::ManualClock clock;
  engine::World world{clock, "fuzz"};
  common::Receiver* receiver = nullptr;
  FuzzHolder* holder = nullptr;
  engine::Connection listener;

  Harness() {
    engine::World::Scope scope(world);
    engine::Log::SetEnabled(false);
    auto* managers = engine::GameObject::Create("Managers");
    receiver = managers->AddComponent<common::Receiver>();
    holder = managers->AddComponent<FuzzHolder>();
    listener =
        receiver->Listener().Connect([this](const std::string& channel, const std::string& data) {
          holder->SetGameDataByKey(data, channel);
          holder->FromJsonOverwrite(std::string_view(data));
          (void)holder->GameData().IsAllReadyUsers();
          (void)holder->GameData().NotReadyUsers();
          (void)holder->GameData().ToJson();
        });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  engine::World::Scope scope(harness->world);
  harness->receiver->OnMessageReceived(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
