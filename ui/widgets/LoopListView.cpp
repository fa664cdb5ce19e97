/*
 * Fills a scroll rect with just the rows that overlap its view, so a long list needs few objects.
 * UpdateShown turns the scroll offset into a range of indices, recycles rows outside it, asks the
 * provider for missing ones and places each by its index; LateUpdate repeats this every frame. The
 * provider gets its row from NewListViewItem, which reuses one from the kind's pool or calls the
 * builder, so AddItemPrefab has to come before the first request for that kind.
 */
#include "ui/widgets/LoopListView.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace common::ui {

void LoopListView::AddItemPrefab(const std::string& name, Builder builder) {
  _builders[name] = std::move(builder);
}

engine::ui::RectTransform* LoopListView::Content() const {
  return _scrollRect ? _scrollRect->content.Get() : nullptr;
}

float LoopListView::ViewHeight() const {
  if (!_scrollRect) return 0;
  engine::ui::RectTransform* view = _scrollRect->viewport
                                        ? _scrollRect->viewport.Get()
                                        : engine::ui::RectTransform::Of(_scrollRect->gameObject());
  return view ? view->rect().height : 0;
}

void LoopListView::InitListView(int count, ItemProvider provider) {
  // The old rows go to their pools first, so the new provider fills each index afresh instead of
  // keeping rows that show old entries.
  for (auto& item : _shown)
    if (item) Recycle(item.Get());
  _shown.clear();
  _count = std::max(count, 0);
  _provider = std::move(provider);
  UpdateContentSize();
  if (auto* content = Content()) content->SetAnchoredPosition({content->anchoredPosition().x, 0});
  UpdateShown();
}

void LoopListView::UpdateContentSize() {
  auto* content = Content();
  if (!content) return;
  // Rows hang from the content's top edge, which follows the view's top.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  // The last row has no gap below it: 10 rows of height 100 with padding 10 give 10 * 110 - 10 =
  // 1090.
  float height = _count > 0 ? static_cast<float>(_count) * Step() - _padding : 0;
  content->SetSizeDelta({0, height});
}

LoopListViewItem* LoopListView::NewListViewItem(const std::string& prefabName) {
  auto& pool = _pool[prefabName];
  while (!pool.empty()) {
    engine::Ref<LoopListViewItem> item = pool.back();
    pool.pop_back();
    if (item) {
      item->_itemIndex = _asking;
      item->gameObject()->SetActive(true);
      return item.Get();
    }
  }
  auto found = _builders.find(prefabName);
  auto* content = Content();
  if (found == _builders.end() || !content) {
    engine::Log::Warning("LoopListView: no row kind " + prefabName);
    return nullptr;
  }
  engine::GameObject* go = nullptr;
  {
    // Awake runs once the row is whole, as for every template.
    engine::World::BuildScope scope(engine::World::Current());
    go = found->second(content->gameObject());
  }
  if (!go) return nullptr;
  auto* item = go->GetComponent<LoopListViewItem>();
  if (!item) item = go->AddComponent<LoopListViewItem>();
  item->_prefabName = prefabName;
  item->_itemIndex = _asking;
  ++_created;
  return item;
}

void LoopListView::Recycle(LoopListViewItem* item) {
  if (!item) return;
  item->gameObject()->SetActive(false);
  item->_itemIndex = -1;
  _pool[item->_prefabName].emplace_back(item);
}

void LoopListView::UpdateShown() {
  auto* content = Content();
  if (!content || !_provider) return;
  float top = std::max(content->anchoredPosition().y, 0.0f);
  float view = ViewHeight();
  // The range is half open. With a step of 110, an offset of 250 and a view of 400, first is
  // floor(2.27) = 2 and last is ceil(5.91) = 6, so rows 2 to 5 show. Step() must be above zero, as
  // both ends divide by it.
  int first = std::clamp(static_cast<int>(std::floor(top / Step())), 0, _count);
  int last = std::clamp(static_cast<int>(std::ceil((top + view) / Step())), first, _count);
  // Rows that left the view go back to their pool before new ones are asked for.
  std::vector<engine::Ref<LoopListViewItem>> kept;
  for (auto& item : _shown) {
    if (!item) continue;
    if (item->_itemIndex >= first && item->_itemIndex < last)
      kept.push_back(item);
    else
      Recycle(item.Get());
  }
  std::vector<engine::Ref<LoopListViewItem>> shown;
  for (int i = first; i < last; ++i) {
    auto same = std::find_if(kept.begin(), kept.end(), [i](const engine::Ref<LoopListViewItem>& k) {
      return k && k->_itemIndex == i;
    });
    engine::Ref<LoopListViewItem> item;
    if (same != kept.end()) {
      item = *same;
    } else {
      // NewListViewItem stamps the row with _asking, which is how a later pass recognises the row
      // as index i.
      _asking = i;
      item = _provider(*this, i);
      _asking = -1;
      // An index without a row stays out of _shown, so the provider is asked again on the next
      // pass.
      if (!item) continue;
    }
    auto* rect = engine::ui::RectTransform::Of(item->gameObject());
    if (rect) {
      rect->SetAnchors({0.5f, 1}, {0.5f, 1});
      rect->SetPivot({0.5f, 1});
      rect->SetAnchoredPosition({0, -static_cast<float>(i) * Step()});
    }
    shown.push_back(item);
  }
  _shown = std::move(shown);
}

void LoopListView::RefreshAllShownItem() {
  for (auto& item : _shown)
    if (item) Recycle(item.Get());
  _shown.clear();
  UpdateShown();
}

// Counts from the topmost shown row, not from the list's start: with rows 2 to 5 in sight, 0 gives
// row 2.
LoopListViewItem* LoopListView::GetShownItemByIndex(int i) const {
  if (i < 0 || i >= static_cast<int>(_shown.size())) return nullptr;
  return _shown[static_cast<size_t>(i)].Get();
}

std::vector<LoopListViewItem*> LoopListView::ShownItems() const {
  std::vector<LoopListViewItem*> out;
  for (const auto& item : _shown)
    if (item) out.push_back(item.Get());
  return out;
}

// Shown rows of the kind leave holes that the next UpdateShown fills through the provider; the
// builder stays registered.
void LoopListView::DestroyAllItems(const std::string& prefabName) {
  auto destroy = [&](std::vector<engine::Ref<LoopListViewItem>>& items) {
    std::vector<engine::Ref<LoopListViewItem>> rest;
    for (auto& item : items) {
      if (!item) continue;
      if (item->_prefabName == prefabName)
        engine::Destroy(item->gameObject());
      else
        rest.push_back(item);
    }
    items = std::move(rest);
  };
  destroy(_shown);
  destroy(_pool[prefabName]);
}

void LoopListView::ResetListView() {
  for (auto& item : _shown)
    if (item) Recycle(item.Get());
  _shown.clear();
  _provider = {};
  _count = 0;
  UpdateContentSize();
}

void LoopListView::MovePanelToItemIndex(int index) {
  auto* content = Content();
  if (!content) return;
  // The offset stops where the content's end meets the view's: with a content of 1090 and a view
  // of 400 it is at most 690, so row 8 at 880 ends up below the view's top.
  float maxTop = std::max(0.0f, content->sizeDelta().y - ViewHeight());
  float top = std::clamp(static_cast<float>(index) * Step(), 0.0f, maxTop);
  content->SetAnchoredPosition({content->anchoredPosition().x, top});
  UpdateShown();
}

void LoopListView::LateUpdate() { UpdateShown(); }

}  // namespace common::ui
