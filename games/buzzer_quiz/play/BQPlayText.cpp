/*
 * Forwards lookups to the translation manager singleton, which is asked for anew on each call, so
 * no text is cached here; the fallback of Format returns the bare key and drops args.
 */
#include "games/buzzer_quiz/play/BQPlayText.h"

#include "ui/text/TranslationManager.h"

namespace buzzer_quiz {

std::string BQPlayText::Get(std::string_view key) {
  if (auto* translation = common::TranslationManager::Instance())
    return translation->GetTranslation(key);
  return std::string(key);
}

std::string BQPlayText::Format(std::string_view key, const std::vector<std::string>& args) {
  if (auto* translation = common::TranslationManager::Instance())
    return translation->GetTranslation(key, args);
  return std::string(key);
}

}  // namespace buzzer_quiz
