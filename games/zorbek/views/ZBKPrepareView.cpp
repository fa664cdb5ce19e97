/*
 * Shows who plays after whom while a timed bar fills, then reports that the wait is over. Build
 * lays out the panel with three mode titles, an empty icon grid and the bar; Init then shows the
 * title that matches the mode, adds one cell per player and starts a per-frame subscription. That
 * subscription advances _progress, copies it to the bar and, once full, disposes itself and runs
 * the completion callback. Build must come first, since it sets the references that Init fills.
 */
#include "games/zorbek/views/ZBKPrepareView.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Timers.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/zorbek/views/ZBKIcon.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

void ZBKPrepareIconCellView::Init(int32_t userID, bool showArrow) {
  ZBKIcon::Show(_playerIcon.Get(), userID);
  if (_arrow) _arrow->SetActive(showArrow);
}

bool ZBKPrepareIconCellView::ArrowShown() const { return _arrow && _arrow->ActiveSelf(); }

engine::GameObject* ZBKPrepareIconCellView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Node(parent, "ZBKPrepareIconCellView", {0, 0}, {260, 200});
  auto* cell = root->AddComponent<ZBKPrepareIconCellView>();
  cell->_playerIcon = ZBKIcon::Make(root, "PlayerIcon", {-20, 0}, 170);
  cell->_arrow =
      LabelAt(root, "Arrow", ">", 64, theme.accentDark, {110, 0}, {50, 100})->gameObject();
  return root;
}

void ZBKPrepareView::Init(Constants::GameMode gameMode, const std::vector<int32_t>& order,
                          std::function<void()> loadComplete) {
  if (_dialogTitleNormal)
    _dialogTitleNormal->SetActive(gameMode == Constants::GameMode::NormalMode);
  if (_dialogTitleRandom)
    _dialogTitleRandom->SetActive(gameMode == Constants::GameMode::RandomMode);
  if (_dialogTitleSelect)
    _dialogTitleSelect->SetActive(gameMode == Constants::GameMode::SelectMode);
  const size_t n = order.size();
  for (size_t i = 0; i < n; ++i) {
    engine::GameObject* go = _iconCellPrefab ? _iconCellPrefab(_iconCellRoot.Get()) : nullptr;
    auto* cell = go ? go->GetComponent<ZBKPrepareIconCellView>() : nullptr;
    // An arrow appears unless the cell ends its row or is the last player. With five players,
    // cells 0, 1 and 3 get one; cell 2 closes the first row and cell 4 ends the order.
    if (cell) cell->Init(order[i], i % Columns != Columns - 1 && i + 1 != n);
  }
  if (_gridLayoutGroup && _iconCellRoot && n > 0) {
    // Division rounded up: three players give 2 / 3 + 1 = 1 row, four give 3 / 3 + 1 = 2. The n >
    // 0 test above matters because n is unsigned and n - 1 would wrap for an empty order.
    const int rows = static_cast<int>((n - 1) / Columns + 1);
    const auto& grid = *_gridLayoutGroup;
    auto* rt = engine::ui::RectTransform::Of(_iconCellRoot.Get());
    // There is one gap fewer than there are rows. With the grid from Build, two rows need 2 * 200
    // for the cells, 20 for the padding and 20 for the gap, 440 in total.
    const float height = grid.cellSize.y * static_cast<float>(rows) +
                         static_cast<float>(grid.padding.vertical()) +
                         grid.spacing.y * static_cast<float>(rows - 1);
    rt->SetSizeDelta({rt->sizeDelta().x, height});
  }
  _progress = 0;
  // Ends the run of an earlier Init; two live subscriptions would both add to _progress and fill
  // the bar twice as fast.
  _obs.Dispose();
  engine::Ref<ZBKPrepareView> self(this);
  // The lambda's captures are const, so the callback sits behind a shared pointer, through which
  // it can still be moved out and emptied.
  auto complete = std::make_shared<std::function<void()>>(std::move(loadComplete));
  _obs = engine::rx::EveryUpdate([self, complete](int64_t) {
           if (!self) return;
           // Progress is a fraction of FillSeconds: a frame of 1/60 s adds 1/180. Being based on
           // frame time, the duration does not depend on the frame rate.
           self->_progress += static_cast<float>(engine::Time::deltaTime()) / FillSeconds;
           if (self->_slider) self->_slider->SetFillAmount(self->_progress);
           if (self->_progress < 1) return;
           // Disposed before the callback runs. If the callback calls Init again, a Dispose placed
           // after it would cancel the new subscription.
           self->_obs.Dispose();
           auto done = std::move(*complete);
           *complete = nullptr;
           if (done) done();
         }).AddTo(this);
}

