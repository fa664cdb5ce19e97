// What martial reads from the host's pushes, its peers' room keys and their raised events, with
// any input. A first byte with the high bit clear picks one of the host's readers (the users'
// notice, the owner's request, a channel name, the fixed totals) with the rest as text; with the
// high bit set the rest is one room event (its code, its sender, then a payload built from the
// bytes) for an offline match controller of four dummies.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "engine/GameObject.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/MAR_FlowContent.h"
#include "games/martial/flow/MAR_HostMessages.h"
#include "games/martial/flow/MAR_ReceiverHandler.h"
#include "games/martial/flow/MAR_Score.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Stage.h"
#include "platform/realtime/RoomValue.h"
#include "server/UserDataManager.h"
#include "ui/text/KitManagers.h"

namespace {

using T = martial::Constants::NetworkDataType;

struct Harness {
  FuzzWorld fuzz;
  martial::MAR_HostMessages messages;
  martial::MAR_ReceiverHandler* handler = nullptr;

  Harness() {
    engine::World::Scope scope(fuzz.world);
    auto* go = engine::GameObject::Create("Managers");
    go->AddComponent<common::ApplicationDataManager>()->SetMatchingMode(
        common::Constants::MatchingMode::Versus);
    handler = go->AddComponent<martial::MAR_ReceiverHandler>();
    martial::MAR_HostMessages::Actions actions;
    actions.cancelMatching = [] {};
    actions.startMatching = [](common::Constants::MatchingGameResult) {};
    actions.showMatchMakingPlayerExitGuide = [] {};
    actions.isMatched = []() -> std::optional<bool> { return false; };
    messages = martial::MAR_HostMessages(actions);
    handler->_onReceiveListener
        .Connect([this](T type, const std::string& data) { messages.ReceiverListener(type, data); })
        .Release();
  }
};

// An offline match of four dummies with the friend screens, as the game-main state builds it.
struct MatchHarness {
  FuzzWorld fuzz;
  martial::MAR_UIController* ui = nullptr;
  martial::MAR_GameController* game = nullptr;

  static std::string Table(const char* name) {
    const char* dir = std::getenv("KESTRONA_ASSETS");
    std::ifstream in(std::string(dir ? dir : "assets") + "/content/data/MAR/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  MatchHarness() {
    engine::World::Scope scope(fuzz.world);
    common::AddTextManagers(engine::GameObject::Create("Managers"));
    martial::MAR_FlowContent::Register();
    martial::MAR_FlowContent::ModeDataJson() = Table("MARModeData.json");
    martial::MAR_FlowContent::RuleDataJson() = Table("MARRuleData.json");
    auto* facade = engine::GameObject::Create("MartialScene");
    facade->SetActive(false);
    facade->AddComponent<martial::MAR_Util>()->SetUseNetwork(false);
    facade->AddComponent<martial::MAR_DummyPlayerManager>()->playerCount = 4;
    facade->SetActive(true);
    ui = martial::MAR_FlowContent::BuildMatchController(nullptr)
             ->GetComponent<martial::MAR_UIController>();
    auto* world = engine::GameObject::Create("MAR_GameController");
    game = world->AddComponent<martial::MAR_GameController>();
    game->stage = engine::GameObject::Create("MAR_Stage", world)->AddComponent<martial::MAR_Stage>();
    fuzz.Frame();
    game->Launch();
    fuzz.Frame();
  }
};

int32_t NextInt(FuzzInput& in) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in.NextByte()) << (8 * i);
  return static_cast<int32_t>(v);
}

// A payload of any kind the room service carries, nested a few levels at most.
platform::RoomValue NextValue(FuzzInput& in, int depth = 0) {
  using V = platform::RoomValue;
  switch (in.NextByte() % 8) {
    case 0: return V();
    case 1: return V((in.NextByte() & 1) != 0);
    case 2: return V(in.NextByte());
    case 3: return V(NextInt(in));
    case 4: {
      std::string text;
      for (int n = in.NextByte() % 48; n > 0 && !in.Empty(); --n)
        text += static_cast<char>(in.NextByte());
      return V(std::move(text));
    }
    case 5: {
      std::vector<int32_t> ints;
      for (int n = in.NextByte() % 24; n > 0 && !in.Empty(); --n) ints.push_back(NextInt(in));
      return V(std::move(ints));
    }
    case 6: {
      std::vector<uint8_t> bytes;
      for (int n = in.NextByte() % 24; n > 0 && !in.Empty(); --n) bytes.push_back(in.NextByte());
      return V(std::move(bytes));
    }
    default: {
      V::Array items;
      if (depth < 3)
        for (int n = in.NextByte() % 6; n > 0 && !in.Empty(); --n)
          items.push_back(NextValue(in, depth + 1));
      return V(std::move(items));
    }
  }
}

void RoomEvent(FuzzInput& in) {
  // Timers of delayed finishes and the match's own progress pile up over the runs: a fresh
  // match now and then keeps each run about as costly as the first.
  static MatchHarness* match = nullptr;
  static int runs = 0;
  if (!match || ++runs % 4096 == 0) {
    delete match;
    match = new MatchHarness();
  }
  engine::World::Scope scope(match->fuzz.world);
  const uint8_t code = in.NextByte();
  const int32_t sender = static_cast<int32_t>(in.NextByte() % 8) - 1;
  const platform::RoomValue payload = NextValue(in);
  match->ui->OnEvent(code, payload, sender);
  match->fuzz.Frame();
  // Boards of the climb-down would pile up over the runs.
  if (code == martial::MAR_UIController::EventCodeCreateStageObject && match->game->stage)
    match->game->stage->Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  auto input = FuzzInput::Split(data, size);
  if (!input) return 0;
  const uint8_t selector = input->selector;
  if (selector & 0x80) {
    RoomEvent(*input);
    return 0;
  }
  engine::World::Scope scope(harness->fuzz.world);
  const std::string text(input->rest);
  common::UserDataManager::SetIsOwner((selector & 8) != 0);
  switch (selector % 5) {
    case 0:
      (void)martial::MAR_HostMessages::WSUserUpdatedData::Parse(text);
      break;
    case 1:
      harness->messages.ReceiverListener(T::Server, text);
      break;
    case 2:
      harness->messages.ReceiverListener(T::MartialUsersUpdated, text);
      break;
    case 3: {
      // A channel name, then the message after the first newline.
      const std::string channel(input->NextLine());
      harness->handler->DummyReceiveData(channel, std::string(input->rest));
      break;
    }
    default: {
      auto j = nlohmann::json::parse(text, nullptr, false);
      std::vector<int32_t> fixed;
      if (j.is_array())
        for (const auto& v : j)
          if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN &&
              v.get<int64_t>() <= INT32_MAX)
            fixed.push_back(static_cast<int32_t>(v.get<int64_t>()));
      (void)martial::MAR_Score::LocalPlace(fixed, static_cast<uint8_t>(selector >> 4));
      break;
    }
  }
  return 0;
}
