/*
 * Builds one row of the lobby's room list and fills it. Register puts BuildCell in the template
 * registry under TemplateName; BuildCell makes the row with two empty labels and stores them in
 * its RoomInfoCell, and Init later writes a room's summary and properties into them.
 */
#include "devtools/tools/matching/RoomInfoCell.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "platform/realtime/RoomValue.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace matching_test {

namespace {

constexpr float kRowHeight = 150;

engine::GameObject* BuildCell(engine::GameObject* parent) {
  namespace kit = common::kit;
  const common::Theme& theme = common::Theme::Current();
  auto* row = kit::Node(parent, RoomInfoCell::TemplateName, {0, 0}, {980, kRowHeight});
  kit::Panel(row, theme.field);
  // The layout element repeats the node's own height, so a layout that sizes rows by preferred
  // height keeps 150.
  row->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(kRowHeight);
  auto* cell = row->AddComponent<RoomInfoCell>();
  cell->_roomInfoText = kit::LabelAt(row, "RoomInfo", "", 32, theme.ink, {0, 35}, {960, 60});
  cell->_propertiesText = kit::LabelAt(row, "Properties", "", 26, theme.muted, {0, -35}, {960, 70});
  // Room names and properties come from peers: shown as written, never read as markup.
  cell->_roomInfoText->SetRichText(false);
  cell->_propertiesText->SetRichText(false);
  return row;
}

}  // namespace

void RoomInfoCell::Init(const platform::RoomInfo& room) {
  if (auto* text = _roomInfoText.Get()) text->SetText(room.Summary());
  if (auto* text = _propertiesText.Get())
    text->SetText(platform::PropertiesText(room.customProperties));
}

void RoomInfoCell::Register() {
  // Repeated calls change nothing: the first registration under the name stays.
  if (!TemplateRegistry::Has(TemplateName)) TemplateRegistry::Register(TemplateName, BuildCell);
}

}  // namespace matching_test
