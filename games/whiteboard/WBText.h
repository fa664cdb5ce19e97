#pragma once
#include <string>

#include "ui/text/TranslationManager.h"

namespace whiteboard {

// The translated text of a key; the English when no table holds it (views built in tests
// without the translation manager).
inline std::string WBText(const char* key, const char* english) {
  auto* translations = common::TranslationManager::Instance();
  std::string text = translations ? translations->GetTranslation(key) : std::string();
  return text.empty() || text == key ? english : text;
}

}  // namespace whiteboard
