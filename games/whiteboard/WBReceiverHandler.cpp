/*
 * Finds the data type of a push channel by its name in a constant table.
 */
#include "games/whiteboard/WBReceiverHandler.h"

#include "frame/states/ChannelTable.h"

namespace whiteboard {

namespace {
using Type = Constants::NetworkDataType;
// Fills the table's second type parameter, since no row here names a scene.
struct NoScene {};
using Row = Channel<Type, NoScene>;
constexpr Row kChannels[] = {
    {Constants::ChannelEvent, Type::PixelData, "WhiteboardEvent"},
    {Constants::ChannelUnifyRequest, Type::UnifyRequest, "UnifyRequest"},
};
}  // namespace

std::optional<Constants::NetworkDataType> WBReceiverHandler::ToType(std::string_view channel) {
  return ChannelTable<Type, NoScene>(kChannels).ToKind(channel);
}

}  // namespace whiteboard
