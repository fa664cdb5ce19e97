#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "frame/data/SystemLanguage.h"
#include "ui/text/TranslationMaster.h"

namespace common {

// The resident look-up of translated texts in the display language.
class TranslationManager : public SingletonMonoBehaviour<TranslationManager> {
 public:
  static constexpr std::string_view MASTER_IS_NULL = "translationMaster is null";

  // Set by the scene builder before the object wakes.
  std::shared_ptr<TranslationMaster> _translationMaster;

  // The forced language of the start-up record.
  void Init(bool useForceLanguage, SystemLanguage forceLanguage);

  bool IsDebug() const { return _isDebug; }
  SystemLanguage DebugLanguage() const { return _debugLanguage; }
  bool UseForceLanguage() const { return _useForceLanguage; }
  void SetUseForceLanguage(bool use);
  SystemLanguage ForceLanaguage() const { return _forceLanaguage; }
  void SetForceLanaguage(SystemLanguage language);
  // The forced or the system language when the tables list it, else their default.
  SystemLanguage Language() const;

  std::string GetTranslation(std::string_view key) const;
  // The text used as a composite format ("{0}", "{1}", ...) with the arguments.
  std::string GetTranslation(std::string_view key, const std::vector<std::string>& args) const;
  std::string GetTranslationWithLanguage(std::string_view key, SystemLanguage language) const;

  // Raised when the display language changes, so that labels already on screen can follow.
  engine::Event<>& OnLanguageChanged() { return _onLanguageChanged; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void NotifyIfChanged(SystemLanguage before);

  bool _isDebug = false;
  SystemLanguage _debugLanguage = SystemLanguage::Japanese;
  bool _useForceLanguage = false;
  SystemLanguage _forceLanaguage = SystemLanguage::English;
  engine::Event<> _onLanguageChanged;
};

}  // namespace common
