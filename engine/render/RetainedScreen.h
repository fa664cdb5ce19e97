#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelBox.h"

namespace engine::render {

class SdlDrawListRenderer;

// The screen as last drawn, kept to tell what of a new frame must be drawn again. A frame is a
// row of steps (a camera's clear and list, then the overlays); comparing it with the last one
// gives nothing to draw, a region to draw again (every changed primitive's pixels, widened so
// that nothing is cut where cutting would change its pixels), or the whole screen.
class RetainedScreen {
 public:
  struct Step {
    bool clear = false;
    Color clearColor;
    DrawList list;
  };
  enum class Kind { Unchanged, Region, Full };
  struct Plan {
    Kind kind = Kind::Full;
    PixelBox region;  // for Region
  };

  // Starts the next frame of `width` x `height` pixels; steps are added with AddStep.
  void Begin(int width, int height);
  Step& AddStep();
  // The steps of the frame committed last (the one drawn).
  const std::vector<Step>& Steps() const { return _last.steps; }
  size_t StepCount() const { return _last.count; }
  // Compares the frame built since Begin with the last one and makes it the last one.
  Plan Commit(const SdlDrawListRenderer& drawer);
  // The next frame is drawn whole (the target's pixels were lost or drawn over).
  void Invalidate() { _valid = false; }

  // Above this share of the screen a region is drawn as the whole screen.
  static constexpr double kFullShare = 0.6;

 private:
  // What a batch's texture was when it was drawn (the texture itself may be gone since).
  struct TextureKey {
    uint64_t id = 0, version = 0;
    int filter = 0;
    bool operator==(const TextureKey&) const = default;
  };
  struct Frame {
    int width = 0, height = 0;
    std::vector<Step> steps;
    size_t count = 0;
    std::vector<std::vector<TextureKey>> keys;  // per step, per batch
  };
  // One element of a frame in painter's order: a clear, or a batch of a step.
  struct Element {
    uint32_t step;
    int32_t batch;  // -1: the step's clear
  };
  static void Flatten(const Frame& f, std::vector<Element>& out);
  bool SameElement(const Frame& a, Element ea, const Frame& b, Element eb) const;
  bool SameLook(const Frame& a, Element ea, const Frame& b, Element eb) const;
  // Adds the pixels of a whole element to the damage; false for a clear (all of the screen).
  bool AddElement(const Frame& f, Element e);
  void AddBatchTriangles(const DrawBatch& b, size_t firstTriangle, size_t endTriangle);
  void AddChangedTriangles(const DrawBatch& a, const DrawBatch& b);

  Frame _last, _next;
  bool _valid = false;
  PixelBox _damage;
  float _height = 0;
  std::vector<Element> _lastElements, _nextElements;
};

}  // namespace engine::render
