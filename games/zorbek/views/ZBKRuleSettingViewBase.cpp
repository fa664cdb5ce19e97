/*
 * Lets the owner pick the number of holes and losses and hands the choice on when the game is
 * started. Init derives the offered holes from the player count and the offered losses from the
 * selected holes, so it has to settle the holes first. Afterwards the two pickers report changes
 * through callbacks, which update the stored counts and call NarrowLosses where the loss list has
 * to follow. The buttons play the closing animation before their listeners run. BuildPanel creates
 * the shared panel, and the plain variant at the end uses it as it is.
 */
#include "games/zorbek/views/ZBKRuleSettingViewBase.h"

#include <algorithm>
#include <random>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/util/Util.h"
#include "games/zorbek/views/ZBKNormalModeRuleSettingView.h"
#include "server/UserDataManager.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/WidgetTemplates.h"

namespace zorbek {

namespace {
// Turns a missing picker or an empty selection into 0, so the callers need no null test of their
// own.
int32_t ValueOf(const UINumberOfSelectController* controller) {
  const int* value = controller ? controller->SelectedValue() : nullptr;
  return value ? *value : 0;
}

// Without a user manager the result is 0, which for a table of positive hole counts means that
// nothing is filtered out.
int32_t NumberOfPlayers() {
  const auto* users = common::UserDataManager::Instance();
  return users ? users->NumberOfPlayers() : 0;
}

UINumberOfSelectController* NumberRow(const char* name, engine::GameObject* parent, float y,
                                      const std::string& caption) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* row = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {860, 200});
  Label("Caption", row, {0, 60}, {860, 70}, caption, 42, theme.ink);
  Picture(Rect("ValueField", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {220, 110}), theme.ink);
  engine::GameObject* picker = common::WidgetTemplates::BuildNumberOfSelect(row);
  // Sets the picker on the centre of the value field, which is created before it and forms its
  // background.
  if (auto* rt = engine::ui::RectTransform::Of(picker)) rt->SetAnchoredPosition({0, -40});
  return picker->GetComponent<UINumberOfSelectController>();
}
}  // namespace

// The default count is accepted but has no influence on the result. For the table 8, 12, 16 and
// ten users it returns 12, 16.
std::vector<int32_t> ZBKRuleSettingViewBase::RangeLimitNumberOfHolesTable(
    const std::vector<int32_t>& numberOfHolesTable, int32_t, int32_t numberOfUsers) {
  std::vector<int32_t> out;
  for (int32_t n : numberOfHolesTable)
    if (n >= numberOfUsers) out.push_back(n);
  return out;
}

// With the table 8, 12, 16, six players are offered the whole table, ten get 12 and 16, and twenty
// get 16 alone. The result is empty only for an empty table, so the picker otherwise has something
// to show.
std::vector<int32_t> ZBKRuleSettingViewBase::OfferedHoles(const std::vector<int32_t>& table,
                                                          int32_t players) {
  if (table.empty() || table.front() >= players) return table;
  auto out = RangeLimitNumberOfHolesTable(table, 0, players);
  if (out.empty()) out.push_back(*std::max_element(table.begin(), table.end()));
  return out;
}

// The comparison is strict: with the table 1, 2, 3 and three holes, the offer is 1 and 2. A change
// of the holes can therefore remove loss counts that were on offer before.
std::vector<int32_t> ZBKRuleSettingViewBase::OfferedLosses(const std::vector<int32_t>& table,
                                                           int32_t holes) {
  std::vector<int32_t> out;
  for (int32_t l : table)
    if (l < holes) out.push_back(l);
  if (out.empty() && !table.empty()) out.push_back(*std::min_element(table.begin(), table.end()));
  return out;
}

void ZBKRuleSettingViewBase::Init(Constants::GameMode gameMode, const ZBKMasterData& masterData) {
  _gameMode = gameMode;
  _masterData = masterData;
  if (_headerTitleText)
    _headerTitleText->SetText(common::kit::Translate(
        "pirate_modeText_" + std::to_string(static_cast<int32_t>(gameMode))));
  // Both pickers are needed from here on. Without them only the title, the mode and the master
  // data are set, and the opening animation is not played.
  if (!_holesController || !_lossesController) return;
  // Detached while the lists are refilled, so that a change raised meanwhile cannot reach the
  // handlers of an earlier Init.
  _holesController->_onValueChanged = {};
  _lossesController->_onValueChanged = {};

  auto holes = OfferedHoles(_masterData.number_of_holes_table, NumberOfPlayers());
  // Starts from the default, raised to the first offered entry if it is lower, and falls back to
  // that entry if the result is not on offer. With 12 and 16 offered, a default of 8 gives 12, and
  // so does a default of 14.
  int32_t startHoles =
      holes.empty() ? 0 : std::max(_masterData.default_number_of_holes, holes.front());
  if (std::find(holes.begin(), holes.end(), startHoles) == holes.end() && !holes.empty())
    startHoles = holes.front();
  _holesController->Init(holes, startHoles);
  // Reads the value back from the picker, so the stored count is what the picker actually has
  // selected.
  _numberOfHoles = ValueOf(_holesController.Get());

  // Filtered below the holes from the start, so that L < N holds before any change.
  auto losses = OfferedLosses(_masterData.number_of_losses_table, _numberOfHoles);
  // A default that is not on offer is replaced by the last offered entry: with 1, 2, 3 offered and
  // a default of 5, the start is 3.
  int32_t startLosses = _masterData.default_number_of_losses;
  if (std::find(losses.begin(), losses.end(), startLosses) == losses.end() && !losses.empty())
    startLosses = losses.back();
  _lossesController->Init(losses, startLosses);
  _numberOfLosses = ValueOf(_lossesController.Get());
  _genreID = _masterData.default_genre_id;

  engine::Ref<ZBKRuleSettingViewBase> self(this);
  _holesController->_onValueChanged = [self](int32_t h) {
    if (!self) return;
    // Stored before narrowing, because NarrowLosses filters by _numberOfHoles.
    self->_numberOfHoles = h;
    self->NarrowLosses();
  };
  _lossesController->_onValueChanged = [self](int32_t l) {
    if (!self) return;
    self->_numberOfLosses = l;
    // A loss count that reaches the holes makes the list be filtered again, which also refreshes
    // the stored count.
    if (l >= self->_numberOfHoles) self->NarrowLosses();
  };
  common::kit::PlayOpen(nullptr, _animation.Get(), nullptr);
}

