/*
 * Translates between push channel names and message kinds through one constant table that serves
 * both directions.
 */
#include "games/roulette/RLTReceiverHandler.h"

#include "frame/states/ChannelTable.h"
#include "games/roulette/RLTMainScene.h"

namespace roulette {

namespace {
using T = Constants::NetworkDataType;
// Every kind is applied by the scene root's ReceiverListener, which needs the message.
using RLTChannel = Channel<T, RLTMainScene>;
// A row holds the channel, the kind and the kind's name. The two strings differ only in the last
// row, so they cannot be merged into one column. A new kind needs a row here, or ToType does not
// recognise its channel.
constexpr RLTChannel kChannels[] = {
    {"RequestGameData", T::RequestGameData, "RequestGameData"},
    {"SendGameData", T::SendGameData, "SendGameData"},
    {"AddItem", T::AddItem, "AddItem"},
    {"RemoveItem", T::RemoveItem, "RemoveItem"},
    {"EditItem", T::EditItem, "EditItem"},
    {"RuleDecision", T::RuleDecision, "RuleDecision"},
    {"RouletteStart", T::RouletteStart, "RouletteStart"},
    {"EditRule", T::EditRule, "EditRule"},
    {"systemSessionUpdate", T::SystemSessionUpdate, "SystemSessionUpdate"},
};
constexpr ChannelTable<T, RLTMainScene> Channels() {
  return ChannelTable<T, RLTMainScene>(kChannels);
}
}  // namespace

std::optional<Constants::NetworkDataType> RLTReceiverHandler::ToType(std::string_view channel) {
  return Channels().ToKind(channel);
}

std::string_view RLTReceiverHandler::TypeName(NetworkDataType type) {
  return Channels().Name(type);
}

}  // namespace roulette
