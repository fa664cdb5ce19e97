/*
 * Addresses the barrel model by id: one walk over the node tree reads numbers out of node names,
 * attaches holes and remembers anchors. Two kinds of id meet here. Game ids are 1-based positions
 * in the layout's use_hole_ids, internal ids are the numbers in the model's names, and
 * getInternalID and getHoleID convert between them. Set-up must come first, because the lookups
 * read the layout copy and the hole list it fills. Taps and calls by game id both end in
 * selectHole, which moves the single marker. The motion routines animate the barrel's own node,
 * while Rotate turns _rootObject.
 */
#include "games/zorbek/barrel/ZBKBarrel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>
#include <string>

#include "engine/Ease.h"
#include "engine/Tween.h"
#include "engine/physics3d/Collider.h"
#include "engine/ui/PointerEventData.h"
#include "frame/content/AssetManager.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"

namespace zorbek {
namespace {

using engine::GameObject;

// The number in the first group, or none when it does not parse.
bool ParseGroup(const std::smatch& m, size_t group, int32_t& out) {
  // The copy must outlive the comparison below, since `end` points into it. A number too large for
  // int32_t fails as well, so such a node is passed over.
  const std::string text = m[group].str();
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Anchored only at the start: "null_sword_3_1_a" still gives id 3 and kind 1.
const std::regex& SwordRule() {
  static const std::regex r("^null_sword_(\\d+)_(\\d+)");
  return r;
}
const std::regex& HoleRule() {
  static const std::regex r("^col_(\\d+)");
  return r;
}
const std::regex& CapRule() {
  static const std::regex r("^barrel_futa_(\\d+)");
  return r;
}
constexpr const char* kPirateOrigin = "null_vemrisk";

// Waits for a tween of a node that may go; false when the node has gone.
bool Alive(const engine::Ref<GameObject>& node) { return static_cast<bool>(node); }

}  // namespace

void ZBKBarrel::Init(int32_t numberOfHoles, std::function<void(ZBKHole*)> onSelectHole) {
  if (_initialized) return;
  const ZBKHoleLayoutData* layout = nullptr;
  if (auto* master = ZBKMasterDataManager::Instance())
    layout = master->GetHoleLayoutData(numberOfHoles);
  InitWithLayout(layout, std::move(onSelectHole));
}

void ZBKBarrel::InitWithLayout(const ZBKHoleLayoutData* layout,
                               std::function<void(ZBKHole*)> onSelectHole) {
  // A second walk would add another ZBKHole and another box to the same nodes.
  if (_initialized) return;
  _onSelectHole = std::move(onSelectHole);
  _hasLayout = layout != nullptr;
  // Copied, so the caller's layout need not outlive this call. With no layout the id list is empty
  // and uses() is false for every id: the walk attaches no holes but still records sword anchors.
  _holeLayout = layout ? *layout : ZBKHoleLayoutData{};
  _holeList.clear();
  visit(gameObject());
  if (!_holeList.empty()) {
    GameObject* first = _holeList.front()->gameObject();
    if (GameObject* marker = common::AssetManager::InstantiateByName(_holeSelectedPrefab, first)) {
      marker->SetActive(false);
      _holeSelectedObject = marker;
    }
  }
  SetColliderEnabled(false);
  _initialized = true;
}

// Depth-first from the barrel's own node. An inactive node is skipped with everything below it, so
// hidden parts of the model give no holes or anchors.
void ZBKBarrel::visit(GameObject* node) {
  if (!node->ActiveSelf()) return;
  const std::string name = node->Name();
  std::smatch m;
  int32_t id = 0, kind = 0;
  if (std::regex_search(name, m, SwordRule()) && ParseGroup(m, 1, id) && ParseGroup(m, 2, kind))
    addSwordPosition(node, id, kind);
  if (std::regex_search(name, m, HoleRule()) && ParseGroup(m, 1, id) && uses(id)) addHole(node, id);
  if (name == kPirateOrigin) _pirateOriginTransform = node;
  // With ids {2, 5}, barrel_futa_2 is hidden to open its hole and barrel_futa_3 is shown to close
  // the unused one.
  if (_hasLayout && std::regex_search(name, m, CapRule()) && ParseGroup(m, 1, id))
    node->SetActive(!uses(id));
  // Children are read after the cap rule: a hidden cap's own children are not seen.
  for (GameObject* child : node->Children()) visit(child);
}

bool ZBKBarrel::uses(int32_t internalID) const {
  const auto& ids = _holeLayout.use_hole_ids;
  return std::find(ids.begin(), ids.end(), internalID) != ids.end();
}

void ZBKBarrel::addHole(GameObject* node, int32_t internalID) {
  auto* hole = node->AddComponent<ZBKHole>();
  // The hole keeps the internal id, so code that starts from a ZBKHole needs getHoleID to get the
  // game's number.
  hole->Init(internalID);
  // The box covers the hole's mouth and a little of the wall round it.
  auto* box = node->AddComponent<engine::physics3d::BoxCollider>();
  box->size = {0.3f, 0.3f, 0.12f};
  _holeList.emplace_back(hole);
}

void ZBKBarrel::addSwordPosition(GameObject* node, int32_t internalID, int32_t kind) {
  if (kind != 1 && kind != 2) return;
  // The first anchor found creates the entry and the other joins it; if the model has just one,
  // the other stays empty.
  SwordPostionObject& entry = _swordPositionObjectDict[internalID];
  (kind == 1 ? entry.start : entry.end) = node;
}

void ZBKBarrel::SetColliderEnabled(bool flag) {
  if (!_barrelModelObject) return;
  if (auto* collider = _barrelModelObject->GetComponent<engine::physics3d::Collider>())
    collider->SetEnabled(flag);
}

void ZBKBarrel::Rotate(float angle) {
  if (_rootObject) _rootObject->transform().Rotate({0, 1, 0}, angle);
}

void ZBKBarrel::OnClick(engine::ui::PointerEventData& baseEvent) {
  if (!_selectable) return;
  GameObject* pressed = baseEvent.rawPointerPress.Get();
  if (!pressed) pressed = baseEvent.pointerPress.Get();
  ZBKHole* hole = pressed ? pressed->GetComponent<ZBKHole>() : nullptr;
  // A hole that already holds a sword cannot be chosen.
  if (!hole || hole->SwordID() != 0) return;
  // Select before the callback, so that GetSelectedHoleID already gives the new hole inside it.
  selectHole(hole);
  if (_onSelectHole) _onSelectHole(hole);
}

// With ids {4, 7, 9}, game hole 2 gives 7; 0 and 4 are out of range and give 1.
int32_t ZBKBarrel::getInternalID(int32_t holeID) const {
  const auto& ids = _holeLayout.use_hole_ids;
  if (holeID < 1 || holeID > static_cast<int32_t>(ids.size())) return 1;
  return ids[static_cast<size_t>(holeID - 1)];
}

// The reverse: with {4, 7, 9}, internal id 7 gives 2. An unlisted id gives 1, not 0.
int32_t ZBKBarrel::getHoleID(int32_t internalID) const {
  const auto& ids = _holeLayout.use_hole_ids;
  auto it = std::find(ids.begin(), ids.end(), internalID);
  return it == ids.end() ? 1 : static_cast<int32_t>(it - ids.begin()) + 1;
}

ZBKHole* ZBKBarrel::GetHole(int32_t holeID) const {
  const int32_t internalID = getInternalID(holeID);
  for (const auto& hole : _holeList)
    if (hole && hole->Id() == internalID) return hole.Get();
  return nullptr;
}

GameObject* ZBKBarrel::getSwordStartPositionObjectByInternalID(int32_t internalID) const {
  auto it = _swordPositionObjectDict.find(internalID);
  return it == _swordPositionObjectDict.end() ? nullptr : it->second.start.Get();
}

GameObject* ZBKBarrel::getSwordEndPositionObjectByInternalID(int32_t internalID) const {
  auto it = _swordPositionObjectDict.find(internalID);
  return it == _swordPositionObjectDict.end() ? nullptr : it->second.end.Get();
}

void ZBKBarrel::SelectHole(int32_t holeID) {
  if (ZBKHole* hole = GetHole(holeID)) selectHole(hole);
}

void ZBKBarrel::selectHole(ZBKHole* hole) {
  if (GameObject* marker = _holeSelectedObject.Get()) {
    // Without an inner anchor the marker stays under its former parent.
    if (GameObject* end = getSwordEndPositionObjectByInternalID(hole->Id())) marker->SetParent(end);
    marker->SetActive(true);
    marker->transform().SetLocalPosition({});
    marker->transform().SetLocalEulerAngles({90, 0, 0});
  }
  // The old hole is deselected before the new one is selected, so choosing the same hole twice
  // leaves it selected.
  if (ZBKHole* previous = _selectedHole.Get()) previous->Deselect();
  _selectedHole = hole;
  hole->Select();
}

void ZBKBarrel::DeselectHole() {
  if (ZBKHole* previous = _selectedHole.Get()) previous->Deselect();
  _selectedHole = nullptr;
  if (GameObject* marker = _holeSelectedObject.Get()) marker->SetActive(false);
}

// 0 means no selection, which cannot clash with a game id because those start at 1.
int32_t ZBKBarrel::GetSelectedHoleID() const {
  ZBKHole* hole = _selectedHole.Get();
  return hole ? getHoleID(hole->Id()) : 0;
}

// Swings about z around the starting x and y, then returns to the start. Angle 10 with count 2
// goes to 10, -10, 10 and back: count + 2 tweens of `dulation` each.
engine::Routine ZBKBarrel::ShakeCo(float angle, int count, float dulation) {
  engine::Ref<GameObject> node = gameObject();
  const engine::Vec3 start = node->transform().LocalRotation().EulerAngles();
  auto to = [&](float z) {
    return engine::Tween::LocalRotate(node.Get(), {start.x, start.y, z}, dulation)
        .SetEase(engine::Ease::Linear);
  };
  co_await to(angle).WaitForCompletion();
  // The node may be destroyed during each wait, so it is tested again before the next tween is
  // built.
  for (int i = 0; i < count && Alive(node); ++i)
    co_await to(i % 2 == 0 ? -angle : angle).WaitForCompletion();
  if (!Alive(node)) co_return;
  co_await engine::Tween::LocalRotate(node.Get(), start, dulation)
      .SetEase(engine::Ease::Linear)
      .WaitForCompletion();
}

engine::Routine ZBKBarrel::ScaleCo(float scale, int count, float dulation) {
  engine::Ref<GameObject> node = gameObject();
  co_await engine::Tween::Scale(node.Get(), scale, dulation)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(count, engine::LoopType::Yoyo)
      .WaitForCompletion();
}

engine::Routine ZBKBarrel::BounceCo(float scale, float dulation) {
  engine::Ref<GameObject> node = gameObject();
  co_await engine::Tween::Scale(node.Get(), scale, dulation)
      .SetEase(engine::Ease::InOutSine)
      .WaitForCompletion();
  if (!Alive(node)) co_return;
  // Settles at scale 1, whatever the scale was before the bounce.
  co_await engine::Tween::Scale(node.Get(), 1.0f, dulation)
      .SetEase(engine::Ease::OutBounce)
      .WaitForCompletion();
}

void ZBKBarrel::Reset() {
  // A scale routine stopped half-way leaves the barrel at an odd size; this puts it back.
  gameObject()->transform().SetLocalScale({1, 1, 1});
  SetColliderEnabled(false);
}

}  // namespace zorbek
