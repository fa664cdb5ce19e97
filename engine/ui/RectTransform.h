#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class RectMask2D;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;
class CanvasScaler;

// A UI rectangle laid out against its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of itself), an anchored position (pivot from the anchor point) and a size
// delta (size beyond the anchors' span). Rotation and scale are the object's Transform; the
// position is written into the Transform's local position (x, y) whenever the layout changes,
// and a local position written by others (tweens) is read back as a new anchored position.
// The rectangle is recomputed lazily, only when its values or its parent's rectangle changed.
class RectTransform final : public Behaviour {
 public:
  enum class Edge { Left, Right, Top, Bottom };
  enum class Axis { Horizontal, Vertical };

  // The RectTransform of an object (fast path for the canvas walk), or nullptr.
  static RectTransform* Of(const GameObject* object);
  // The object's RectTransform, added when it has none.
  static RectTransform* Ensure(GameObject* object);

  Vec2 anchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vec2 v);
  Vec2 anchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vec2 v);
  // Both anchors at once (the usual case for presets).
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return _pivot; }
  void SetPivot(Vec2 v);
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 v);
  Vec2 sizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 v);
  // Lower-left corner relative to the lower-left anchor; upper-right relative to the upper-right.
  Vec2 offsetMin() const;
  void SetOffsetMin(Vec2 v);
  Vec2 offsetMax() const;
  void SetOffsetMax(Vec2 v);

  // Setters bring the rectangle and the Transform's local position up to date at once.

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // Makes the size along an axis `size` while keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge and places the rectangle `inset` from it with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vec3 corners[4]) const;
  void GetWorldCorners(Vec3 corners[4]) const;
  // Local to world (canvas pixels for screen-space canvases; a screen-space root canvas
  // ignores the transforms of objects above it, as its placement is driven by the screen).
  Mat4 LocalToWorld() const;

  RectTransform* parentRect() const;
  // Raised after the rectangle changed size (not when it only moved).
  Event<>& OnDimensionsChanged() { return _onDimensionsChanged; }

  // Brings the rectangle up to date now (parents first).
  void ForceUpdateRectTransforms() const { EnsureFresh(); }

  // Components of this object that the canvas walk reads; they register while enabled.
  struct Parts {
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    std::vector<ILayoutElement*> layoutElements;
    std::vector<ILayoutController*> layoutControllers;
    int layoutGroups = 0;  // enabled layout groups among the controllers
    ILayoutIgnorer* ignorer = nullptr;
  };
  Parts& parts() { return _parts; }
  const Parts& parts() const { return _parts; }

  // What the layout group above last wrote into this rectangle. A group writes again only when
  // its result changes, so a driven value that a tween moves stays moved until the layout
  // itself changes (as with layouts rebuilt only when marked dirty).
  struct Driven {
    const void* by = nullptr;
    uint64_t pass = 0;
    bool sizeSet[2] = {false, false};
    bool positionSet[2] = {false, false};
    float size[2] = {0, 0};
    float position[2] = {0, 0};
  };
  Driven& driven() { return _driven; }

  // Walk step: brings this rectangle up to date given its (fresh) parent rectangle.
  void RefreshFrom(const RectTransform* parent) const;
  uint64_t Version() const { return _version; }

 protected:
  void OnDestroy() override;

 private:
  friend class Canvas;
  void EnsureFresh() const;
  void MarkDirty() { _dirty = true; }
  void PickUpExternalPosition() const;
  bool DrivenByCanvas() const;

  // Mutable: a root canvas drives its own rectangle from inside the lazy refresh.
  mutable Vec2 _anchorMin{0.5f, 0.5f};
  mutable Vec2 _anchorMax{0.5f, 0.5f};
  mutable Vec2 _pivot{0.5f, 0.5f};
  mutable Vec2 _anchoredPosition{0, 0};
  mutable Vec2 _sizeDelta{100, 100};

  // Cached layout.
  mutable bool _dirty = true;
  mutable Rect _rect{-50, -50, 100, 100};
  mutable Vec2 _anchorRef{0, 0};  // the anchor reference point in the parent's space
  mutable Vec2 _writtenLocal{0, 0};
  mutable bool _written = false;
  mutable uint64_t _version = 0;
  mutable uint64_t _parentVersion = 0;
  mutable const RectTransform* _lastParent = nullptr;
  mutable const GameObject* _parentObject = nullptr;
  mutable Ref<RectTransform> _parentRef;
  mutable bool _parentLooked = false;
  mutable bool _notifying = false;

  Parts _parts;
  Driven _driven;
  Event<> _onDimensionsChanged;
};

}  // namespace engine::ui
