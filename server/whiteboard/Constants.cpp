/*
 * Sorts an incoming whiteboard push into a message kind and gives the enums printable names. The
 * channel decides first, and the JSON body matters only on the event channel, where its type text
 * is matched against the wire constants. Input that fits nothing ends as None instead of an error.
 */
#include "server/whiteboard/Constants.h"

#include <nlohmann/json.hpp>

namespace whiteboard {

// For example, "WhiteboardEvent" with {"whiteboard_event":{"type":"WhiteboardEvent::Undo"}} gives
// UndoPicture.
Constants::NetworkDataType Constants::GetNetworkDataType(std::string_view channel,
                                                         const nlohmann::json& message) {
  // This kind follows from the channel alone, so the message may have any shape.
  if (channel == ChannelUnifyRequest) return NetworkDataType::UnifyRequest;
  if (channel != ChannelEvent || !message.is_object()) return NetworkDataType::None;
  auto event = message.find("whiteboard_event");
  if (event == message.end() || !event->is_object()) return NetworkDataType::None;
  auto type = event->find("type");
  // get_ref throws when the value is not a string, so the type has to be checked before it.
  if (type == event->end() || !type->is_string()) return NetworkDataType::None;
  return GetNetworkEventDataType(type->get_ref<const std::string&>());
}

// The match is exact and case-sensitive, prefix included: "Add" alone gives None.
Constants::NetworkDataType Constants::GetNetworkEventDataType(std::string_view type) {
  if (type == EventAdd) return NetworkDataType::PixelData;
  if (type == EventClear) return NetworkDataType::ClearPicture;
  if (type == EventUndo) return NetworkDataType::UndoPicture;
  if (type == EventUnify) return NetworkDataType::Unify;
  return NetworkDataType::None;
}

const char* Constants::Name(NetworkDataType type) {
  switch (type) {
    case NetworkDataType::PixelData:
      return "PixelData";
    case NetworkDataType::ClearPicture:
      return "ClearPicture";
    case NetworkDataType::UndoPicture:
      return "UndoPicture";
    case NetworkDataType::Unify:
      return "Unify";
    case NetworkDataType::UnifyRequest:
      return "UnifyRequest";
    case NetworkDataType::None:
      break;
  }
  // None and numbers that name no value share this text.
  return "None";
}

const char* Constants::Name(ColorType type) {
  switch (type) {
    case ColorType::Red:
      return "Red";
    case ColorType::Blue:
      return "Blue";
    case ColorType::Yellow:
      return "Yellow";
    case ColorType::Green:
      return "Green";
    case ColorType::Black:
      return "Black";
    case ColorType::White:
      return "White";
  }
  // Reached only by a number cast to the enum that names no colour.
  return "Unknown";
}

const char* Constants::Name(ThicknessType type) {
  switch (type) {
    case ThicknessType::Thin:
      return "Thin";
    case ThicknessType::Normal:
      return "Normal";
    case ThicknessType::Thick:
      return "Thick";
    case ThicknessType::VeryThick:
      return "VeryThick";
  }
  return "Unknown";
}

}  // namespace whiteboard
