/*
 * Stores size overrides as plain values and hands them back unchanged through the layout
 * interfaces, so whatever reads those interfaces sees exactly what was last set.
 */
#pragma once
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Overrides the sizes a rectangle asks of its layout group (below 0: not overridden), or takes
// it out of the group's layout.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  // The setters only store the value, without a range check; any number below 0 counts as not set.
  void SetIgnoreLayout(bool v) { _ignoreLayout = v; }
  void SetMinWidth(float v) { _minWidth = v; }
  void SetMinHeight(float v) { _minHeight = v; }
  void SetPreferredWidth(float v) { _preferredWidth = v; }
  void SetPreferredHeight(float v) { _preferredHeight = v; }
  void SetFlexibleWidth(float v) { _flexibleWidth = v; }
  void SetFlexibleHeight(float v) { _flexibleHeight = v; }
  void SetLayoutPriority(int v) { _layoutPriority = v; }

  bool ignoreLayout() const override { return _ignoreLayout; }
  // Nothing needs computing, because the sizes are given and do not depend on content or children.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return _minWidth; }
  float preferredWidth() const override { return _preferredWidth; }
  float flexibleWidth() const override { return _flexibleWidth; }
  float minHeight() const override { return _minHeight; }
  float preferredHeight() const override { return _preferredHeight; }
  float flexibleHeight() const override { return _flexibleHeight; }
  int layoutPriority() const override { return _layoutPriority; }

 private:
  bool _ignoreLayout = false;
  // The default is -1 because 0 is a real override that asks for no space.
  float _minWidth = -1, _minHeight = -1;
  float _preferredWidth = -1, _preferredHeight = -1;
  float _flexibleWidth = -1, _flexibleHeight = -1;
  // One above the 0 that Image reports, so the two differ when both are on one object.
  int _layoutPriority = 1;
};

}  // namespace engine::ui
