#pragma once
#include <string>

#include "frame/data/JsonRecord.h"
#include "frame/data/SystemLanguage.h"

namespace common {

// A text in both languages, as games' master data carries it.
struct TranslationText {
  std::string ja;
  std::string en;

  // In the display language (the device's when no translation manager is loaded).
  const std::string& GetText() const;
  const std::string& GetText(SystemLanguage language) const;
};
KESTRONA_JSON_RECORD(TranslationText, ja, en)

}  // namespace common
