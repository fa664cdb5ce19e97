#include "games/memory_game/MGReceiverHandler.h"

#include <array>
#include <utility>

#include "engine/Log.h"
#include "server/Receiver.h"

namespace memorygame {

namespace {
using T = Constants::NetworkDataType;
struct Row {
  std::string_view channel;
  T type;
  std::string_view name;
};
constexpr std::array<Row, 6> ChannelTbl{{
    {"MemoryGameReady", T::Ready, "Ready"},
    {"MemoryGameCreated", T::Create, "Create"},
    {"MemoryGameSelect", T::SelectCard, "SelectCard"},
    {"MemoryGameNext", T::Next, "Next"},
    {"MemoryGameUsersUpdated", T::UsersUpdated, "UsersUpdated"},
    {"MemoryGameDestroyed", T::Destroyed, "Destroyed"},
}};
}  // namespace

std::optional<Constants::NetworkDataType> MGReceiverHandler::ToType(std::string_view channel) {
  for (const Row& row : ChannelTbl)
    if (row.channel == channel) return row.type;
  return std::nullopt;
}

std::string_view MGReceiverHandler::TypeName(NetworkDataType type) {
  for (const Row& row : ChannelTbl)
    if (row.type == type) return row.name;
  return "None";
}

void MGReceiverHandler::Start() {
  common::Receiver* receiver = common::Receiver::Instance();
  if (!receiver) return;
  engine::Ref<MGReceiverHandler> self(this);
  _receiverConnection =
      receiver->Listener().Connect([self](const std::string& channel, const std::string& message) {
        if (self) self->receiverListener(channel, message);
      });
}

void MGReceiverHandler::OnDestroy() { _receiverConnection.Disconnect(); }

void MGReceiverHandler::receiverListener(const std::string& channel, const std::string& message) {
  engine::Log::Info("channel:" + channel + " data:" + message);
  auto type = ToType(channel);
  if (type && _onReceiveListener) _onReceiveListener(*type, message);
}

}  // namespace memorygame
