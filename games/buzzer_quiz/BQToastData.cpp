/*
 * Turns a toast's kind and its player copy into display text, with the bare translation key as the
 * fallback when there is no translation manager.
 */
#include "games/buzzer_quiz/BQToastData.h"

#include "server/UserDataManager.h"
#include "ui/text/TranslationManager.h"

namespace buzzer_quiz {

std::string BQToastData::TextKey(Constants::ToastIDType id) {
  return TextKeyPrefix + std::to_string(static_cast<int>(id));
}

std::string BQToastData::UserName() const {
  auto* users = common::UserDataManager::Instance();
  if (!users || !_playerDataWithRank) return "";
  return users->GetPlayerName(_playerDataWithRank->user_id);
}

std::string BQToastData::ToastText() const {
  auto* translations = common::TranslationManager::Instance();
  using T = Constants::ToastIDType;
  switch (_id) {
    case T::LastQuestion:
    case T::ClearAt1Question:
    case T::ClearAt2Question:
      return translations ? translations->GetTranslation(TextKey(_id)) : TextKey(_id);
    case T::FirstPlaceChanged:
    case T::FirstPlace: {
      // A lead toast without a player shows 0 points instead of reading an empty optional.
      std::string point = std::to_string(_playerDataWithRank ? _playerDataWithRank->point : 0);
      return translations ? translations->GetTranslation(TextKey(_id), {point}) : TextKey(_id);
    }
  }
  // Reached by a value that no case lists.
  return "";
}

}  // namespace buzzer_quiz