// Gives the picker the losses allowed for the current holes, then reads its selection back, since
// the old one may no longer be in the list. Relies on both pickers being present, as Init has
// checked before it installs the callbacks.
void ZBKRuleSettingViewBase::NarrowLosses() {
  _lossesController->SetDataTable(
      OfferedLosses(_masterData.number_of_losses_table, _numberOfHoles));
  _numberOfLosses = ValueOf(_lossesController.Get());
}

void ZBKRuleSettingViewBase::OnClickReturn() {
  engine::Ref<ZBKRuleSettingViewBase> self(this);
  common::kit::PlayClose(nullptr, _animation.Get(), [self] {
    if (self && self->_onClickReturnListener) self->_onClickReturnListener();
  });
}

// The counts and the genre are read when the closing animation reports back, not at the click, and
// the listener is skipped if the view is gone by then.
void ZBKRuleSettingViewBase::OnClickGameStart() {
  engine::Ref<ZBKRuleSettingViewBase> self(this);
  common::kit::PlayClose(nullptr, _animation.Get(), [self] {
    if (self && self->_onClickGameStartListener)
      self->_onClickGameStartListener(self->_numberOfHoles, self->_numberOfLosses, self->_genreID);
  });
}

// Draws a random default and two to ten players, runs the filter and logs the outcome. With the
// table 8, 12 and nine players the filter leaves 12, which is logged as normal; eight alone leaves
// nothing and is logged as an error.
void ZBKRuleSettingViewBase::Test(const ZBKMasterData& masterData) {
  const auto& table = masterData.number_of_holes_table;
  // An empty table would make size() - 1 wrap and send the index out of range.
  if (table.empty()) return;
  auto& random = common::Util::Random();
  int32_t def = table[std::uniform_int_distribution<size_t>(0, table.size() - 1)(random)];
  int32_t players = std::uniform_int_distribution<int32_t>(2, 10)(random);
  auto filtered = RangeLimitNumberOfHolesTable(table, def, players);
  // Affects the logged default alone, since the filter has already run and ignores that argument.
  if (!filtered.empty() && filtered.front() < def) def = filtered.front();
  std::string data;
  for (size_t i = 0; i < filtered.size(); ++i)
    data += (i ? ", " : "") + std::to_string(filtered[i]);
  std::string tail = "デフォルト穴数:" + std::to_string(def) +
                     ", ユーザ数:" + std::to_string(players) + ", data:" + data;
  if (!filtered.empty() && filtered.front() >= players)
    engine::Log::Info("[正常] " + tail);
  else
    engine::Log::Error("[例外] " + tail);
}

// Wires the buttons as well as laying out the panel. The loss row ends at y 0 and the start button
// begins at -485, so the rows of a variant have to fit between these two.
engine::GameObject* ZBKRuleSettingViewBase::BuildPanel(engine::GameObject* root,
                                                       ZBKRuleSettingViewBase* view) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* panel = Rect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {940, 1360});
  Picture(panel, theme.surface);
  view->_animation = Animated(panel);
  auto* header = Rect("Header", panel, {0, 1}, {1, 1}, {0, -80}, {0, 160});
  Picture(header, theme.accent);
  view->_headerTitleText = Label("Title", header, {0, 0}, {880, 120}, "", 64, theme.onAccent);
  view->_holesController =
      NumberRow("HolesController", panel, 360, Translate("pirate_ruleNumberOfHoles"));
  view->_lossesController =
      NumberRow("LossesController", panel, 100, Translate("pirate_ruleNumberOfLosses"));
  auto* back = ButtonWithCaption("ReturnButton", panel, {-230, -560}, {380, 130},
                                 Translate("pirate_ruleReturn"), theme.muted, 48);
  auto* start = ButtonWithCaption("StartButton", panel, {200, -560}, {440, 150},
                                  Translate("pirate_ruleStart"), theme.accentDark, 56);
  engine::Ref<ZBKRuleSettingViewBase> self(view);
  view->_connections.push_back(back->onClick.Connect([self] {
    if (self) self->OnClickReturn();
  }));
  view->_connections.push_back(start->onClick.Connect([self] {
    if (self) self->OnClickGameStart();
  }));
  return panel;
}

}  // namespace zorbek

// Adds no rows to the shared panel, so the genre passed on at the start is the default that Init
// took from the master data.
engine::GameObject* ZBKNormalModeRuleSettingView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  auto* root = Fill(TemplateName, parent);
  auto* view = root->AddComponent<ZBKNormalModeRuleSettingView>();
  BuildPanel(root, view);
  return root;
}
