/*
 * Loads the translation tables named in a master record and searches them by key. Load and
 * FromText only read the record and the raw text of its tables. Initialize parses those texts and
 * joins their entries into one list, either when forced or at the first look-up. A look-up walks
 * that list from the start.
 */
#include "ui/text/TranslationMaster.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/content/Resources.h"
#include "ui/text/DeviceLanguage.h"

namespace common {

TranslationMaster::TranslationMaster(SystemLanguage defaultLanguage,
                                     std::vector<SystemLanguage> languages,
                                     std::vector<std::shared_ptr<TextAsset>> textAssets)
    : _defaultLanguage(defaultLanguage),
      _translationLanguages(std::move(languages)),
      _textAssets(std::move(textAssets)) {}

std::shared_ptr<TranslationMaster> TranslationMaster::Load(std::string_view path) {
  auto text = Resources::LoadText(path);
  if (!text) {
    engine::Log::Warning("TranslationMaster not found:" + std::string(path));
    return nullptr;
  }
  return FromText(*text);
}

std::shared_ptr<TranslationMaster> TranslationMaster::FromText(std::string_view text) {
  auto root = engine::json::ParseObject(text);
  auto master = std::make_shared<TranslationMaster>();
  JsonRecord::Read(root, "defaultLanguage", master->_defaultLanguage);
  JsonRecord::Read(root, "translationLanguages", master->_translationLanguages);
  std::vector<std::string> paths;
  JsonRecord::Read(root, "textAssets", paths);
  for (const std::string& p : paths) {
    auto table = Resources::LoadText(p);
    // One missing table does not fail the master; keys that only it holds come back as
    // KEY_NOT_FOUND.
    if (!table) {
      engine::Log::Warning("translation table not found:" + p);
      continue;
    }
    master->_textAssets.push_back(std::make_shared<TextAsset>(TextAsset{p, std::move(*table)}));
  }
  return master;
}

void TranslationMaster::Initialize(bool forceInit) {
  // Forcing parses all the texts again and replaces the entries behind a reference that
  // GetTranslationMasterData returned earlier.
  if (_translationMasterData && !forceInit) return;
  // Joined aside and assigned at the end, so an exception while parsing would leave the previous
  // list in place.
  TranslationMasterData joined;
  for (const auto& asset : _textAssets) {
    if (!asset) continue;
    TranslationMasterData file;
    JsonRecord::ReadValue(engine::json::ParseObject(asset->text), file);
    for (auto& entry : file.data) joined.data.push_back(std::move(entry));
  }
  _translationMasterData = std::move(joined);
  engine::Log::Info("<color=lime>TranslationMaster Initialize Complete</color>");
}

std::string TranslationMaster::GetTranslation(std::string_view key, SystemLanguage language,
                                              bool forceInit) {
  Initialize(forceInit);
  if (!_translationMasterData) return std::string(LOCALIZE_NOT_FOUND);
  // The first match wins: for a key in two tables, the one listed earlier in "textAssets" counts.
  // Languages other than Japanese read the English text.
  for (const TranslationData& entry : _translationMasterData->data)
    if (entry.key == key) return language == SystemLanguage::Japanese ? entry.ja : entry.en;
  return std::string(KEY_NOT_FOUND);
}

std::string TranslationMaster::GetTranslation(std::string_view key, bool forceInit) {
  return GetTranslation(key, DeviceLanguage::Current(), forceInit);
}

const TranslationMasterData& TranslationMaster::GetTranslationMasterData(bool forceInit) {
  Initialize(forceInit);
  // Initialize has filled the data by now, even with no tables, when the list is just empty.
  return *_translationMasterData;
}

}  // namespace common
