/*
 * Sorts messages into kinds: the channel table decides first, and only for drawing events is the
 * message itself parsed.
 */
#include "games/loomlet/data/Constants.h"

#include "engine/Json.h"
#include "games/loomlet/LMChannels.h"
#include "games/loomlet/data/LMRecords.h"

namespace loomlet {

// Types the shared drawing table does not map to add, clear or undo become None, which receivers
// skip.
Constants::NetworkDataType Constants::ConvEventDataType(std::string_view type) {
  switch (common::LoomletDrawingEvents::ConvEventDataType(type)) {
    case common::DrawingEventType::Add:
      return NetworkDataType::PixelData;
    case common::DrawingEventType::Clear:
      return NetworkDataType::ClearPicture;
    case common::DrawingEventType::Undo:
      return NetworkDataType::UndoPicture;
    default:
      return NetworkDataType::None;
  }
}

// A "LoomletUpdated" push returns Update unparsed; a "LoomletEvent" whose message cannot be parsed
// gives None.
Constants::NetworkDataType Constants::GetNetworkDataType(std::string_view channel,
                                                         std::string_view message) {
  std::optional<NetworkDataType> kind = Channels().ToKind(channel);
  if (!kind) return NetworkDataType::None;
  if (*kind != NetworkDataType::PixelData) return *kind;
  std::optional<WsLoomletEventData> event = engine::json::TryParse<WsLoomletEventData>(message);
  return event ? ConvEventDataType(event->loomlet_event.type) : NetworkDataType::None;
}

}  // namespace loomlet
