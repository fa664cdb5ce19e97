/*
 * Builds the roulette's screens, dialogs and list rows in code: each builder creates an object
 * tree under the parent it is given, fills the part references of the behaviour it adds, if there
 * is one, and returns the root. Register ties each builder to a template name. The helpers at the
 * top carry the shared look: translated labels, show and hide animation, buttons and the dimmed
 * dialog window. Rows and ratio cells are built blank; their values arrive later through Init.
 */
#include "games/roulette/views/RLTViewTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "games/roulette/views/RLTItemListCell.h"
#include "games/roulette/views/RLTItemListScrollController.h"
#include "games/roulette/views/RLTSelectRatioDialog.h"
#include "games/roulette/views/UIRLTMain.h"
#include "games/roulette/views/UIRLTRatioCell.h"
#include "games/roulette/views/UIRLTResultDialog.h"
#include "games/roulette/views/UIRLTRuleSetting.h"
#include "ui/anim/UIAnimation.h"
#include "ui/anim/UIAnimationControllers.h"
#include "ui/text/Translation.h"
#include "ui/widgets/ShapeUi.h"
#include "ui/widgets/WidgetBuild.h"

namespace roulette {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace build = common::build;
namespace shapes = common::shapes;

const Color kPaper = Color::FromRGBA8(0xFF, 0xF8, 0xEC);
const Color kInk = Color::FromRGBA8(0x3A, 0x2A, 0x20);
const Color kMuted = Color::FromRGBA8(0x8C, 0x7B, 0x6B);
const Color kAccent = Color::FromRGBA8(0xE5, 0x4B, 0x4B);
const Color kAccentDark = Color::FromRGBA8(0x8A, 0x1C, 0x2B);
const Color kGold = Color::FromRGBA8(0xF2, 0xC1, 0x4E);
const Color kField = Color::FromRGBA8(0xFF, 0xFF, 0xFF);
const Color kLine = Color::FromRGBA8(0xE3, 0xD5, 0xC3);
const Color kDim = Color(0, 0, 0, 0.6f);

// The label's text comes from the Translation component, which is why callers create it empty.
engine::ui::Text* Tr(engine::ui::Text* label, const std::string& key) {
  label->gameObject()->AddComponent<common::Translation>()->SetTranslation(key);
  return label;
}

engine::ui::Text* TrText(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                         const std::string& key, float fontSize, Color color) {
  engine::ui::Text* label =
      build::AddText(build::Node(name, parent, position, size), "", fontSize, color);
  return Tr(label, key);
}

// Gives the object the ShowHide controllers and a UIAnimation. The dialogs and the decision button
// keep the returned pointer for their view; the how-to panel and the logo ignore it.
UIAnimation* Animated(GameObject* object) {
  using common::animation::UIAnimationControllers;
  UIAnimationControllers::Attach(object, UIAnimationControllers::ShowHide());
  return object->AddComponent<UIAnimation>();
}

engine::ui::Button* Button(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                           Color color, const std::string& key, float fontSize) {
  GameObject* go = build::Node(name, parent, position, size);
  engine::ui::Button* button = shapes::AddButton(go, "", color, fontSize, 8);
  // An empty key leaves the label blank and without a Translation, so the caller can put a number
  // or symbol there.
  if (auto* label = go->GetComponentInChildren<engine::ui::Text>(true)) {
    if (!key.empty()) Tr(label, key);
  }
  return button;
}

// A dimmed full-screen layer that swallows touches, with a window on it.
GameObject* DialogWindow(GameObject* root, Vec2 size) {
  shapes::Stretch(root);
  // As a raycast target the dim image takes touches that miss the window, so they don't reach the
  // screen behind.
  build::AddImage(build::Stretch("Dim", root), kDim)->raycastTarget = true;
  GameObject* window = build::Node("Window", root, {0, 0}, size);
  build::AddImage(window, kPaper)->raycastTarget = true;
  // Centre at half the height minus half the band: for a 760-high window 380 - 12 = 368, so the
  // band spans 356 to 380, flush with the top edge.
  build::AddImage(build::Node("Band", window, {0, size.y / 2 - 12}, {size.x, 24}), kAccent);
  return window;
}
}  // namespace

// Until this has run, these names lead to no builder.
void RLTViewTemplates::Register() {
  TemplateRegistry::Register(std::string(RuleSettingTemplate), &BuildRuleSetting);
  TemplateRegistry::Register(std::string(CellTemplate), &BuildCell);
  TemplateRegistry::Register(std::string(RatioDialogTemplate), &BuildRatioDialog);
  TemplateRegistry::Register(std::string(ResultDialogTemplate), &BuildResultDialog);
  TemplateRegistry::Register(std::string(MainTemplate), &BuildMain);
  TemplateRegistry::Register(std::string(HowToPlayTemplate), &BuildHowToPlay);
  TemplateRegistry::Register(std::string(LogoTemplate), &BuildLogo);
}

