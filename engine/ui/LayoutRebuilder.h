#pragma once

namespace engine::ui {

class RectTransform;

// Runs the layout of a subtree: sizes bottom-up, then rectangles top-down, horizontally and
// then vertically. Canvases run it for every layout root before they draw or take pointers.
class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  static void Rebuild(RectTransform& root);
};

}  // namespace engine::ui
