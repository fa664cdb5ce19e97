/*
 * Maps an anchor preset to a minimum and a maximum anchor and applies them to a rectangle. In
 * both, x runs from 0 at the left to 1 at the right and y from 0 at the bottom to 1 at the top.
 * Point presets use one point twice; stretch presets set the two apart along one axis or both.
 */
#include "frame/util/RectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

std::optional<std::pair<engine::Vec2, engine::Vec2>> RectTransformExtensions::AnchorsOf(
    AnchorPresets allign) {
  using A = AnchorPresets;
  using engine::Vec2;
  auto point = [](float x, float y) { return std::make_pair(Vec2{x, y}, Vec2{x, y}); };
  switch (allign) {
    case A::TopLeft:
      return point(0, 1);
    case A::TopCenter:
      return point(0.5f, 1);
    case A::TopRight:
      return point(1, 1);
    case A::MiddleLeft:
      return point(0, 0.5f);
    case A::MiddleCenter:
      return point(0.5f, 0.5f);
    case A::MiddleRight:
      return point(1, 0.5f);
    case A::BottomLeft:
      return point(0, 0);
    case A::BottonCenter:
      return point(0.5f, 0);
    case A::BottomRight:
      return point(1, 0);
    case A::BottomStretch:
      return std::nullopt;
    case A::VertStretchLeft:
      // Only y differs between the two, so the anchors span the full height along the left edge.
      return std::make_pair(Vec2{0, 0}, Vec2{0, 1});
    case A::VertStretchRight:
      return std::make_pair(Vec2{1, 0}, Vec2{1, 1});
    case A::VertStretchCenter:
      return std::make_pair(Vec2{0.5f, 0}, Vec2{0.5f, 1});
    case A::HorStretchTop:
      return std::make_pair(Vec2{0, 1}, Vec2{1, 1});
    case A::HorStretchMiddle:
      return std::make_pair(Vec2{0, 0.5f}, Vec2{1, 0.5f});
    case A::HorStretchBottom:
      return std::make_pair(Vec2{0, 0}, Vec2{1, 0});
    case A::StretchAll:
      return std::make_pair(Vec2{0, 0}, Vec2{1, 1});
  }
  // A value without a case above is treated like BottomStretch.
  return std::nullopt;
}

void RectTransformExtensions::SetAnchor(engine::ui::RectTransform& rect, AnchorPresets allign,
                                        int offsetX, int offsetY) {
  rect.SetAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
  // Without anchors the rectangle keeps its old ones, though its position has already changed.
  if (auto anchors = AnchorsOf(allign)) rect.SetAnchors(anchors->first, anchors->second);
}