GameObject* RLTViewTemplates::BuildCell(GameObject* parent) {
  GameObject* go = GameObject::Create("RLTItemListCell", parent);
  // Fixed anchors at the top centre keep sizeDelta equal to the real size, 960 by 130, which
  // RLTItemListScrollController::Init reads from a probe cell. The top pivot lets its y values
  // count down from the content's top edge.
  shapes::Place(go, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {CellWidth, CellHeight});
  build::AddImage(go, kField);
  auto* cell = go->AddComponent<RLTItemListCell>();
  // Centre -480 + 12 = -468, so the 24-wide strip covers -480 to -456. Black stands until Init
  // sets the item's colour.
  GameObject* line = build::Node("ColorLine", go, {-CellWidth / 2 + 12, 0}, {24, CellHeight});
  cell->_colorLine = build::AddImage(line, Color::Black());

  // The field spans x -410 to 190, the ratio button 195 to 365 and the remove button 375 to 465,
  // inside the cell's -480 to 480. Widening one means moving the others.
  GameObject* field = build::Node("InputField", go, {-110, 0}, {600, 96});
  build::AddImage(field, Color::FromRGBA8(0xF7, 0xF1, 0xE8))->raycastTarget = true;
  auto* input = field->AddComponent<engine::ui::InputField>();
  GameObject* textObject = build::Stretch("Text", field, 0);
  // On a stretched object sizeDelta is relative to the parent: -36 makes the text 564 wide in the
  // 600-wide field.
  engine::ui::RectTransform::Of(textObject)->SetSizeDelta({-36, 0});
  engine::ui::Text* text = build::AddText(textObject, "", 42, kInk);
  text->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  input->textComponent = text;
  GameObject* hintObject = build::Stretch("Placeholder", field, 0);
  engine::ui::RectTransform::Of(hintObject)->SetSizeDelta({-36, 0});
  engine::ui::Text* hint = build::AddText(hintObject, "", 38, kMuted);
  hint->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  Tr(hint, "roulette_item_placeholder");
  input->placeholder = hint;
  cell->_inputField = input;
  // Over the field: for the owner it focuses the field, for a guest it keeps the field shut.
  GameObject* guard = build::Stretch("GuardButton", field, 0);
  // Transparent but still a raycast target, as the button needs a graphic to receive touches.
  // Being the field's last child, it lies above the text and gets them first.
  build::AddImage(guard, Color::Clear())->raycastTarget = true;
  cell->_guardButton = guard->AddComponent<engine::ui::Button>();
  cell->_guardButton->transition = engine::ui::Selectable::Transition::None;

  engine::ui::Button* ratio = Button(go, "RatioButton", {280, 0}, {170, 96}, kGold, "", 44);
  cell->_ratioButton = ratio;
  // Looked up before the caption is added, while the number's label is the only Text in the
  // button.
  cell->_ratioText = ratio->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  cell->_ratioText->SetColor(kInk);
  TrText(ratio->gameObject(), "RatioCaption", {0, 36}, {170, 30}, "roulette_ratio", 22, kInk);
  engine::ui::RectTransform::Of(cell->_ratioText->gameObject())->SetAnchoredPosition({0, -10});

  engine::ui::Button* remove = Button(go, "RemoveButton", {420, 0}, {90, 90}, kAccent, "", 56);
  remove->gameObject()->GetComponentInChildren<engine::ui::Text>(true)->SetText("×");
  cell->_removeButton = remove;
  return go;
}

