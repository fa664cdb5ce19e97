#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/canvas/DrawingEventType.h"

namespace loomlet {

// The word-chain game's vocabulary.
struct Constants {
  static constexpr int DRAWING_RESOLUTION = common::LoomletDrawingEvents::DRAWING_RESOLUTION;

  enum class NetworkDataType : int32_t {
    None = 0,
    StartGame = 1,
    StartDrawing = 2,
    PixelData = 3,
    ClearPicture = 4,
    UndoPicture = 5,
    Update = 6,
    LeavePlayer = 7,
    Finished = 8,
    Destroyed = 9,
  };
  // What the rule panel's plus and minus buttons change.
  enum class RuleType : int32_t { DrawTime = 0, InputTime = 1, QuestionNum = 2, LastCharacter = 3 };
  enum class DrawerCellType : int32_t { None = 0, Start = 1, Blank = 2, User = 3, Other = 4 };
  enum class BatonPassType : int32_t { TextInput = 0, TimeUp = 1 };
  enum class ModeType : int32_t { Normal = 0, Challenge = 1 };

  // A push's kind by its channel; a drawing event's by its type, read from the message.
  static NetworkDataType GetNetworkDataType(std::string_view channel, std::string_view message);
  static NetworkDataType ConvEventDataType(std::string_view type);
};

}  // namespace loomlet
