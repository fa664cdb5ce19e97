#pragma once
#include <optional>
#include <string>

#include "games/buzzer_quiz/data/BQGamePlayerData.h"
#include "games/buzzer_quiz/data/Constants.h"

namespace buzzer_quiz {

// One toast about the race after a question: its kind and, except for the last-question
// notice, a ranked copy of the player it is about.
struct BQToastData {
  Constants::ToastIDType _id = Constants::ToastIDType::LastQuestion;
  std::optional<BQGamePlayerDataWithRank> _playerDataWithRank;

  static constexpr const char* TextKeyPrefix = "buzzerquiz_toastText";

  // The player's name (emoji replaced); empty without a player.
  std::string UserName() const;
  // The kind's translation; for the lead toasts the player's points replace {0}.
  std::string ToastText() const;
  // The translation key of a kind: the prefix and the kind's number.
  static std::string TextKey(Constants::ToastIDType id);
};

}  // namespace buzzer_quiz
