#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/content/ContentAssets.h"
#include "frame/data/SystemLanguage.h"
#include "ui/text/TranslationData.h"

namespace common {

// The translation tables of the package: the languages they provide and their files in lookup
// order. Its own file ("Master/TranslationMaster") names the files by resource path, as
// {"defaultLanguage": 10, "translationLanguages": [22, 10], "textAssets":
// ["Master/Translation/..."]}.
class TranslationMaster {
 public:
  static constexpr std::string_view ResourcePath = "Master/TranslationMaster";
  static constexpr std::string_view KEY_NOT_FOUND = "key not found";
  static constexpr std::string_view LOCALIZE_NOT_FOUND = "localize not found";

  TranslationMaster() = default;
  TranslationMaster(SystemLanguage defaultLanguage, std::vector<SystemLanguage> languages,
                    std::vector<std::shared_ptr<TextAsset>> textAssets);

  // Reads the master file and each table it names from the package; null when the master file
  // is missing. A table that cannot be found is left out with a warning.
  static std::shared_ptr<TranslationMaster> Load(std::string_view path = ResourcePath);
  // The same from the master file's text.
  static std::shared_ptr<TranslationMaster> FromText(std::string_view text);

  SystemLanguage DefaultLanguage() const { return _defaultLanguage; }
  const std::vector<SystemLanguage>& TranslationLanguages() const { return _translationLanguages; }
  const std::vector<std::shared_ptr<TextAsset>>& TextAssets() const { return _textAssets; }

  // Joins the entries of every table; with forceInit false, only when not joined yet.
  void Initialize(bool forceInit);
  std::string GetTranslation(std::string_view key, SystemLanguage language, bool forceInit = false);
  // For the device's system language.
  std::string GetTranslation(std::string_view key, bool forceInit = false);
  const TranslationMasterData& GetTranslationMasterData(bool forceInit);

 private:
  SystemLanguage _defaultLanguage = SystemLanguage::English;
  std::vector<SystemLanguage> _translationLanguages;
  std::vector<std::shared_ptr<TextAsset>> _textAssets;
  std::optional<TranslationMasterData> _translationMasterData;
};

}  // namespace common