GameObject* RLTViewTemplates::BuildRuleSetting(GameObject* parent) {
  GameObject* root = GameObject::Create("RLTRuleSettingUI", parent);
  shapes::Stretch(root);
  auto* view = root->AddComponent<UIRLTRuleSetting>();
  build::AddImage(build::Stretch("Background", root), kPaper);

  GameObject* header = GameObject::Create("Header", root);
  shapes::Place(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 220});
  build::AddImage(header, kAccentDark);
  TrText(header, "Title", {0, 10}, {1000, 90}, "roulette_setting_title", 60, Color::White());

  GameObject* list = GameObject::Create("ItemList", root);
  // Sized against the stretched anchors: on 1080 x 1920 it is 1020 wide and 1180 high, centred 110
  // above the middle. It reaches from 480 to 1660 above the bottom edge, leaving 10 over the
  // 470-high bottom bar and 40 under the 220-high header.
  shapes::Place(list, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 110}, {-60, -740});
  list->AddComponent<engine::ui::CanvasGroup>();
  auto* controller = list->AddComponent<RLTItemListScrollController>();
  GameObject* viewport = build::Stretch("Viewport", list, 0);
  build::AddImage(viewport, kLine)->raycastTarget = true;
  viewport->AddComponent<engine::ui::RectMask2D>();
  GameObject* content = GameObject::Create("Content", viewport);
  // Starts with no height and grows downwards from its top pivot as the controller sizes it for
  // the rows. With a row step of 130 + 14 = 144, eight rows need 1138 and fit the 1180 viewport;
  // nine need 1282 and scroll.
  shapes::Place(content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {CellWidth, 0});
  auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
  scroll->content = engine::ui::RectTransform::Of(content);
  scroll->viewport = engine::ui::RectTransform::Of(viewport);
  scroll->horizontal = false;
  scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
  controller->_canvasGroup = list->GetComponent<engine::ui::CanvasGroup>();
  controller->_viewport = engine::ui::RectTransform::Of(viewport);
  controller->_content = engine::ui::RectTransform::Of(content);
  controller->_scrollRect = scroll;
  controller->_cellTemplate = &BuildCell;
  controller->_alignment = 14;

  GameObject* bottom = GameObject::Create("Bottom", root);
  shapes::Place(bottom, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 470});
  engine::ui::Button* add =
      Button(bottom, "AddButton", {0, 150}, {CellWidth, 110}, kGold, "roulette_add", 44);
  add->gameObject()->GetComponentInChildren<engine::ui::Text>(true)->SetColor(kInk);
  // The button sits in the bottom bar, outside the list's CanvasGroup, so BlockInput does not
  // disable it; the controller shows and hides it by host flag and cell count.
  controller->_addButton = add->gameObject();
  engine::Ref<RLTItemListScrollController> list_(controller);
  add->onClick
      .Connect([list_] {
        if (list_) list_->_onAdd.Invoke();
      })
      .Release();
  engine::ui::Button* decision =
      Button(bottom, "DecisionButton", {0, -60}, {560, 130}, kAccent, "roulette_decision", 56);
  view->_decisionButton = decision;
  view->_decisionAnimation = Animated(decision->gameObject());
  // Starts invisible and lets touches through. The CanvasGroup is used without a null check, so it
  // must be on the button by now.
  decision->GetComponent<engine::ui::CanvasGroup>()->alpha = 0;
  decision->GetComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false;
  engine::ui::Text* notice =
      TrText(bottom, "GuestNotice", {0, -60}, {1000, 80}, "roulette_setting_guest", 42, kMuted);
  view->_guestNotice = notice->gameObject();
  view->_list = controller;
  return root;
}

GameObject* RLTViewTemplates::BuildRatioDialog(GameObject* parent) {
  GameObject* root = GameObject::Create("RLTSelectRatioDialog", parent);
  GameObject* window = DialogWindow(root, {940, 760});
  auto* dialog = root->AddComponent<RLTSelectRatioDialog>();
  dialog->_animation = Animated(root);
  TrText(window, "Title", {0, 270}, {860, 80}, "roulette_ratio_title", 50, kInk);
  GameObject* cells = build::Node("Cells", window, {0, 40}, {860, 320});
  for (int i = 0; i < RatioCellCount; ++i) {
    // Two rows of five, 172 apart. For i = 7 the column is 2, so x = -344 + 344 = 0 and y = -80;
    // the cell is named Ratio8.
    float x = -344.0f + 172.0f * static_cast<float>(i % 5);
    float y = i < 5 ? 80.0f : -80.0f;
    GameObject* cellObject =
        build::Node("Ratio" + std::to_string(i + 1), cells, {x, y}, {140, 140});
    auto* cell = cellObject->AddComponent<UIRLTRatioCell>();
    // Six units larger on each side than the 140 button and added before it, so it is drawn behind
    // and shows as a rim.
    GameObject* selected = build::Node("Selected", cellObject, {}, {152, 152});
    build::AddImage(selected, kAccent);
    selected->SetActive(false);
    engine::ui::Button* button = Button(cellObject, "Button", {}, {140, 140}, kGold, "", 60);
    cell->_button = button;
    cell->_ratioText = button->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
    cell->_ratioText->SetColor(kInk);
    cell->_selectedImage = selected;
  }
  // RLTSelectRatioDialog::Open hands out ratios by child order, so the cells must be created from
  // lowest to highest, and nothing else with a UIRLTRatioCell may go under this node.
  dialog->_cellRoot = cells;
  engine::Ref<RLTSelectRatioDialog> self(dialog);
  Button(window, "CancelButton", {-210, -270}, {360, 120}, kMuted, "roulette_cancel", 46)
      ->onClick
      .Connect([self] {
        if (self) self->OnClickCancel();
      })
      .Release();
  Button(window, "OKButton", {210, -270}, {360, 120}, kAccent, "roulette_ok", 46)
      ->onClick
      .Connect([self] {
        if (self) self->OnClickOK();
      })
      .Release();
  return root;
}

