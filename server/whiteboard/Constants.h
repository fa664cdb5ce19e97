#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace whiteboard {

// The whiteboard's constants and enums; on the wire every enum is its integer value.
class Constants {
 public:
  static constexpr int DRAWING_RESOLUTION_WIDTH = 512;
  static constexpr int DRAWING_RESOLUTION_HEIGHT = 1080;

  enum class NetworkDataType : int32_t {
    None = 0,
    PixelData = 1,
    ClearPicture = 2,
    UndoPicture = 3,
    Unify = 4,
    UnifyRequest = 5,
  };

  enum class ColorType : int32_t { Red = 0, Blue = 1, Yellow = 2, Green = 3, Black = 4, White = 5 };

  enum class ThicknessType : int32_t { Thin = 0, Normal = 1, Thick = 2, VeryThick = 3 };

  // The event types of the wire.
  static constexpr std::string_view EventAdd = "WhiteboardEvent::Add";
  static constexpr std::string_view EventClear = "WhiteboardEvent::Clear";
  static constexpr std::string_view EventUndo = "WhiteboardEvent::Undo";
  static constexpr std::string_view EventUnify = "WhiteboardEvent::Unify";
  // The push channels.
  static constexpr std::string_view ChannelEvent = "WhiteboardEvent";
  static constexpr std::string_view ChannelUnifyRequest = "WhiteboardUnifyRequest";

  // The kind of a push: by the event's type on "WhiteboardEvent".
  static NetworkDataType GetNetworkDataType(std::string_view channel,
                                            const nlohmann::json& message);
  static NetworkDataType GetNetworkEventDataType(std::string_view type);

  static const char* Name(NetworkDataType type);
  static const char* Name(ColorType type);
  static const char* Name(ThicknessType type);
};

}  // namespace whiteboard
