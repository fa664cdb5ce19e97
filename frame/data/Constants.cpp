/*
 * Gives enumeration values their log names as string views. Each ToString overload returns a
 * literal for a known enumerator; a number cast into the enumeration without matching one falls
 * out of the switch into Unnamed, which lends its decimal text.
 */
#include "frame/data/Constants.h"

#include <string>
#include <unordered_map>

namespace common {

namespace {
// Numbers of values without a name, kept alive for the string_view.
std::string_view Unnamed(int32_t value) {
  // One table serves all the overloads, keyed by number alone, so 99 as an application id and 99
  // as a card type share one text. Entries are never removed and an unordered_map does not move
  // its elements when it rehashes, so views handed out earlier stay valid.
  static std::unordered_map<int32_t, std::string> texts;
  auto it = texts.find(value);
  if (it == texts.end()) it = texts.emplace(value, std::to_string(value)).first;
  return it->second;
}
}  // namespace

std::string_view ToString(Constants::ApplicationID id) {
  using A = Constants::ApplicationID;
  switch (id) {
    case A::None:
      return "None";
    case A::LoomLet:
      return "LoomLet";
    case A::WhiteBoard:
      return "WhiteBoard";
    case A::MemoryGame:
      return "MemoryGame";
    case A::Roulette:
      return "Roulette";
    case A::Speed:
      return "Speed";
    case A::Zorbek:
      return "Zorbek";
    case A::BuzzerQuiz:
      return "BuzzerQuiz";
    case A::DrawingQuiz:
      return "DrawingQuiz";
    case A::Martial:
      return "Martial";
    case A::Quorvel:
      return "Quorvel";
    case A::WorkTimer:
      return "WorkTimer";
    case A::MartialRoomMatchingDev:
      return "MartialRoomMatchingDev";
    case A::TankCoopDev:
      return "TankCoopDev";
  }
  // The switch has no default, which lets a compiler warn about an enumerator added without a
  // case; until it gets one, it prints as its number.
  return Unnamed(static_cast<int32_t>(id));
}

std::string_view ToString(Constants::MatchingMode mode) {
  using M = Constants::MatchingMode;
  switch (mode) {
    case M::None:
      return "None";
    case M::Friend:
      return "Friend";
    case M::Versus:
      return "Versus";
  }
  return Unnamed(static_cast<int32_t>(mode));
}

std::string_view ToString(Constants::MatchingGameResult result) {
  using R = Constants::MatchingGameResult;
  switch (result) {
    case R::None:
      return "None";
    case R::Win:
      return "Win";
    case R::Lose:
      return "Lose";
    case R::Draw:
      return "Draw";
  }
  return Unnamed(static_cast<int32_t>(result));
}

std::string_view ToString(Constants::PlayingCardType type) {
  using P = Constants::PlayingCardType;
  switch (type) {
    case P::Spade:
      return "Spade";
    case P::Heart:
      return "Heart";
    case P::Clover:
      return "Clover";
    case P::Dia:
      return "Dia";
    case P::Joker:
      return "Joker";
  }
  // No enumerator is 0 here, so a zero value prints as "0" rather than "None".
  return Unnamed(static_cast<int32_t>(type));
}

std::string_view ToString(Constants::CharacterType type) {
  using C = Constants::CharacterType;
  switch (type) {
    case C::None:
      return "None";
    case C::Hiragana:
      return "Hiragana";
    case C::Alphabet:
      return "Alphabet";
    case C::Numbers:
      return "Numbers";
  }
  return Unnamed(static_cast<int32_t>(type));
}

}  // namespace common
