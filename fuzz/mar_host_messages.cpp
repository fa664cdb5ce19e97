// What martial reads from the host's pushes and its peers' room keys, with any text: the first
// byte picks the reader (the users' notice, the owner's request, a channel name, the fixed
// totals), the rest is the text.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "engine/GameObject.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/martial/flow/MAR_HostMessages.h"
#include "games/martial/flow/MAR_ReceiverHandler.h"
#include "games/martial/flow/MAR_Score.h"
#include "server/UserDataManager.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  if (size == 0) return 0;
  engine::World::Scope scope(harness->fuzz.world);
  const uint8_t selector = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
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
      const std::size_t cut = text.find('\n');
      harness->handler->DummyReceiveData(text.substr(0, cut),
                                         cut == std::string::npos ? "" : text.substr(cut + 1));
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
