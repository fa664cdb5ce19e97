/*
 * Decides the display language and looks up texts in it. The language is worked out anew on each
 * call from the force flag, the device language and the tables' list. The setters therefore
 * compare it before and after their change and raise the event only on a real difference. The
 * frame's helpers reach the manager through two functions that Awake sets and OnDestroy clears.
 */
#include "ui/text/TranslationManager.h"

#include <algorithm>

#include "frame/util/Util.h"
#include "ui/text/CompositeFormat.h"
#include "ui/text/DeviceLanguage.h"

namespace common {

void TranslationManager::Awake() {
  if (!CheckInstance()) return;
  if (_translationMaster) _translationMaster->Initialize(true);
  // The frame's helpers (ranking texts, language keys) translate through this player's manager.
  Util::SetTranslator([](const std::string& key, bool english) {
    // Looked up on each call instead of captured, so the function keeps no pointer to a destroyed
    // manager.
    TranslationManager* m = Instance();
    if (!m) return key;
    return english ? m->GetTranslationWithLanguage(key, SystemLanguage::English)
                   : m->GetTranslation(key);
  });
  Util::SetCurrentLanguage([] {
    TranslationManager* m = Instance();
    return m ? m->Language() : DeviceLanguage::Current();
  });
}

void TranslationManager::OnDestroy() {
  // A duplicate that goes away must not clear the functions the live instance relies on.
  if (Instance() != this) return;
  Util::SetTranslator({});
  Util::SetCurrentLanguage({});
}

void TranslationManager::Init(bool useForceLanguage, SystemLanguage forceLanguage) {
  SystemLanguage before = Language();
  _useForceLanguage = useForceLanguage;
  _forceLanaguage = forceLanguage;
  NotifyIfChanged(before);
}

void TranslationManager::SetUseForceLanguage(bool use) {
  SystemLanguage before = Language();
  _useForceLanguage = use;
  NotifyIfChanged(before);
}

void TranslationManager::SetForceLanaguage(SystemLanguage language) {
  SystemLanguage before = Language();
  _forceLanaguage = language;
  NotifyIfChanged(before);
}

void TranslationManager::NotifyIfChanged(SystemLanguage before) {
  // On a Japanese device, switching to a forced Japanese leaves the language as it was and raises
  // nothing.
  if (Language() != before) _onLanguageChanged.Invoke();
}

SystemLanguage TranslationManager::Language() const {
  SystemLanguage wanted = _useForceLanguage ? _forceLanaguage : DeviceLanguage::Current();
  if (!_translationMaster) return wanted;
  const auto& listed = _translationMaster->TranslationLanguages();
  // With Japanese and English listed and English as the default, any other wanted language gives
  // English. With an empty list the default is used.
  if (std::find(listed.begin(), listed.end(), wanted) != listed.end()) return wanted;
  return _translationMaster->DefaultLanguage();
}

std::string TranslationManager::GetTranslation(std::string_view key) const {
  return GetTranslationWithLanguage(key, Language());
}

std::string TranslationManager::GetTranslation(std::string_view key,
                                               const std::vector<std::string>& args) const {
  return CompositeFormat::Format(GetTranslation(key), args);
}

std::string TranslationManager::GetTranslationWithLanguage(std::string_view key,
                                                           SystemLanguage language) const {
  if (!_translationMaster) return std::string(MASTER_IS_NULL);
  return _translationMaster->GetTranslation(key, language, false);
}

}  // namespace common
