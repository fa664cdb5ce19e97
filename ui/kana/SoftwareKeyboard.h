#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/scenes/Template.h"
#include "ui/kana/KeyData.h"

// The on-screen kana (or capital-letter) keyboard: one key per entry of a fixed key table, laid
// out in columns under the column objects of its template.
class SoftwareKeyboard : public engine::Behaviour {
 public:
  enum class LanguageType { jp_typeA = 0, jp_typeB = 1, en = 2 };
  using KeyColumns = std::vector<std::vector<KeyData>>;

  // Key templates, chosen by the key's default form.
  TemplatePtr _buttonInputDevoicingMarkPrefab;  // "゜"
  TemplatePtr _buttonInputVoicingMarkPrefab;    // "゛"
  TemplatePtr _buttonInputSmallPrefab;          // "小"
  TemplatePtr _buttonInputHyphenPrefab;         // "ー"
  TemplatePtr _buttonInputPrefab;               // every other key
  std::vector<engine::Ref<engine::GameObject>> _btnGroup_1_column;
  std::vector<engine::Ref<engine::GameObject>> _btnGroup_2_column;

  const KeyColumns buttonGroup_1_tbl_jp_typeA;
  const KeyColumns buttonGroup_2_tbl_jp_typeA;
  const KeyColumns buttonGroup_1_tbl_jp_typeB;
  const KeyColumns buttonGroup_1_tbl_en;

  std::function<void(const KeyData&)> _inputListener;

  SoftwareKeyboard();
  // Adds the keys of that layout; the owner calls it once per panel.
  void Init(LanguageType languageType);
  const KeyData& TmpKeyData() const { return _tmpKeyData; }

  static KeyColumns Group1Table(LanguageType languageType);
  static KeyColumns Group2TableJpTypeA();

 private:
  void BuildGroup(const KeyColumns& table,
                  const std::vector<engine::Ref<engine::GameObject>>& columns, bool groupTwo);
  const TemplatePtr& TemplateFor(const KeyData& key) const;
  void OnPress(const KeyData& key, bool groupTwo);

  KeyData _tmpKeyData;
};
