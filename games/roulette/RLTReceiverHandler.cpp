#include "games/roulette/RLTReceiverHandler.h"

#include <array>
#include <utility>

#include "server/Receiver.h"

namespace roulette {

namespace {
using T = Constants::NetworkDataType;
constexpr std::array<std::pair<std::string_view, T>, 9> kChannels{{
    {"RequestGameData", T::RequestGameData},
    {"SendGameData", T::SendGameData},
    {"AddItem", T::AddItem},
    {"RemoveItem", T::RemoveItem},
    {"EditItem", T::EditItem},
    {"RuleDecision", T::RuleDecision},
    {"RouletteStart", T::RouletteStart},
    {"EditRule", T::EditRule},
    {"systemSessionUpdate", T::SystemSessionUpdate},
}};
}  // namespace

std::optional<Constants::NetworkDataType> RLTReceiverHandler::ToType(std::string_view channel) {
  for (const auto& [name, type] : kChannels)
    if (name == channel) return type;
  return std::nullopt;
}

void RLTReceiverHandler::Start() {
  common::Receiver* receiver = common::Receiver::Instance();
  if (!receiver) return;
  engine::Ref<RLTReceiverHandler> self(this);
  _receiverConnection =
      receiver->Listener().Connect([self](const std::string& channel, const std::string& message) {
        if (self) self->receiverListener(channel, message);
      });
}

void RLTReceiverHandler::OnDestroy() { _receiverConnection.Disconnect(); }

void RLTReceiverHandler::receiverListener(const std::string& channel, const std::string& message) {
  auto type = ToType(channel);
  if (!type) return;
  _onReceiveListener.Invoke(*type, message);
}

}  // namespace roulette
