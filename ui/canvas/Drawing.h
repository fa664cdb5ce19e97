#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "ui/canvas/CanvasUndoHistory.h"
#include "ui/canvas/DrawingBase.h"
#include "ui/canvas/DrawingEventType.h"
#include "ui/canvas/PixelData.h"

// A finger-drawing canvas: a pixel buffer shown as a point-filtered texture on the object's
// renderer (a raw image or a sprite renderer), drawn one pen sample at a time in black, with an
// undo history of snapshots taken at the end of each stroke (kept as the rectangles that
// changed), and received drawing
// events applied once each. Games with their own event types or sample formats override
// ConvEventType and ReadSamples.
class Drawing : public engine::Behaviour {
 public:
  static constexpr int PenThickness = 8;
  static constexpr engine::Color PenColor = engine::Color::Black();

  // When set (the default), Start calls Init with the word-chain game's resolution; planes that
  // an owner initialises with its own size clear it before the first frame.
  bool initOnStart = true;

  // A white canvas of that size with a fresh texture, the blank snapshot as the whole history
  // and no event processed.
  void Init(int width, int height);
  const engine::render::TexturePtr& GetTexture() const { return _drawTexture; }

  // The pen: a sample with x >= 0 draws; none, or x < 0, ends the stroke.
  void UpdatePixel(const PixelData* pixel);
  void UpdatePixel(const PixelData& pixel) { UpdatePixel(&pixel); }
  void Undo();
  void ResetUndo();
  void Clear();

  // Applies a received event once: any record with `type`, `data` and `id`. False for an id
  // seen before and for an event that changed nothing it knows of.
  template <class EventData>
  bool UpdateEvent(const EventData& eventData) {
    return ApplyEvent(eventData.type, eventData.data, eventData.id);
  }
  virtual bool ApplyEvent(std::string_view type, std::string_view data, int32_t id);

  void Show();
  void Hide();

  const common::DrawingBase* Buffer() const { return _drawing.get(); }
  size_t SnapshotCount() const { return _textureStack.Count(); }
  bool StrokeOpen() const { return _hasPreviousPixel; }
  const std::vector<int32_t>& ProcessedEventList() const { return _processedEventList; }
  // Forgets which events were applied, so that a plane drawn again from its events applies
  // each once more.
  void ClearProcessedEvent();

 protected:
  void Start() override;

  // The kind of a received event's type text; the word-chain game's by default.
  virtual common::DrawingEventType ConvEventType(std::string_view type) const;
  // The samples of an add event's payload; false when it cannot be read.
  virtual bool ReadSamples(std::string_view data, std::vector<PixelData>& out) const;

  bool IsProcessedEvent(int32_t id) const { return _processedIds.count(id) != 0; }
  void AddProcessedEvent(int32_t id);
  // Copies the painted part of the buffer into the texture.
  void UploadTexture();
  void TakeSnapshot();

  std::unique_ptr<common::DrawingBase> _drawing;
  engine::Ref<engine::Behaviour> _renderer;
  engine::render::TexturePtr _drawTexture;
  PixelData _previousPixel;
  bool _hasPreviousPixel = false;
  common::CanvasUndoHistory _textureStack;
  int _dc = 0;
  std::vector<int32_t> _processedEventList;

 private:
  void FindRenderer();
  void ShowTexture();

  std::unordered_set<int32_t> _processedIds;
  // What was uploaded since the last snapshot: all that may differ from it.
  common::DrawingBase::DirtyRect _sinceSnapshot;
  bool _holdUpload = false;  // a batch uploads once at its end
};
