/*
 * Picks one of a text's two strings by language, the display language unless the caller names one;
 * every language other than Japanese reads the English string.
 */
#include "ui/text/TranslationText.h"

#include "ui/text/DeviceLanguage.h"
#include "ui/text/TranslationManager.h"

namespace common {

const std::string& TranslationText::GetText() const {
  TranslationManager* manager = TranslationManager::Instance();
  return GetText(manager ? manager->Language() : DeviceLanguage::Current());
}

const std::string& TranslationText::GetText(SystemLanguage language) const {
  return language == SystemLanguage::Japanese ? ja : en;
}

}  // namespace common
