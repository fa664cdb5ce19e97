/*
 * Readies the UI by shutting its canvas group and calling Init on each view in the object tree,
 * and switches the shield on and off.
 */
#include "games/quorvel/ui/QV_UI.h"

#include <vector>

namespace quorvel {

namespace {
void CollectViews(engine::GameObject* object, std::vector<QV_UIBase*>& out) {
  for (QV_UIBase* view : object->GetComponents<QV_UIBase>()) out.push_back(view);
  for (engine::GameObject* child : object->Children()) CollectViews(child, out);
}
}  // namespace

void QV_UI::Init() {
  auto* group = GetComponent<engine::ui::CanvasGroup>();
  _canvasGroup = group ? group : gameObject()->AddComponent<engine::ui::CanvasGroup>();
  _canvasGroup->interactable = false;
  std::vector<QV_UIBase*> views;
  CollectViews(gameObject(), views);
  // Held as Refs, so a view destroyed during another view's Init is skipped and not called.
  std::vector<engine::Ref<QV_UIBase>> refs(views.begin(), views.end());
  for (auto& view : refs)
    if (view) view->Init();
}

void QV_UI::ShowShield() {
  if (_shield) _shield->SetActive(true);
}

void QV_UI::HideShield() {
  if (_shield) _shield->SetActive(false);
}

}  // namespace quorvel
