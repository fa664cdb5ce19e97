/*
 * Builds a keyboard from fixed tables and passes its presses on. The constructor fills the tables
 * for every layout, and Init then picks those of one layout and makes a key object for each entry
 * under the column object with the same position as the entry's column. Each key gets a handler
 * that leads back to OnPress, which remembers the key and calls the input listener. The templates
 * and column objects have to be set before Init, while the listener is looked up at each press and
 * can be set later.
 */
#include "ui/kana/SoftwareKeyboard.h"

#include <string>

#include "engine/Log.h"
#include "ui/kana/ButtonInput.h"

namespace {

// These helpers fill KeyData by position: default, voiced, semi-voiced, small, disabled.
// Reordering the fields of KeyData would silently put forms in the wrong place, since four of them
// are strings.
KeyData K(std::string def) { return KeyData{std::move(def), "", "", "", false}; }
KeyData Voiced(std::string def, std::string voiced) {
  return KeyData{std::move(def), std::move(voiced), "", "", false};
}
KeyData Semi(std::string def, std::string voiced, std::string semi) {
  return KeyData{std::move(def), std::move(voiced), std::move(semi), "", false};
}
KeyData Small(std::string def, std::string small) {
  return KeyData{std::move(def), "", "", std::move(small), false};
}
KeyData Blank() { return KeyData{"", "", "", "", true}; }

std::vector<KeyData> ColumnA() {
  return {Small("あ", "ぁ"), Small("い", "ぃ"), Small("う", "ぅ"), Small("え", "ぇ"),
          Small("お", "ぉ")};
}
std::vector<KeyData> ColumnKa() {
  return {Voiced("か", "が"), Voiced("き", "ぎ"), Voiced("く", "ぐ"), Voiced("け", "げ"),
          Voiced("こ", "ご")};
}
std::vector<KeyData> ColumnSa() {
  return {Voiced("さ", "ざ"), Voiced("し", "じ"), Voiced("す", "ず"), Voiced("せ", "ぜ"),
          Voiced("そ", "ぞ")};
}
std::vector<KeyData> ColumnTa() {
  // つ is the one key with both a voiced and a small form, so no helper fits it and it is written
  // out.
  return {Voiced("た", "だ"), Voiced("ち", "ぢ"), KeyData{"つ", "づ", "", "っ", false},
          Voiced("て", "で"), Voiced("と", "ど")};
}
std::vector<KeyData> ColumnNa() { return {K("な"), K("に"), K("ぬ"), K("ね"), K("の")}; }
std::vector<KeyData> ColumnHa() {
  return {Semi("は", "ば", "ぱ"), Semi("ひ", "び", "ぴ"), Semi("ふ", "ぶ", "ぷ"),
          Semi("へ", "べ", "ぺ"), Semi("ほ", "ぼ", "ぽ")};
}
std::vector<KeyData> ColumnMa() { return {K("ま"), K("み"), K("む"), K("め"), K("も")}; }
std::vector<KeyData> ColumnYa() {
  // The blanks hold the second and fourth places, so that ゆ and よ stay third and fifth like う and
  // お in the first column.
  return {Small("や", "ゃ"), Blank(), Small("ゆ", "ゅ"), Blank(), Small("よ", "ょ")};
}
std::vector<KeyData> ColumnRa() { return {K("ら"), K("り"), K("る"), K("れ"), K("ろ")}; }

// Takes the column by value, so the extra key goes into this layout's own copy.
std::vector<KeyData> With(std::vector<KeyData> column, KeyData last) {
  column.push_back(std::move(last));
  return column;
}

}  // namespace

