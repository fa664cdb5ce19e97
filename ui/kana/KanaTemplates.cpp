/*
 * Builds the on-screen kana keyboard, its keys and the row of output slots in code, and registers
 * them by name. The keyboard is built with empty columns and named key templates only; the keys
 * are made from those templates, and a key's label stays empty until ButtonInput::Init fills it.
 * Panel, columns and slots are all placed from the key and box sizes, so a change of those carries
 * through the layout.
 */
#include "ui/kana/KanaTemplates.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frame/scenes/Template.h"
#include "ui/icons/IconShapes.h"
#include "ui/kana/ButtonInput.h"
#include "ui/kana/OutputTextField.h"
#include "ui/kana/OutputTextItem.h"
#include "ui/kana/SoftwareKeyboard.h"
#include "ui/widgets/WidgetBuild.h"

namespace {

using common::build::AddImage;
using common::build::AddText;
using common::build::Node;
using engine::Color;

const Color kPanel{0.16f, 0.18f, 0.24f, 1};
const Color kKey{0.97f, 0.97f, 0.99f, 1};
const Color kMarkKey{0.62f, 0.80f, 0.98f, 1};
const Color kKeyText{0.12f, 0.13f, 0.18f, 1};
const Color kSlot{1, 1, 1, 1};
const Color kSlotLine{0.30f, 0.55f, 0.95f, 1};

constexpr int kGroup1Columns = 9;
constexpr int kGroup2Columns = 3;
constexpr int kRows = 6;

TemplatePtr Named(std::string_view name) {
  return std::make_shared<Template>(std::string(name), std::string(name));
}

// Keys stack from the top and keep their own size, so a column with fewer keys leaves its free
// space at the bottom.
engine::GameObject* Column(const std::string& name, engine::GameObject* parent, float x,
                           float height) {
  engine::GameObject* column = Node(name, parent, {x, 0}, {KanaTemplates::KeySize, height});
  auto* layout = column->AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->spacing = KanaTemplates::KeySpacing;
  layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  return column;
}

}  // namespace

void KanaTemplates::Register() {
  TemplateRegistry::Register(std::string(ButtonInputTemplate),
                             [](engine::GameObject* p) { return BuildKey(p, false); });
  // The four mark keys share one builder and one look; separate names let the keyboard hold a
  // template for each of them.
  for (auto name : {VoicingMarkTemplate, DevoicingMarkTemplate, SmallTemplate, HyphenTemplate})
    TemplateRegistry::Register(std::string(name),
                               [](engine::GameObject* p) { return BuildKey(p, true); });
  TemplateRegistry::Register(std::string(KeyboardTemplate),
                             [](engine::GameObject* p) { return BuildKeyboard(p); });
  // The lambda leaves the slot count to the default argument, which a plain function pointer could
  // not supply.
  TemplateRegistry::Register(std::string(OutputTextFieldTemplate),
                             [](engine::GameObject* p) { return BuildOutputTextField(p); });
}

engine::GameObject* KanaTemplates::BuildKey(engine::GameObject* parent, bool markKey) {
  engine::GameObject* key = Node("ButtonInput", parent, {0, 0}, {KeySize, KeySize});
  engine::ui::Image* face =
      AddImage(key, markKey ? kMarkKey : kKey, common::IconShapes::RoundedSquare(48, 12, kKey));
  // Presses reach the button through this image, so it has to take part in hit tests.
  face->raycastTarget = true;
  auto* button = key->AddComponent<engine::ui::Button>();
  button->targetGraphic = face;
  engine::GameObject* label = Node("Text", key, {0, 0}, {KeySize, KeySize});
  auto* input = key->AddComponent<ButtonInput>();
  input->_btn = button;
  input->_btnText = AddText(label, "", KeySize * 0.55f, kKeyText);
  return key;
}

engine::GameObject* KanaTemplates::BuildKeyboard(engine::GameObject* parent) {
  const float pitch = KeySize + KeySpacing;
  // Six keys with a gap above, below and between them: 6 * (key + gap) + gap gives six keys and
  // seven gaps.
  const float height = kRows * pitch + KeySpacing;
  engine::GameObject* root = Node(std::string(KeyboardTemplate), parent, {0, 0}, {1080, height});
  AddImage(root, kPanel);
  auto* keyboard = root->AddComponent<SoftwareKeyboard>();
  keyboard->_buttonInputPrefab = Named(ButtonInputTemplate);
  keyboard->_buttonInputVoicingMarkPrefab = Named(VoicingMarkTemplate);
  keyboard->_buttonInputDevoicingMarkPrefab = Named(DevoicingMarkTemplate);
  keyboard->_buttonInputSmallPrefab = Named(SmallTemplate);
  keyboard->_buttonInputHyphenPrefab = Named(HyphenTemplate);
  // Twelve columns side by side; a layout without group 2 leaves the right three empty.
  const int columns = kGroup1Columns + kGroup2Columns;
  // Centres the twelve columns on the panel: the first lies at -5.5 pitches and the last at -5.5 +
  // 11 = 5.5. Group 2 starts at index 9, so at 3.5 pitches.
  const float left = -(columns - 1) * pitch / 2;
  // Without the outer gaps this is six keys and five gaps, exactly what a full column needs.
  const float columnHeight = height - 2 * KeySpacing;
  // Columns are added from left to right, so an index in the list is also the place on screen.
  for (int i = 0; i < kGroup1Columns; ++i)
    keyboard->_btnGroup_1_column.emplace_back(
        Column("Group1_Column" + std::to_string(i), root, left + i * pitch, columnHeight));
  for (int i = 0; i < kGroup2Columns; ++i)
    keyboard->_btnGroup_2_column.emplace_back(Column("Group2_Column" + std::to_string(i), root,
                                                     left + (kGroup1Columns + i) * pitch,
                                                     columnHeight));
  return root;
}

engine::GameObject* KanaTemplates::BuildOutputTextField(engine::GameObject* parent, int slots) {
  engine::GameObject* root = BuildOutputTextSlots(parent, slots);
  // Added once the slots exist. The slots have a builder of their own, so that the same row can be
  // had without this component.
  root->AddComponent<OutputTextField>();
  return root;
}

engine::GameObject* KanaTemplates::BuildOutputTextSlots(engine::GameObject* parent, int slots) {
  const float box = 120, gap = 16;
  // Four slots give 4 * 120 + 3 * 16 = 528; the root adds a margin of 16 on every side and becomes
  // 560 by 152.
  const float width = slots * box + (slots - 1) * gap;
  engine::GameObject* root =
      Node(std::string(OutputTextFieldTemplate), parent, {0, 0}, {width + 2 * gap, box + 2 * gap});
  for (int i = 0; i < slots; ++i) {
    // Centres of the slots, 136 apart and symmetric about the middle: for four slots -204, -68, 68
    // and 204.
    float x = -width / 2 + box / 2 + i * (box + gap);
    engine::GameObject* slot = Node("OutputTextItem" + std::to_string(i), root, {x, 0}, {box, box});
    AddImage(slot, kSlot, common::IconShapes::RoundedSquare(48, 10, kSlot));
    // Lies 10 above the slot's lower edge and is 24 narrower than the slot, which leaves 12 free
    // at each end.
    engine::GameObject* line = Node("Underline", slot, {0, -box / 2 + 10}, {box - 24, 6});
    AddImage(line, kSlotLine);
    engine::GameObject* label = Node("Text", slot, {0, 0}, {box, box});
    auto* item = slot->AddComponent<OutputTextItem>();
    item->_text = AddText(label, "", box * 0.6f, kKeyText);
  }
  return root;
}
