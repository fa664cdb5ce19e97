/*
 * Works out how much of a new frame must be drawn again by comparing it with the frame before.
 * Steps are collected after Begin; Commit then flattens both frames into rows of clears and
 * batches, skips the equal runs at both ends, gathers the old and new pixels of the rest into
 * _damage and widens that box through the drawer. Commit also swaps the two frames, so each Begin
 * and its steps belong to exactly one Commit.
 */
#include "engine/render/RetainedScreen.h"

#include <cstring>

#include "engine/render/SdlDrawListRenderer.h"

namespace engine::render {

namespace {

bool SameVertex(const Vertex& a, const Vertex& b) {
  return std::memcmp(&a, &b, sizeof(Vertex)) == 0;
}

template <class T>
bool SameArray(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool ValidTriangle(const DrawBatch& b, size_t t) {
  for (size_t k = 3 * t; k < 3 * t + 3; ++k)
    if (b.indices[k] < 0 || static_cast<size_t>(b.indices[k]) >= b.vertices.size()) return false;
  return true;
}

// Compares the vertices the indices lead to, not the indices, so a triangle still matches when
// earlier insertions have shifted its vertex numbers.
bool SameTriangle(const DrawBatch& a, size_t ta, const DrawBatch& b, size_t tb) {
  const bool va = ValidTriangle(a, ta), vb = ValidTriangle(b, tb);
  if (!va || !vb) return va == vb;
  for (size_t k = 0; k < 3; ++k)
    if (!SameVertex(a.vertices[a.indices[3 * ta + k]], b.vertices[b.indices[3 * tb + k]]))
      return false;
  return true;
}

}  // namespace

void RetainedScreen::Begin(int width, int height) {
  _next.width = width;
  _next.height = height;
  _next.count = 0;
}

// Slots left from earlier frames are reused with their lists' storage, so each one is reset here.
// The returned reference holds until the next AddStep, which may grow the vector and move the
// steps.
RetainedScreen::Step& RetainedScreen::AddStep() {
  if (_next.count == _next.steps.size()) _next.steps.emplace_back();
  Step& s = _next.steps[_next.count++];
  s.clear = false;
  s.clearColor = Color{};
  s.list.Clear();
  return s;
}

void RetainedScreen::Flatten(const Frame& f, std::vector<Element>& out) {
  out.clear();
  for (size_t i = 0; i < f.count; ++i) {
    if (f.steps[i].clear) out.push_back({static_cast<uint32_t>(i), -1});
    const auto& batches = f.steps[i].list.Batches();
    for (size_t k = 0; k < batches.size(); ++k)
      out.push_back({static_cast<uint32_t>(i), static_cast<int32_t>(k)});
  }
}

// True when two batches differ at most in geometry, so they can be compared triangle by triangle.
// Textures are compared by the keys saved at Commit, which also catches new pixels in the same
// texture. A clear never passes, which sends a changed clear on to AddElement and so to a whole
// redraw.
bool RetainedScreen::SameLook(const Frame& a, Element ea, const Frame& b, Element eb) const {
  if (ea.batch < 0 || eb.batch < 0) return false;
  const DrawBatch& x = a.steps[ea.step].list.Batches()[static_cast<size_t>(ea.batch)];
  const DrawBatch& y = b.steps[eb.step].list.Batches()[static_cast<size_t>(eb.batch)];
  return a.keys[ea.step][static_cast<size_t>(ea.batch)] ==
             b.keys[eb.step][static_cast<size_t>(eb.batch)] &&
         x.clipped == y.clipped && (!x.clipped || x.clip == y.clip);
}

bool RetainedScreen::SameElement(const Frame& a, Element ea, const Frame& b, Element eb) const {
  if ((ea.batch < 0) != (eb.batch < 0)) return false;
  if (ea.batch < 0) return a.steps[ea.step].clearColor == b.steps[eb.step].clearColor;
  if (!SameLook(a, ea, b, eb)) return false;
  const DrawBatch& x = a.steps[ea.step].list.Batches()[static_cast<size_t>(ea.batch)];
  const DrawBatch& y = b.steps[eb.step].list.Batches()[static_cast<size_t>(eb.batch)];
  return SameArray(x.indices, y.indices) && x.vertices.size() == y.vertices.size() &&
         (x.vertices.empty() || std::memcmp(x.vertices.data(), y.vertices.data(),
                                            x.vertices.size() * sizeof(Vertex)) == 0);
}

// Works in the pixel frame of _height, which Commit must set first. Boxes come from the drawer's
// own TriangleBox and ClipBox, so the damage follows the same rounding as the drawing.
void RetainedScreen::AddBatchTriangles(const DrawBatch& b, size_t first, size_t end) {
  PixelBox clip{-100000000, -100000000, 100000000, 100000000};
  if (b.clipped && !SdlDrawListRenderer::ClipBox(b, _height, clip)) return;
  for (size_t t = first; t < end; ++t) {
    if (!ValidTriangle(b, t)) continue;
    const PixelBox box = SdlDrawListRenderer::TriangleBox(b.vertices[b.indices[3 * t]],
                                                          b.vertices[b.indices[3 * t + 1]],
                                                          b.vertices[b.indices[3 * t + 2]], _height)
                             .Intersect(clip);
    _damage = _damage.Union(box.Empty() ? PixelBox{} : box);
  }
}

bool RetainedScreen::AddElement(const Frame& f, Element e) {
  if (e.batch < 0) return false;
  const DrawBatch& b = f.steps[e.step].list.Batches()[static_cast<size_t>(e.batch)];
  AddBatchTriangles(b, 0, b.indices.size() / 3);
  return true;
}

void RetainedScreen::AddChangedTriangles(const DrawBatch& a, const DrawBatch& b) {
  // Most changes touch a few primitives in the middle of a batch (one label's glyphs): keep
  // the equal runs at both ends out of the damage.
  const size_t na = a.indices.size() / 3, nb = b.indices.size() / 3;
  size_t p = 0;
  while (p < na && p < nb && SameTriangle(a, p, b, p)) ++p;
  // Stopping at na - p and nb - p keeps the two runs from overlapping. With 10 old and 12 new
  // triangles, 4 equal at each end, the damage takes old triangles 4 to 5 and new ones 4 to 7.
  size_t s = 0;
  while (s < na - p && s < nb - p && SameTriangle(a, na - 1 - s, b, nb - 1 - s)) ++s;
  AddBatchTriangles(a, p, na - s);
  AddBatchTriangles(b, p, nb - s);
}

RetainedScreen::Plan RetainedScreen::Commit(const SdlDrawListRenderer& drawer) {
  _next.keys.resize(_next.count);
  for (size_t i = 0; i < _next.count; ++i) {
    auto& keys = _next.keys[i];
    keys.clear();
    for (const DrawBatch& b : _next.steps[i].list.Batches())
      keys.push_back(b.texture ? TextureKey{b.texture->Id(), b.texture->Version(),
                                            static_cast<int>(b.texture->Filter())}
                               : TextureKey{});
  }
  // Only a frame that starts by clearing the screen can be drawn in part: otherwise each frame
  // draws over the one before.
  const bool retainable = _next.count > 0 && _next.steps[0].clear;
  Plan plan;
  if (_valid && retainable && _last.width == _next.width && _last.height == _next.height) {
    _height = static_cast<float>(_next.height);
    _damage = {};
    Flatten(_last, _lastElements);
    Flatten(_next, _nextElements);
    const size_t n = _lastElements.size(), m = _nextElements.size();
    size_t p = 0;
    while (p < n && p < m && SameElement(_last, _lastElements[p], _next, _nextElements[p])) ++p;
    // The equal tail is counted back from both ends, so an insertion does not disturb what follows
    // it. If a batch is inserted at place 2 of 5, p is 2 and s is 3, and that one batch is all
    // that remains.
    size_t s = 0;
    while (s < n - p && s < m - p &&
           SameElement(_last, _lastElements[n - 1 - s], _next, _nextElements[m - 1 - s]))
      ++s;
    bool whole = false;
    // With equal counts the remaining elements are paired by place and may differ by a few
    // triangles only. Otherwise there is no pairing, and the old and new elements are added in
    // full: the old ones because their pixels must be uncovered.
    if (n - p - s == m - p - s) {
      for (size_t k = p; k < n - s && !whole; ++k) {
        const Element a = _lastElements[k], b = _nextElements[k];
        if (SameLook(_last, a, _next, b)) {
          AddChangedTriangles(_last.steps[a.step].list.Batches()[static_cast<size_t>(a.batch)],
                              _next.steps[b.step].list.Batches()[static_cast<size_t>(b.batch)]);
        } else {
          whole = !AddElement(_last, a) || !AddElement(_next, b);
        }
      }
    } else {
      for (size_t k = p; k < n - s && !whole; ++k) whole = !AddElement(_last, _lastElements[k]);
      for (size_t k = p; k < m - s && !whole; ++k) whole = !AddElement(_next, _nextElements[k]);
    }
    const PixelBox screen{0, 0, _next.width, _next.height};
    // Changes that lie wholly off the screen leave this empty, so the plan is Unchanged although
    // the lists differ.
    PixelBox region = _damage.Intersect(screen);
    if (!whole && region.Empty()) {
      plan.kind = Kind::Unchanged;
    } else if (!whole) {
      // Growing over one primitive can reach another: repeat until nothing more is cut.
      bool grown = true;
      for (int round = 0; grown && round < 16; ++round) {
        grown = false;
        for (size_t i = 0; i < _next.count; ++i)
          grown =
              drawer.GrowOverUncuttable(_next.steps[i].list, _next.height, screen, region) || grown;
      }
      // The screen cannot be empty here, since the region inside it is not. A region still growing
      // after 16 rounds, or above the share, keeps the plan's default of Full.
      const double share = static_cast<double>(region.Area()) / static_cast<double>(screen.Area());
      if (!grown && share <= kFullShare) {
        plan.kind = Kind::Region;
        plan.region = region;
      }
    }
  }
  // The swap happens for an Unchanged plan too, and hands the older frame's storage to the next
  // Begin.
  std::swap(_last, _next);
  _valid = retainable;
  return plan;
}

}  // namespace engine::render