GameObject* RLTViewTemplates::BuildResultDialog(GameObject* parent) {
  GameObject* root = GameObject::Create("RLTResultDialog", parent);
  GameObject* window = DialogWindow(root, {900, 700});
  auto* dialog = root->AddComponent<UIRLTResultDialog>();
  dialog->_animation = Animated(root);
  TrText(window, "Title", {0, 240}, {800, 80}, "roulette_result_title", 50, kMuted);
  GameObject* empty = build::Node("EmptyText", window, {0, 40}, {220, 220});
  dialog->_emptyTextImage = build::AddImage(empty, Color::Black());
  // A child of the empty image, so deactivating that object hides the caption too.
  TrText(empty, "Caption", {0, -150}, {800, 60}, "roulette_result_empty", 40, kMuted);
  engine::ui::Text* text =
      build::AddText(build::Node("Text", window, {0, 40}, {820, 200}), "", 84, kInk);
  // Long results shrink from 84 to fit the 820 by 200 box; 40 is the floor.
  text->SetEnableAutoSizing(true);
  text->SetFontSizeMin(40);
  text->SetFontSizeMax(84);
  dialog->_text = text;
  engine::Ref<UIRLTResultDialog> self(dialog);
  Button(window, "OKButton", {0, -240}, {420, 120}, kAccent, "roulette_ok", 48)
      ->onClick
      .Connect([self] {
        if (self) self->OnClickOK();
      })
      .Release();
  return root;
}

GameObject* RLTViewTemplates::BuildMain(GameObject* parent) {
  GameObject* root = GameObject::Create("RLTMainUI", parent);
  shapes::Stretch(root);
  auto* view = root->AddComponent<UIRLTMain>();
  GameObject* header = GameObject::Create("Header", root);
  shapes::Place(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 220});
  build::AddImage(header, kAccentDark);
  TrText(header, "Title", {0, 10}, {1000, 90}, "roulette_title", 64, Color::White());
  GameObject* bottom = GameObject::Create("Bottom", root);
  shapes::Place(bottom, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300});
  engine::ui::Button* settings =
      Button(bottom, "SettingsButton", {0, 0}, {560, 120}, kGold, "roulette_settings", 46);
  settings->gameObject()->GetComponentInChildren<engine::ui::Text>(true)->SetColor(kInk);
  view->_settingsButton = settings;
  view->_settingsButtonObject = settings->gameObject();
  engine::ui::Text* notice =
      TrText(bottom, "GuestNotice", {0, 0}, {1000, 80}, "roulette_wait_spin", 42, kMuted);
  view->_guestNotice = notice->gameObject();
  return root;
}

GameObject* RLTViewTemplates::BuildHowToPlay(GameObject* parent) {
  // Unlike the full-screen views, a fixed-size panel 260 below the parent's centre, with no
  // behaviour of its own beyond the animation.
  GameObject* root = build::Node("RLTHowToPlay", parent, {0, -260}, {940, 620});
  Animated(root);
  build::AddImage(root, kPaper);
  build::AddImage(build::Node("Band", root, {0, 286}, {940, 48}), kAccent);
  TrText(root, "Title", {0, 200}, {860, 80}, "roulette_howToPlay_title", 50, kAccentDark);
  engine::ui::Text* body =
      TrText(root, "Body", {0, -50}, {840, 380}, "roulette_howToPlay_body", 38, kInk);
  body->SetEnableWordWrapping(true);
  body->SetAlignment(engine::ui::TextAnchor::UpperLeft);
  return root;
}

GameObject* RLTViewTemplates::BuildLogo(GameObject* parent) {
  GameObject* root = build::Node("RLTLogo", parent, {0, 460}, {900, 360});
  Animated(root);
  build::AddImage(build::Node("Disc", root, {0, 40}, {260, 260}), kGold);
  // The title's box spans y -195 to -65 and the disc's -90 to 170, so they overlap by 25; added
  // later, the title is drawn in front.
  TrText(root, "Title", {0, -130}, {900, 130}, "roulette_title", 110, kAccentDark);
  return root;
}

}  // namespace roulette
