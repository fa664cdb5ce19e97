#include "tests/support/TapSweep.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace testsupport {

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::ui::ExecuteEvents;
using engine::ui::Graphic;
using engine::ui::IPointerClickHandler;
using engine::ui::IPointerDownHandler;
using engine::ui::detail::WalkItem;
using engine::ui::detail::WalkUnit;

// The canvases the event system ray-casts: overlays, and camera or world canvases of cameras
// that draw to the screen.
bool OnScreen(const engine::ui::Canvas& c) {
  using engine::ui::RenderMode;
  switch (c.EffectiveMode()) {
    case RenderMode::ScreenSpaceOverlay:
      return true;
    case RenderMode::ScreenSpaceCamera:
    case RenderMode::WorldSpace: {
      const engine::render::Camera* cam = c.worldCamera.Get();
      return cam && cam->IsActiveAndEnabled() && !cam->targetTexture;
    }
  }
  return false;
}

// A graphic as the screen paints it: its unit, its walk item and its place in painter's order.
struct Painted {
  const WalkUnit* unit = nullptr;
  const WalkItem* item = nullptr;
  size_t order = 0;
};

std::string PathOf(const GameObject* go) {
  if (!go) return "nothing";
  std::string path = go->Name();
  for (const GameObject* p = go->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// Controls a finger taps: click targets, and press targets that are not only a widget's press
// state (a hold button, a tap catcher).
bool IsTapTarget(engine::Behaviour* b) {
  if (dynamic_cast<IPointerClickHandler*>(b)) return true;
  return dynamic_cast<IPointerDownHandler*>(b) && !dynamic_cast<engine::ui::Selectable*>(b);
}

Rect ScreenRect(const Painted& p) {
  const Rect r = p.item->graphic->rectTransform()->rect();
  const engine::Vec3 corners[4] = {{r.xMin(), r.yMin(), 0},
                                   {r.xMin(), r.yMax(), 0},
                                   {r.xMax(), r.yMax(), 0},
                                   {r.xMax(), r.yMin(), 0}};
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const auto& c : corners) {
    const Vec2 s = engine::ui::detail::Project(*p.unit, p.item->world.MultiplyPoint(c));
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect ScreenBounds() {
  return {0, 0, static_cast<float>(engine::Screen::width()),
          static_cast<float>(engine::Screen::height())};
}

bool CoversTheScreen(const Rect& r) {
  const Rect s = ScreenBounds();
  constexpr float kSlack = 1;
  return r.xMin() <= s.xMin() + kSlack && r.yMin() <= s.yMin() + kSlack &&
         r.xMax() >= s.xMax() - kSlack && r.yMax() >= s.yMax() - kSlack;
}

class Screen {
 public:
  explicit Screen(engine::World& world) {
    engine::ui::detail::WalkCanvases(world, OnScreen, units_, true);
    size_t order = 0;
    for (const auto& u : units_)
      for (const auto& item : u.items) painted_[item.graphic] = {&u, &item, order++};
  }

  const Painted* Find(const Graphic* g) const {
    auto it = painted_.find(g);
    return it == painted_.end() ? nullptr : &it->second;
  }

  // The graphic a finger aims at: the widget's target graphic, else the control's own, else the
  // first painted one below it.
  const Painted* FaceOf(GameObject* control, engine::Behaviour* handler) const {
    if (auto* s = dynamic_cast<engine::ui::Selectable*>(handler))
      if (const Painted* p = Find(s->targetGraphic.Get())) return p;
    if (const Painted* p = Find(control->GetComponent<Graphic>())) return p;
    for (Graphic* g : control->GetComponentsInChildren<Graphic>())
      if (const Painted* p = Find(g)) return p;
    return nullptr;
  }

  // The latest painter's place of any graphic of the control.
  size_t TopOrderOf(GameObject* control) const {
    size_t top = 0;
    for (Graphic* g : control->GetComponentsInChildren<Graphic>())
      if (const Painted* p = Find(g)) top = std::max(top, p->order);
    return top;
  }

 private:
  std::vector<WalkUnit> units_;
  std::map<const Graphic*, Painted> painted_;
};

std::optional<Vec2> VisibleCentre(const Painted& face) {
  // Faded out by a canvas group, or on its way out (a hiding view takes no touches).
  if (face.item->alpha <= 0 || !face.item->blocksRaycasts) return std::nullopt;
  Rect area = Intersect(ScreenRect(face), ScreenBounds());
  if (face.item->clipped) area = Intersect(area, face.item->clip);
  if (area.width < 1 || area.height < 1) return std::nullopt;
  return area.center();
}

bool Encloses(const Rect& outer, const Rect& inner) {
  constexpr float kSlack = 1;
  return outer.xMin() <= inner.xMin() + kSlack && outer.yMin() <= inner.yMin() + kSlack &&
         outer.xMax() >= inner.xMax() - kSlack && outer.yMax() >= inner.yMax() - kSlack;
}

// Whether a cover is painted above the control at the point: a full-screen raycast target (a
// dialog's shield under its window, a fade), or a visible shield laid over the whole control
// while it waits. A plate or an invisible box over part of it is no cover but a fault.
bool UnderACover(const Screen& screen, const std::vector<engine::ui::RaycastResult>& hits,
                 GameObject* control, const Painted& face) {
  const size_t top = screen.TopOrderOf(control);
  const Rect faceRect = ScreenRect(face);
  for (const auto& hit : hits) {
    const Painted* p = screen.Find(hit.graphic.Get());
    if (!p || p->order <= top) continue;
    const Rect r = ScreenRect(*p);
    if (CoversTheScreen(r)) return true;
    const bool seen = p->item->visible && p->item->alpha * p->item->graphic->color().a > 0;
    if (seen && Encloses(r, faceRect)) return true;
  }
  return false;
}

// Whether the tap reached another control inside this one (a field's own button, a panel's
// rows): the larger control is tapped where it shows.
bool ReachedAPartOf(GameObject* control, GameObject* pressed) {
  return pressed && pressed != control && pressed->IsChildOf(control);
}

}  // namespace

bool TapSweep::Checked(const std::string& name) const {
  return std::any_of(checked.begin(), checked.end(), [&](const std::string& path) {
    return path == name || (path.size() > name.size() && path.ends_with("/" + name));
  });
}

std::string TapSweep::Describe() const {
  std::ostringstream out;
  for (const auto& f : faults)
    out << "  a tap on " << f.control << " at (" << f.point.x << ", " << f.point.y << ") reached "
        << f.took << "\n";
  out << "  checked:";
  for (const auto& c : checked) out << " " << c << ";";
  if (!covered.empty()) {
    out << "\n  under a cover:";
    for (const auto& c : covered) out << " " << c << ";";
  }
  return out.str();
}

TapSweep SweepTaps(engine::World& world) {
  engine::World::Scope scope(world);
  TapSweep sweep;
  const Screen screen(world);
  auto& events = engine::ui::EventSystem::Of(world);
  std::vector<GameObject*> seen;
  for (engine::Behaviour* b : world.FindObjectsOfType<engine::Behaviour>()) {
    if (!IsTapTarget(b) || !b->IsActiveAndEnabled() || b->IsDestroying()) continue;
    GameObject* control = b->gameObject();
    if (std::find(seen.begin(), seen.end(), control) != seen.end()) continue;
    seen.push_back(control);
    if (auto* s = dynamic_cast<engine::ui::Selectable*>(b); s && !s->IsInteractable()) continue;
    if (!engine::ui::CanvasGroup::AllowsInteraction(control)) continue;
    const Painted* face = screen.FaceOf(control, b);
    if (!face) continue;  // not on a canvas on the screen
    const std::optional<Vec2> point = VisibleCentre(*face);
    if (!point) continue;

    std::vector<engine::ui::RaycastResult> hits;
    events.RaycastAll(*point, hits);
    GameObject* over = hits.empty() ? nullptr : hits.front().gameObject.Get();
    // As the event system picks them on a press and a release.
    GameObject* pressed = ExecuteEvents::GetEventHandler<IPointerDownHandler>(over);
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* clicked = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const bool clicks = ExecuteEvents::CanHandleEvent<IPointerClickHandler>(control);
    const bool lands = pressed == control && (!clicks || clicked == control);
    const std::string path = PathOf(control);
    if (lands) {
      sweep.checked.push_back(path);
      continue;
    }
    if (ReachedAPartOf(control, pressed)) continue;
    if (over && !over->IsChildOf(control) && UnderACover(screen, hits, control, *face)) {
      sweep.covered.push_back(path);
      continue;
    }
    sweep.checked.push_back(path);
    sweep.faults.push_back({path, *point, PathOf(over)});
  }
  return sweep;
}

std::optional<Vec2> TapPoint(engine::World& world, GameObject* control) {
  if (!control) return std::nullopt;
  engine::World::Scope scope(world);
  const Screen screen(world);
  engine::Behaviour* handler = nullptr;
  for (engine::Behaviour* b : control->GetComponents<engine::Behaviour>())
    if (IsTapTarget(b)) handler = b;
  const Painted* face = screen.FaceOf(control, handler);
  return face ? VisibleCentre(*face) : std::nullopt;
}

void ExpectEveryTapLands(engine::World& world, const std::string& screenName,
                         const std::vector<std::string>& mustCheck, const char* file, int line) {
  const ::testing::ScopedTrace trace(file, line, "the " + screenName + " screen");
  const TapSweep sweep = SweepTaps(world);
  EXPECT_TRUE(sweep.faults.empty()) << "on the " << screenName << " screen:\n" << sweep.Describe();
  for (const auto& name : mustCheck)
    EXPECT_TRUE(sweep.Checked(name))
        << "on the " << screenName << " screen, no tappable " << name << ":\n"
        << sweep.Describe();
}

}  // namespace testsupport
