/*
 * Turns pen samples and received events into strokes on a pixel buffer, shows them through a
 * texture and keeps snapshots for undo. Samples paint the buffer, which also writes the texture's
 * bytes; UploadTexture then publishes them and adds the painted area to _sinceSnapshot, which the
 * next snapshot or undo uses up. Init must run before anything can be drawn, since it creates both
 * buffer and texture. ApplyEvent feeds the same pen, undo and clear methods and remembers each id
 * it has handled.
 */
#include "ui/canvas/Drawing.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/render/ColourRaster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"

void Drawing::Start() {
  if (initOnStart)
    Init(common::LoomletDrawingEvents::DRAWING_RESOLUTION,
         common::LoomletDrawingEvents::DRAWING_RESOLUTION);
}

// A raw image wins when the object has both kinds of renderer; with neither, drawing still works
// but nothing shows it.
void Drawing::FindRenderer() {
  if (auto* raw = GetComponent<engine::ui::RawImage>())
    _renderer = raw;
  else if (auto* sprite = GetComponent<engine::render::SpriteRenderer>())
    _renderer = sprite;
  else
    _renderer = nullptr;
}

void Drawing::Init(int width, int height) {
  FindRenderer();
  _drawing = std::make_unique<common::DrawingBase>(width, height);
  // The size is read back from the buffer, which turns a negative width or height into 0, so that
  // the two always match and the texture can serve as mirror.
  _drawTexture = std::make_shared<engine::render::Texture>(_drawing->Width(), _drawing->Height(),
                                                           engine::Color::White());
  _drawTexture->SetFilter(engine::render::FilterMode::Point);
  _drawing->SetMirror(_drawTexture.get());
  // Setting the mirror marked the whole buffer dirty, so this converts all of it once.
  UploadTexture();
  ResetUndo();
  ShowTexture();
  // This blank snapshot is the floor of the history: Undo stops when only one is left.
  TakeSnapshot();
  _hasPreviousPixel = false;
  _processedEventList.clear();
  _processedIds.clear();
}

void Drawing::ShowTexture() {
  engine::Behaviour* renderer = _renderer.Get();
  if (auto* raw = dynamic_cast<engine::ui::RawImage*>(renderer)) {
    // Set only when it differs, as this runs after every sample outside a batch.
    if (raw->texture() != _drawTexture) raw->SetTexture(_drawTexture);
  } else if (auto* sprite = dynamic_cast<engine::render::SpriteRenderer*>(renderer)) {
    if (!sprite->sprite || sprite->sprite->texture != _drawTexture)
      sprite->sprite = engine::render::Sprite::FromTexture(_drawTexture, "Drawing");
  }
}

void Drawing::UploadTexture() {
  if (!_drawing || !_drawTexture) return;
  const auto dirty = _drawing->TakeDirty();
  // The pen writes the texture's bytes as it paints; only other writes are converted here.
  const auto unmirrored = _drawing->TakeUnmirrored();
  if (dirty.Empty() && unmirrored.Empty()) return;
  if (!unmirrored.Empty())
    engine::render::WriteColours(_drawing->GetPixels(), _drawing->Width(), _drawing->Height(),
                                 *_drawTexture, unmirrored.xMin, unmirrored.yMin, unmirrored.xMax,
                                 unmirrored.yMax);
  else
    _drawTexture->Apply();
  // One stroke can span many uploads, so their rectangles add up until a snapshot or an undo
  // resets them.
  _sinceSnapshot = common::CanvasUndoHistory::Union(_sinceSnapshot, dirty);
}

void Drawing::TakeSnapshot() {
  if (!_drawTexture) return;
  // A stroke that ends inside a batch has not been uploaded yet: the snapshot must hold it.
  UploadTexture();
  engine::Log::Info("描画区切り" + std::to_string(_dc));
  ++_dc;
  _textureStack.Push(*_drawTexture, _sinceSnapshot);
  _sinceSnapshot = {};
}

