#pragma once
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"

namespace common {

// One entry of a translation file.
struct TranslationData {
  std::string key;
  std::string ja;
  std::string en;
};
KESTRONA_JSON_RECORD(TranslationData, key, ja, en)

// A translation file's root, and the joined entries of all files.
struct TranslationMasterData {
  std::vector<TranslationData> data;
};
KESTRONA_JSON_RECORD(TranslationMasterData, data)

}  // namespace common
