/*
 * Lays out a world's root canvases and flattens their trees into sorted units of graphics.
 * WalkCanvases filters the registered roots, puts them in hierarchy order, opens a unit per root
 * and sends Walker down its tree; Walker rebuilds layout, refreshes rectangles and carries matrix,
 * group state and clip from parent to child. The units are sorted last with a stable sort, so
 * hierarchy order still decides between equals. Clips are kept in the pixels that Project yields.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {

namespace {

// Most UI objects are not turned: skip the trigonometry for them.
Mat4 LocalMatrix(const Transform& t) {
  Vec3 e = t.LocalEulerAngles();
  if (e.x != 0 || e.y != 0 || e.z != 0) return t.LocalMatrix();
  Vec3 p = t.LocalPosition(), s = t.LocalScale();
  // Without rotation the matrix is scale on the diagonal and position in elements 12 to 14; the
  // remaining entries keep Mat4's defaults.
  Mat4 m;
  m.m[0] = s.x;
  m.m[5] = s.y;
  m.m[10] = s.z;
  m.m[12] = p.x;
  m.m[13] = p.y;
  m.m[14] = p.z;
  return m;
}

// Inherited state, passed by value so that a change made for one child's subtree does not reach
// its siblings.
struct NodeState {
  float alpha = 1;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;
};

struct Walker {
  std::vector<WalkUnit>& units;
  bool collect;

  // Visits a node before its children, which is painter's order. The unit is passed as an index
  // because units grows during the walk and a reference could dangle.
  void Node(GameObject* go, const RectTransform* parentRT, const Mat4& parentWorld, NodeState st,
            size_t unit, bool parentControls, bool isRoot) {
    if (!go->ActiveInHierarchy()) return;
    RectTransform* rt = RectTransform::Of(go);
    const RectTransform::Parts* parts = rt ? &rt->parts() : nullptr;
    bool controls = parts && !parts->layoutControllers.empty();
    // A node whose parent controls layout was laid out by the parent's rebuild.
    if (controls && !parentControls) LayoutRebuilder::Rebuild(*rt);
    Mat4 world;
    if (isRoot) {
      world = parentWorld;
    } else {
      // The rectangle is refreshed before the local matrix is read, so that layout changes above
      // show in this walk. A root skips this: WalkCanvases has refreshed it and supplied its
      // matrix.
      if (rt) rt->RefreshFrom(parentRT);
      world = parentWorld * LocalMatrix(go->transform());
    }
    if (!isRoot && parts && parts->canvas && parts->canvas->overrideSorting) {
      // A canvas that overrides sorting leaves its parent's unit but keeps the root's mode, camera
      // and pixels. Dropping the clip lets it draw outside the masks above it; group alpha still
      // carries over.
      WalkUnit nested;
      nested.canvas = parts->canvas;
      nested.root = units[unit].root;
      nested.sortingOrder = parts->canvas->sortingOrder;
      nested.mode = units[unit].mode;
      nested.camera = units[unit].camera;
      nested.pixelSize = units[unit].pixelSize;
      units.push_back(std::move(nested));
      unit = units.size() - 1;
      st.clipped = false;
    }
    if (parts && parts->group) {
      const CanvasGroup* g = parts->group;
      // Under an inherited alpha of 0.5, a group at 0.4 gives 0.2, or 0.4 when it ignores its
      // parents.
      if (g->ignoreParentGroups) {
        st.alpha = g->alpha;
        st.blocksRaycasts = g->blocksRaycasts;
      } else {
        st.alpha *= g->alpha;
        st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
      }
    }
    if (collect && parts && parts->graphic) {
      WalkItem item;
      item.graphic = parts->graphic;
      item.world = world;
      item.alpha = st.alpha;
      item.visible = !(parts->mask && !parts->mask->showMaskGraphic);
      item.blocksRaycasts = st.blocksRaycasts;
      // This is the clip from above: the node's own mask is applied further down, so it cuts the
      // children and not this graphic.
      item.clipped = st.clipped;
      item.clip = st.clip;
      units[unit].items.push_back(item);
    }
    if (parts && (parts->rectMask || parts->mask)) {
      Rect r = rt->rect();
      if (const RectMask2D* m = parts->rectMask) {
        r = {r.x + m->paddingLeft, r.y + m->paddingBottom,
             r.width - m->paddingLeft - m->paddingRight,
             r.height - m->paddingBottom - m->paddingTop};
      }
      const Vec3 corners[4] = {{r.xMin(), r.yMin(), 0},
                               {r.xMin(), r.yMax(), 0},
                               {r.xMax(), r.yMax(), 0},
                               {r.xMax(), r.yMin(), 0}};
      // Takes the bounding box of the projected corners, so a turned mask clips to an upright
      // rectangle around it.
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (const Vec3& c : corners) {
        Vec2 p = Project(units[unit], world.MultiplyPoint(c));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
      if (st.clipped) {
        x0 = std::max(x0, st.clip.xMin());
        y0 = std::max(y0, st.clip.yMin());
        x1 = std::min(x1, st.clip.xMax());
        y1 = std::min(y1, st.clip.yMax());
      }
      // Disjoint clips leave an empty one: 0 to 100 against 150 to 200 gives x0 150, x1 100 and
      // width 0.
      st.clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
      st.clipped = true;
    }
    for (size_t i = 0; i < go->ChildCount(); ++i)
      Node(go->Child(i), rt, world, st, unit, controls, false);
  }
};

// Hierarchy position of an object: scene load order, then sibling indices from the root.
std::vector<int> HierarchyKey(const GameObject* go, const std::vector<Scene*>& scenes) {
  // Collected from leaf to root with the scene last, then reversed so that comparison starts at
  // the scene. Sibling index 1 under root index 2 in the first scene gives {0, 2, 1}. A scene not
  // in the list sorts last.
  std::vector<int> key;
  for (const GameObject* o = go; o; o = o->Parent()) key.push_back(o->SiblingIndex());
  auto it = std::find(scenes.begin(), scenes.end(), go->GetScene());
  key.push_back(static_cast<int>(it - scenes.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

// Overlays draw above camera canvases; among cameras, the later (deeper) camera is on top.
int LayerClass(const WalkUnit& u) { return u.mode == RenderMode::ScreenSpaceOverlay ? 1 : 0; }
float CameraDepth(const WalkUnit& u) { return u.camera ? u.camera->depth : 0; }

}  // namespace

Vec2 Project(const WalkUnit& unit, Vec3 world) {
  if (unit.mode == RenderMode::WorldSpace && unit.camera)
    return unit.camera->WorldToScreenPoint(world);
  return {world.x, world.y};
}

void WalkCanvases(World& world, const std::function<bool(const Canvas&)>& accept,
                  std::vector<WalkUnit>& out, bool collect,
                  const render::Camera* worldSpaceCamera) {
  out.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : world.Service<CanvasRegistry>().canvases)
    if (c && c->IsActiveAndEnabled() && c->isRootCanvas() && (!accept || accept(*c)))
      roots.push_back(c);
  if (roots.size() > 1) {
    std::vector<Scene*> scenes = world.LoadedScenes();
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    keyed.reserve(roots.size());
    for (Canvas* c : roots) keyed.emplace_back(HierarchyKey(c->gameObject(), scenes), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) roots[i] = keyed[i].second;
  }
  Walker walker{out, collect};
  for (Canvas* c : roots) {
    RectTransform* rt = c->rectTransform();
    if (!rt) continue;
    rt->ForceUpdateRectTransforms();
    WalkUnit u;
    u.canvas = u.root = c;
    u.sortingOrder = c->sortingOrder;
    u.mode = c->EffectiveMode();
    Mat4 rootWorld;
    if (u.mode == RenderMode::WorldSpace) {
      u.camera = worldSpaceCamera ? worldSpaceCamera : c->worldCamera.Get();
      u.pixelSize = u.camera ? u.camera->PixelSize() : Vec2{};
      rootWorld = c->transform().LocalToWorld();
    } else {
      u.camera = c->DrawCamera();
      u.pixelSize = c->PixelSize();
      // Parents of a screen-space root are left out of its matrix, as its space is the screen's
      // pixels.
      rootWorld = c->transform().LocalMatrix();
    }
    // The unit must be in the list before Node runs, which reaches it by index.
    out.push_back(std::move(u));
    walker.Node(c->gameObject(), nullptr, rootWorld, NodeState{}, out.size() - 1, false, true);
  }
  // Nested units were pushed after their root, so at equal order they draw over it.
  std::stable_sort(out.begin(), out.end(), [](const WalkUnit& a, const WalkUnit& b) {
    if (LayerClass(a) != LayerClass(b)) return LayerClass(a) < LayerClass(b);
    if (CameraDepth(a) != CameraDepth(b)) return CameraDepth(a) < CameraDepth(b);
    return a.sortingOrder < b.sortingOrder;
  });
}

}  // namespace engine::ui::detail