// For samples (10, 10), (20, 10), (-1, 0) this draws a dot, then a line and a second dot, then
// takes one snapshot. The dots round off the ends of the line's flat strips. Further pen-ups take
// no snapshot, because no stroke is open.
void Drawing::UpdatePixel(const PixelData* pixel) {
  if (!_drawTexture) return;
  if (pixel && pixel->x >= 0) {
    const common::Vector2Int at{pixel->x, pixel->y};
    if (_hasPreviousPixel)
      _drawing->DrawLine({_previousPixel.x, _previousPixel.y}, at, PenColor, PenThickness);
    _drawing->DrawPoint(at, PenColor, PenThickness);
    _previousPixel = PixelData{pixel->x, pixel->y};
    _hasPreviousPixel = true;
  } else {
    if (_hasPreviousPixel) TakeSnapshot();
    _hasPreviousPixel = false;
  }
  if (_holdUpload) return;
  UploadTexture();
  ShowTexture();
}

void Drawing::Undo() {
  if (_textureStack.Count() <= 1 || !_drawing || !_drawTexture) return;
  // Whatever was painted and not shown yet also goes back to the snapshot.
  UploadTexture();
  // Paint added since the last snapshot goes together with that snapshot, in one step.
  const auto restored = _textureStack.Pop(*_drawTexture, _sinceSnapshot);
  _sinceSnapshot = {};
  if (!restored.Empty()) {
    // The history only rewrites the texture, so the buffer is read back from it here. Otherwise a
    // later conversion of the buffer would bring the undone stroke back.
    engine::render::ReadColours(*_drawTexture, _drawing->GetPixels(), restored.xMin, restored.yMin,
                                restored.xMax, restored.yMax);
    _drawTexture->Apply();
  }
  ShowTexture();
}

void Drawing::ResetUndo() { _textureStack.Clear(); }

void Drawing::Clear() {
  if (!_drawing || !_drawTexture) return;
  _drawing->Clear();
  UploadTexture();
  // The history is emptied before the new snapshot, which makes the blank canvas its first entry:
  // a clear cannot be undone.
  ResetUndo();
  TakeSnapshot();
  _hasPreviousPixel = false;
}

void Drawing::ClearProcessedEvent() {
  _processedEventList.clear();
  _processedIds.clear();
}

void Drawing::AddProcessedEvent(int32_t id) {
  // The set answers lookups, while the list keeps the ids in the order they were first applied.
  if (_processedIds.insert(id).second) _processedEventList.push_back(id);
}

common::DrawingEventType Drawing::ConvEventType(std::string_view type) const {
  return common::LoomletDrawingEvents::ConvEventDataType(type);
}

// The record reader needs a named field, so a payload such as [{"x":1,"y":2}] is wrapped into an
// object first. On failure `out` is left as it was.
bool Drawing::ReadSamples(std::string_view data, std::vector<PixelData>& out) const {
  std::string wrapped = "{\"data\": ";
  wrapped.append(data);
  wrapped += "}";
  auto parsed = engine::json::Parse(wrapped);
  if (!parsed || !parsed->is_object()) return false;
  PixelDataArray array;
  from_json(*parsed, array);
  out = std::move(array.data);
  return true;
}

bool Drawing::ApplyEvent(std::string_view type, std::string_view data, int32_t id) {
  if (IsProcessedEvent(id)) {
    engine::Log::Info("処理済みイベントデータ:" + std::to_string(id));
    return false;
  }
  bool applied = false;
  switch (ConvEventType(type)) {
    case common::DrawingEventType::Undo:
      Undo();
      applied = true;
      break;
    case common::DrawingEventType::Clear:
      Clear();
      applied = true;
      break;
    case common::DrawingEventType::Add: {
      // A payload that cannot be read draws nothing; its id is still recorded so that it is
      // not tried again.
      std::vector<PixelData> samples;
      if (!ReadSamples(data, samples)) break;
      // Samples of a batch skip their own upload; a pen-up among them still uploads through
      // TakeSnapshot.
      _holdUpload = true;
      for (const PixelData& sample : samples) UpdatePixel(&sample);
      _holdUpload = false;
      if (_drawTexture) {
        UploadTexture();
        ShowTexture();
      }
      applied = true;
      break;
    }
    case common::DrawingEventType::None:
      break;
  }
  // Reached for unknown types too, so a repeat of such an event stops at the id check.
  AddProcessedEvent(id);
  return applied;
}

void Drawing::Show() {
  if (auto* r = _renderer.Get()) r->SetEnabled(true);
}

// Only the renderer is switched off: samples and events still change the canvas while it is
// hidden.
void Drawing::Hide() {
  if (auto* r = _renderer.Get()) r->SetEnabled(false);
}
