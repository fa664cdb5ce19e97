/*
 * Drives the item list and its dialogs headlessly, on the templates' own objects. The fixture
 * builds the rule setting view on a screen canvas; tests then fill the list with Init, press
 * buttons through onClick and step frames to let slides and dialogs finish. List edits and dialog
 * answers come back through signals and callbacks, which tests collect in vectors so that a second
 * report would show up too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/input/TextInput.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/roulette/RouletteScenes.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "games/roulette/views/RLTItemListCell.h"
#include "games/roulette/views/RLTItemListScrollController.h"
#include "games/roulette/views/RLTSelectRatioDialog.h"
#include "games/roulette/views/RLTViewTemplates.h"
#include "games/roulette/views/UIRLTRatioCell.h"
#include "games/roulette/views/UIRLTResultDialog.h"
#include "games/roulette/views/UIRLTRuleSetting.h"
#include "support/LoggedWorld.h"
#include "ui/text/KitManagers.h"
#include "ui/text/TranslationManager.h"

namespace roulette {
namespace {

using Items = std::vector<RLTSettingData::ItemData>;

// Makes consecutive ids with ratios cycling through 2, 3, 1: id 1 gets 1 + 1 % 3 = 2, id 3 gets 1.
// The colour id wraps at 100, so id 100 gets colour 0.
Items Numbered(int count, int from = 1) {
  Items items;
  for (int i = 0; i < count; ++i) {
    int32_t id = from + i;
    items.push_back({id, 1 + id % 3, "", id % 100});
  }
  return items;
}

// Puts a complete rule setting view into a fresh world. Managers and colours are in place before
// the view is built, and one step runs before the test body starts. Only ids 1 to 5 have a colour
// here; others fall back to black.
struct RLTViews : LoggedWorld {
  RLTGameDataManager* data = nullptr;
  engine::GameObject* canvas = nullptr;
  UIRLTRuleSetting* view = nullptr;
  RLTItemListScrollController* list = nullptr;

  RLTViews() {
    RegisterScenes();
    common::AddTextManagers(engine::GameObject::Create("Managers"));
    data = engine::GameObject::Create("RLTGameDataManager")->AddComponent<RLTGameDataManager>();
    data->SetColorMaster(
        R"({"data":[{"id":1,"color":"#E94F4F"},{"id":2,"color":"#4FA3E9"},{"id":3,"color":"#F2B134"},)"
        R"({"id":4,"color":"#5BBE6C"},{"id":5,"color":"#A76BD8"}]})");
    canvas = MakeScreenCanvas();
    view = RLTViewTemplates::BuildRuleSetting(canvas)->GetComponent<UIRLTRuleSetting>();
    list = view->_list.Get();
    Step();
  }
  // Forces the language instead of relying on the machine's own. The language is set before the
  // switch that makes it count.
  void Japanese() {
    if (auto* t = common::TranslationManager::Instance()) {
      t->SetForceLanaguage(SystemLanguage::Japanese);
      t->SetUseForceLanguage(true);
    }
  }
  // Needs an id that has a cell, as the lookup is not checked for null. Lower cells have smaller,
  // negative values.
  float CellY(int32_t id) {
    return engine::ui::RectTransform::Of(list->GetItemListCell(id)->gameObject())
        ->anchoredPosition()
        .y;
  }
  // A machine that cannot render skips the picture without failing the test.
  void Shot(const std::string& name) {
    engine::render::HeadlessRenderer renderer(1080, 1920);
    if (renderer.Ok() && renderer.Render(world)) renderer.SaveScreenshot(OutputPath(name));
  }
};

// Two conditions must both hold: the list belongs to the owner, and it has fewer than the maximum
// of 100 items. Removing one of 100 brings the button back; for a guest neither an empty list nor
// an add does.
TEST_F(RLTViews, TheAddButtonShowsOnlyToTheOwnerWhileItemsMayBeAdded) {
  list->Init(true, RLTGameDataManager::ItemMax, {});
  EXPECT_TRUE(list->IsAddButtonShown());
  list->InitContent(Numbered(100));
  EXPECT_FALSE(list->IsAddButtonShown());
  list->RemoveItem(50);
  EXPECT_TRUE(list->IsAddButtonShown());
  list->Init(false, RLTGameDataManager::ItemMax, {});
  EXPECT_FALSE(list->IsAddButtonShown());
  list->AddItem({1, 1, "", 1}, true);
  EXPECT_FALSE(list->IsAddButtonShown());
}

TEST_F(RLTViews, CellsStackDownAndSlideUpIntoAGap) {
  list->Init(true, 100, Numbered(3));
  // The distance between two neighbouring cells is the cell height plus the list's gap, so the
  // n-th cell rests at -(n - 1) * step.
  const float step = RLTViewTemplates::CellHeight + static_cast<float>(list->_alignment);
  EXPECT_FLOAT_EQ(CellY(1), 0);
  EXPECT_FLOAT_EQ(CellY(2), -step);
  EXPECT_FLOAT_EQ(CellY(3), -2 * step);
  list->AddItem({4, 1, "", 4}, true);
  EXPECT_FLOAT_EQ(list->ContentY(), 0) << "a list that fits its viewport does not scroll";
  list->RemoveItem(4);  // the last: nothing moves
  Step(12);
  EXPECT_FLOAT_EQ(CellY(3), -2 * step);
  list->RemoveItem(1);
  // The count drops at once, while the remaining cells still need frames to slide up. Positions
  // are therefore checked only after more steps, with a small tolerance.
  EXPECT_EQ(list->CellCount(), 2);
  Step(12);
  EXPECT_NEAR(CellY(2), 0, 0.01f);
  EXPECT_NEAR(CellY(3), -step, 0.01f);
  EXPECT_EQ(list->Cells().size(), 2u);
}

// Twelve cells are more than the viewport holds. The end of the list is the content height minus
// the viewport height: 2000 in a viewport of 1200 would scroll to 800. ScrollToByCell needs no
// frames; the offset is 0 right after the call.
TEST_F(RLTViews, AddingToAFullViewportScrollsToTheEnd) {
  list->Init(true, 100, Numbered(12));
  list->AddItem({13, 1, "", 13}, true);
  Step(12);
  auto* viewport = list->_viewport.Get();
  EXPECT_NEAR(list->ContentY(), list->_content->sizeDelta().y - viewport->rect().height, 0.5f);
  list->ScrollToByCell(list->GetItemListCell(1));
  EXPECT_FLOAT_EQ(list->ContentY(), 0);
}

TEST_F(RLTViews, TheOwnersEditsAreReportedAndEmojiCannotBeTyped) {
  list->Init(true, 100, Numbered(2));
  std::vector<std::string> edits;
  std::vector<int32_t> removed;
  auto c1 = list->_onEditText.Connect([&](RLTItemListCell* cell, const std::string& text) {
    edits.push_back(std::to_string(cell->Item().id) + ":" + text);
  });
  auto c2 = list->_onRemove.Connect([&](int32_t id) { removed.push_back(id); });
  RLTItemListCell* cell = list->GetItemListCell(2);
  // The guard button lies between the owner and the field: pressing it is what gives the field
  // focus, and typing goes to the focused field.
  cell->_guardButton->onClick.Invoke();
  ASSERT_TRUE(cell->_inputField->isFocused());
  auto& typing = engine::input::TextInput::Of(world);
  typing.Type("ラーメン🍜");
  EXPECT_EQ(cell->_inputField->text(), "ラーメン");
  // Types nothing more and ends the edit. The log holds one entry with the final text, so typing
  // alone reports nothing.
  typing.Type("", true);
  EXPECT_EQ(edits, std::vector<std::string>{"2:ラーメン"});
  cell->_removeButton->onClick.Invoke();
  EXPECT_EQ(removed, std::vector<int32_t>{2});
}

// The guard button of a guest's cell can be invoked but gives no focus, which closes the way into
// the field; the other two buttons are not interactable.
TEST_F(RLTViews, AGuestCannotEditACell) {
  list->Init(false, 100, Numbered(1));
  RLTItemListCell* cell = list->GetItemListCell(1);
  cell->_guardButton->onClick.Invoke();
  EXPECT_FALSE(cell->_inputField->isFocused());
  EXPECT_FALSE(cell->_removeButton->IsInteractable());
  EXPECT_FALSE(cell->_ratioButton->IsInteractable());
}

// Ratio r sits at index r - 1, so the item's 3 selects cells[2]. Pressing OK without another
// choice returns that same 3.
TEST_F(RLTViews, TheRatioDialogStartsOnTheItemsRatio) {
  list->Init(true, 100, {{1, 3, "Curry", 1}});
  auto* dialog = RLTViewTemplates::BuildRatioDialog(canvas)->GetComponent<RLTSelectRatioDialog>();
  std::vector<int32_t> chosen;
  dialog->Open(list->GetItemListCell(1), [&](int32_t r) { chosen.push_back(r); });
  auto cells = dialog->RatioCells();
  ASSERT_EQ(cells.size(), 10u);
  EXPECT_EQ(cells[9]->Ratio(), 10);
  EXPECT_TRUE(cells[2]->IsSelected());
  EXPECT_EQ(dialog->CurrentCell(), cells[2]);
  Japanese();
  Step(15);
  Shot("roulette_ratio_dialog.png");
  dialog->OnClickOK();
  // The answer may come some frames after the press, hence the wait.
  ASSERT_TRUE(StepUntil([&] { return !chosen.empty(); }, 60));
  EXPECT_EQ(chosen, std::vector<int32_t>{3});
}

TEST_F(RLTViews, ABlankResultShowsTheEmptyTextImageInTheItemsColour) {
  // The last of the three is the full-width space of Japanese keyboards, which counts as blank
  // like the ASCII one.
  for (const char* text : {"   ", "", "　"}) EXPECT_TRUE(UIRLTResultDialog::IsBlank(text)) << text;
  EXPECT_FALSE(UIRLTResultDialog::IsBlank(" a "));
  auto* dialog = RLTViewTemplates::BuildResultDialog(canvas)->GetComponent<UIRLTResultDialog>();
  std::vector<bool> closed;
  dialog->Open("  ", data->GetColor(4), [&](bool ok) { closed.push_back(ok); });
  EXPECT_TRUE(dialog->_emptyTextImage->gameObject()->ActiveSelf());
  EXPECT_EQ(dialog->_emptyTextImage->color(), data->GetColor(4));
  // Closing without OK still answers the caller, once, with false.
  dialog->Close();
  ASSERT_TRUE(StepUntil([&] { return !closed.empty(); }, 60));
  EXPECT_EQ(closed, std::vector<bool>{false});
}

// Covers a list with Japanese texts and one empty item, then a result with text. A result that is
// not blank must keep the empty text image hidden.
TEST_F(RLTViews, ScreenshotsOfTheListAndTheResult) {
  Japanese();
  Items items = {{1, 2, "ラーメン", 1}, {2, 1, "寿司", 2}, {3, 1, "カレー", 3}, {4, 3, "", 4}};
  list->Init(true, 100, items);
  Step(10);
  Shot("roulette_item_list.png");
  auto* dialog = RLTViewTemplates::BuildResultDialog(canvas)->GetComponent<UIRLTResultDialog>();
  dialog->Open("ラーメン", data->GetColor(1), {});
  Step(15);
  Shot("roulette_result_dialog.png");
  EXPECT_FALSE(dialog->_emptyTextImage->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace roulette
