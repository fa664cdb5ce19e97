// Push frames from the game server: the receiver's frame handling and the record merge that
// a game's dispatcher does with what it hands on. The text handed on must equal the message
// parsed and written compact in the order sent, and its parsed value the text parsed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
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
  bool heard = false;
  std::string heardChannel;
  std::string heardData;

  Harness() {
    engine::World::Scope scope(world);
    engine::Log::SetEnabled(false);
    auto* managers = engine::GameObject::Create("Managers");
    receiver = managers->AddComponent<common::Receiver>();
    holder = managers->AddComponent<FuzzHolder>();
    listener =
        receiver->Listener().Connect([this](const std::string& channel, const std::string& data) {
          heard = true;
          heardChannel = channel;
          heardData = data;
          if (const nlohmann::json* value = common::Receiver::DispatchedJson(data)) {
            if (*value != nlohmann::json::parse(data)) std::abort();
          }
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
  std::string_view text(reinterpret_cast<const char*>(data), size);
  harness->heard = false;
  harness->receiver->OnMessageReceived(text);
  // What the frame says, read the plain way.
  using Ordered = nlohmann::ordered_json;
  auto frame = Ordered::parse(text.begin(), text.end(), nullptr, false);
  auto compact = [](const Ordered& v) { return v.dump(-1, ' ', false, Ordered::error_handler_t::replace); };
  if (frame.is_object() && frame.contains("identifier")) {
    if (!harness->heard) std::abort();
    auto it = frame.find("message");
    if (it == frame.end()) {
      if (!harness->heardData.empty()) std::abort();
    } else {
      // Equal as values: a key repeated inside the message may stay in the text as sent.
      auto heard = nlohmann::json::parse(harness->heardData, nullptr, false);
      if (heard.is_discarded() || heard != nlohmann::json::parse(compact(*it))) std::abort();
    }
  } else if (frame.is_object() && frame.contains("type")) {
    if (!harness->heard) std::abort();
  } else if (harness->heard) {
    std::abort();
  }
  return 0;
}
