/*
 * Looks up a key's text, fills in the arguments and writes the result to the label. Awake and
 * SetTranslation both do this and then subscribe to language changes unless already connected, so
 * a component that woke before the manager existed can still connect on a later SetTranslation.
 * ApplyKey bypasses the manager and loads the tables itself.
 */
#include "ui/text/Translation.h"

#include "engine/GameObject.h"
#include "ui/text/CompositeFormat.h"
#include "ui/text/TranslationManager.h"
#include "ui/text/TranslationMaster.h"

namespace common {

void Translation::Awake() {
  ApplyTranslation();
  ListenForLanguage();
}

void Translation::OnDestroy() { _languageConnection.Disconnect(); }

void Translation::ListenForLanguage() {
  if (_languageConnection.Connected()) return;
  TranslationManager* manager = TranslationManager::Instance();
  if (!manager) return;
  engine::Ref<Translation> self(this);
  _languageConnection = manager->OnLanguageChanged().Connect([self] {
    if (self) self->ApplyTranslation();
  });
}

void Translation::SetTranslation(std::string key, std::vector<std::string> args) {
  _key = std::move(key);
  _args = std::move(args);
  ApplyTranslation();
  ListenForLanguage();
}

void Translation::ApplyTranslation() {
  TranslationManager* manager = TranslationManager::Instance();
  // An empty key leaves the label's present text alone.
  if (!manager || _key.empty()) return;
  std::string text = manager->GetTranslation(_key);
  // Without arguments the text is not formatted, so doubled braces in it stay doubled.
  if (!_args.empty()) text = CompositeFormat::Format(text, _args);
  SetText(text);
}

void Translation::ApplyKey() {
  auto master = TranslationMaster::Load();
  if (!master) return;
  std::string text = master->GetTranslation(_key, true);
  if (!_args.empty()) text = CompositeFormat::Format(text, _args);
  SetText(text);
}

void Translation::SetText(const std::string& text) {
  if (!_text) _text = GetComponent<engine::ui::Text>();
  if (_text) _text->SetText(text);
}

}  // namespace common