std::vector<ZBKPrepareIconCellView*> ZBKPrepareView::Cells() const {
  std::vector<ZBKPrepareIconCellView*> out;
  if (!_iconCellRoot) return out;
  // Reads the cells back from the hierarchy, in child order, and passes over children that carry
  // no cell component.
  for (engine::GameObject* child : _iconCellRoot->Children())
    if (auto* cell = child->GetComponent<ZBKPrepareIconCellView>()) out.push_back(cell);
  return out;
}

float ZBKPrepareView::BarValue() const { return _slider ? _slider->fillAmount() : 0; }

engine::GameObject* ZBKPrepareView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Fill(TemplateName, parent);
  auto* view = root->AddComponent<ZBKPrepareView>();
  Picture(Fill("Bg", root), theme.backdrop);
  auto* panel = Rect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 1200});
  Picture(panel, theme.surface);
  Animated(panel);
  struct Title {
    const char* name;
    const char* key;
    // A pointer to member lets the loop below store each header in its own field of the view.
    engine::Ref<engine::GameObject> ZBKPrepareView::*field;
  };
  const Title titles[] = {
      {"DialogTitleNormal", "pirate_modeText_1", &ZBKPrepareView::_dialogTitleNormal},
      {"DialogTitleRandom", "pirate_modeText_2", &ZBKPrepareView::_dialogTitleRandom},
      {"DialogTitleSelect", "pirate_modeText_3", &ZBKPrepareView::_dialogTitleSelect}};
  for (const Title& t : titles) {
    auto* header = Rect(t.name, panel, {0, 1}, {1, 1}, {0, -80}, {0, 160});
    Picture(header, theme.accent);
    Label("Title", header, {0, 0}, {880, 120}, Translate(t.key), 60, theme.onAccent);
    view->*(t.field) = header;
  }
  LabelAt(panel, "OrderTitle", Translate("pirate_prepareOrder"), 44, theme.ink, {0, 400},
          {880, 80});
  auto* cells = Rect("IconCellRoot", panel, {0.5f, 1}, {0.5f, 1}, {0, -260}, {860, 200});
  // With the pivot at the top centre, the height set by Init extends the grid downwards and its
  // top edge stays 260 below the panel's top.
  engine::ui::RectTransform::Of(cells)->SetPivot({0.5f, 1});
  auto* grid = cells->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = {260, 200};
  grid->spacing = {20, 20};
  grid->padding.top = grid->padding.bottom = 10;
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  // The same constant drives the row count and the arrows in Init, so the three must keep using it
  // together. Three cells and two gaps take 3 * 260 + 2 * 20 = 820 of the 860 available.
  grid->constraintCount = Columns;
  grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
  view->_iconCellRoot = cells;
  view->_gridLayoutGroup = grid;
  view->_slider = Bar(panel, "Slider", {0, -500}, {760, 48}, theme.field, theme.accent);
  LabelAt(panel, "Ready", Translate("pirate_prepareReady"), 40, theme.muted, {0, -420}, {880, 70});
  return root;
}

}  // namespace zorbek
