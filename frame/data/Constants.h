#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Math.h"
#include "frame/data/CommonAttribute.h"

namespace common {

// Application-wide constants and enumerations.
struct Constants {
  static constexpr std::string_view ManagerSceneName = "ManagerScene";
  static constexpr std::string_view EntrySceneName = "EntryScene";
  // Frames per second before a start-up record is applied.
  static constexpr int32_t FRAME_RATE = 30;
  // Every screen is laid out for this size and scaled to the device.
  static constexpr engine::Vec2 ReferenceResolution{1080, 1920};

  // The host's id of each mini-game ("app_id" of "getAppID").
  enum class ApplicationID : int32_t {
    None = 0,
    LoomLet = 4,
    WhiteBoard = 6,
    MemoryGame = 7,
    Roulette = 9,
    Speed = 11,
    Zorbek = 14,
    BuzzerQuiz = 16,
    DrawingQuiz = 17,
    Martial = 22,
    Quorvel = 23,
    WorkTimer = 26,
    MartialRoomMatchingDev = 28,
    // Ours: the tank prototype has no id of the host's and starts only in development runs.
    TankCoopDev = 90,
  };

  // How the host started the session.
  enum class MatchingMode : int32_t { None = 0, Friend = 1, Versus = 2 };

  // A versus match's outcome; the wire texts are the enumerators' string values.
  enum class MatchingGameResult : int32_t { None = 0, Win = 1, Lose = 2, Draw = 3 };

  // A card's suit (there is no suit 0).
  enum class PlayingCardType : int32_t { Spade = 1, Heart = 2, Clover = 3, Dia = 4, Joker = 5 };

  // The kind of a typed character.
  enum class CharacterType : int32_t { None = 0, Hiragana = 1, Alphabet = 2, Numbers = 3 };
};

// Enumerator names, as logs print them; a value without a name prints as its number.
std::string_view ToString(Constants::ApplicationID id);
std::string_view ToString(Constants::MatchingMode mode);
std::string_view ToString(Constants::MatchingGameResult result);
std::string_view ToString(Constants::PlayingCardType type);
std::string_view ToString(Constants::CharacterType type);

template <>
struct StringValues<Constants::MatchingGameResult> {
  static std::span<const std::pair<Constants::MatchingGameResult, StringValueAttribute>> Get() {
    using R = Constants::MatchingGameResult;
    static constexpr std::array<std::pair<R, StringValueAttribute>, 3> values{{
        {R::Win, {"win"}},
        {R::Lose, {"lose"}},
        {R::Draw, {"draw"}},
    }};
    return values;
  }
};

}  // namespace common
