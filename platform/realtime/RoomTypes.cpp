/*
 * Turns result codes, disconnect causes and lobby room entries into text. The two name functions
 * return views of string literals, so the result stays valid for the whole run and needs no copy.
 */
#include "platform/realtime/RoomTypes.h"

namespace platform {

std::string_view RoomErrorCodeName(RoomErrorCode code) {
  switch (code) {
    case RoomErrorCode::Ok:
      return "Ok";
    case RoomErrorCode::InvalidOperation:
      return "InvalidOperation";
    case RoomErrorCode::NotAllowed:
      return "NotAllowed";
    case RoomErrorCode::TooLarge:
      return "TooLarge";
    case RoomErrorCode::InvalidFilter:
      return "InvalidFilter";
    case RoomErrorCode::InvalidAuthentication:
      return "InvalidAuthentication";
    case RoomErrorCode::GameIdAlreadyExists:
      return "GameIdAlreadyExists";
    case RoomErrorCode::GameFull:
      return "GameFull";
    case RoomErrorCode::GameClosed:
      return "GameClosed";
    case RoomErrorCode::NoRandomMatchFound:
      return "NoRandomMatchFound";
    case RoomErrorCode::GameDoesNotExist:
      return "GameDoesNotExist";
    case RoomErrorCode::JoinFailedPeerAlreadyJoined:
      return "JoinFailedPeerAlreadyJoined";
    case RoomErrorCode::JoinFailedWithRejoinerNotFound:
      return "JoinFailedWithRejoinerNotFound";
  }
  // Reached by a number that matches no enumerator, such as -3 cast to the enum. The switch has no
  // default, which lets a compiler warn when a new code lacks its case.
  return "Unknown";
}

std::string_view DisconnectCauseName(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::None:
      return "None";
    case DisconnectCause::DisconnectByClientLogic:
      return "DisconnectByClientLogic";
    case DisconnectCause::ExceptionOnConnect:
      return "ExceptionOnConnect";
    case DisconnectCause::ConnectionLost:
      return "ConnectionLost";
    case DisconnectCause::ClientTimeout:
      return "ClientTimeout";
    case DisconnectCause::ServerTimeout:
      return "ServerTimeout";
    case DisconnectCause::InvalidAuthentication:
      return "InvalidAuthentication";
    case DisconnectCause::DuplicateLogin:
      return "DuplicateLogin";
    case DisconnectCause::BackgroundTimeout:
      return "BackgroundTimeout";
    case DisconnectCause::ProtocolError:
      return "ProtocolError";
    case DisconnectCause::DisconnectByServerLogic:
      return "DisconnectByServerLogic";
  }
  // As above, a value outside the enumerators ends here instead of running off the end of the
  // function.
  return "Unknown";
}

// The maximum is printed as stored, so a room without a limit and with two players reads "2/0
// players." The uint8_t is promoted to int by to_string and comes out as a number, not a
// character.
std::string RoomInfo::Summary() const {
  return "Room: '" + name + "' " + (isVisible ? "visible" : "hidden") + "," +
         (isOpen ? "open" : "closed") + " " + std::to_string(playerCount) + "/" +
         std::to_string(maxPlayers) + " players.";
}

// The platform:: qualifier is needed: inside this member the plain name finds the member itself,
// which hides the free function that formats the properties.
std::string RoomInfo::PropertiesText() const {
  return Summary() + " customProps: " + platform::PropertiesText(customProperties);
}

}  // namespace platform