SoftwareKeyboard::KeyColumns SoftwareKeyboard::Group1Table(LanguageType languageType) {
  switch (languageType) {
    case LanguageType::jp_typeA:
      return {ColumnA(),  ColumnKa(), ColumnSa(), ColumnTa(), ColumnNa(),
              ColumnHa(), ColumnMa(), ColumnYa(), ColumnRa()};
    case LanguageType::jp_typeB:
      // The columns run in the opposite order to type A, and seven of them carry a sixth key. The
      // marks and the remaining kana sit there, so this layout needs no second group.
      return {With(ColumnRa(), K("ん")),
              With(ColumnYa(), K("を")),
              With(ColumnMa(), K("わ")),
              With(ColumnHa(), K("ー")),
              With(ColumnNa(), K("゛")),
              With(ColumnTa(), K("゜")),
              With(ColumnSa(), K("小")),
              ColumnKa(),
              ColumnA()};
    case LanguageType::en: {
      // Capitals A to Z in three rows across nine columns; the rest are blanks.
      KeyColumns columns(9);
      for (int i = 0; i < 26; ++i) columns[i % 9].push_back(K(std::string(1, char('A' + i))));
      // Every column is filled up to five entries: column 0 has three letters and gets two blanks,
      // column 8 has two and gets three.
      for (auto& column : columns)
        while (column.size() < 5) column.push_back(Blank());
      return columns;
    }
  }
  // Reached only with a value outside the enum; the empty table then yields no keys.
  return {};
}

SoftwareKeyboard::KeyColumns SoftwareKeyboard::Group2TableJpTypeA() {
  return {{K("わ"), K("を"), K("ん")}, {K("゜"), K("゛"), K("小")}, {K("ー")}};
}

SoftwareKeyboard::SoftwareKeyboard()
    : buttonGroup_1_tbl_jp_typeA(Group1Table(LanguageType::jp_typeA)),
      buttonGroup_2_tbl_jp_typeA(Group2TableJpTypeA()),
      buttonGroup_1_tbl_jp_typeB(Group1Table(LanguageType::jp_typeB)),
      buttonGroup_1_tbl_en(Group1Table(LanguageType::en)) {}

// Goes by the default form alone, so a blank, whose default is empty, gets the general template.
// The result refers to a member and may be a null template, which BuildGroup checks.
const TemplatePtr& SoftwareKeyboard::TemplateFor(const KeyData& key) const {
  if (key._default == "゜") return _buttonInputDevoicingMarkPrefab;
  if (key._default == "゛") return _buttonInputVoicingMarkPrefab;
  if (key._default == "小") return _buttonInputSmallPrefab;
  if (key._default == "ー") return _buttonInputHyphenPrefab;
  return _buttonInputPrefab;
}

void SoftwareKeyboard::OnPress(const KeyData& key, bool groupTwo) {
  // Stored before the listener runs, so that a listener reading TmpKeyData sees this press and not
  // the one before.
  _tmpKeyData = key;
  if (groupTwo) engine::Log::Info("きてる？");
  if (_inputListener)
    _inputListener(key);
  else
    engine::Log::Info("null");
}

void SoftwareKeyboard::BuildGroup(const KeyColumns& table,
                                  const std::vector<engine::Ref<engine::GameObject>>& columns,
                                  bool groupTwo) {
  for (size_t i = 0; i < table.size(); ++i) {
    engine::GameObject* column = i < columns.size() ? columns[i].Get() : nullptr;
    if (!column) {
      engine::Log::Error("SoftwareKeyboard: no column object for key column " + std::to_string(i));
      // Only this column is left out; the later ones are still built.
      continue;
    }
    for (const KeyData& key : table[i]) {
      const TemplatePtr& prefab = TemplateFor(key);
      engine::GameObject* made = prefab ? prefab->Instantiate(column) : nullptr;
      auto* input = made ? made->GetComponent<ButtonInput>() : nullptr;
      if (!input) continue;
      // Handlers hold a checked handle: a press after the keyboard is gone does nothing.
      engine::Ref<SoftwareKeyboard> self(this);
      input->Init(
          [self, groupTwo](const KeyData& pressed) {
            if (SoftwareKeyboard* keyboard = self.Get()) keyboard->OnPress(pressed, groupTwo);
          },
          key);
    }
  }
}

// Keys are added without removing earlier ones, so a second call would put another set under the
// same columns.
void SoftwareKeyboard::Init(LanguageType languageType) {
  switch (languageType) {
    case LanguageType::jp_typeA:
      BuildGroup(buttonGroup_1_tbl_jp_typeA, _btnGroup_1_column, false);
      BuildGroup(buttonGroup_2_tbl_jp_typeA, _btnGroup_2_column, true);
      break;
    case LanguageType::jp_typeB:
      BuildGroup(buttonGroup_1_tbl_jp_typeB, _btnGroup_1_column, false);
      break;
    case LanguageType::en:
      BuildGroup(buttonGroup_1_tbl_en, _btnGroup_1_column, false);
      break;
  }
}
