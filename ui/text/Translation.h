#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace common {

// Fills the label on its own object with a key's text, and again whenever the display language
// changes.
class Translation : public engine::Behaviour {
 public:
  // Set by templates before the object wakes.
  std::string _key;
  std::vector<std::string> _args;

  const std::string& Key() const { return _key; }
  void SetTranslation(std::string key, std::vector<std::string> args = {});
  void ApplyTranslation();
  // Without the manager: the key's text from the package's tables in the system language.
  void ApplyKey();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetText(const std::string& text);
  void ListenForLanguage();

  engine::Ref<engine::ui::Text> _text;
  engine::Connection _languageConnection;
};

}  // namespace common
