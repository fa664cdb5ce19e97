/*
 * Counts frames until at least half a second of real time has passed, then shows the average and
 * starts a new window.
 */
#include "devtools/tools/FpsText.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

std::string FpsText::Format(double fps) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", std::round(fps * 100) / 100);
  std::string number = buffer;
  while (!number.empty() && number.back() == '0') number.pop_back();
  // Zeros are cut only down to the point, so "60.00" becomes "60" and "59.50" becomes "59.5".
  if (!number.empty() && number.back() == '.') number.pop_back();
  return "FPS:" + number;
}

void FpsText::Start() { _text = GetComponent<engine::ui::Text>(); }

void FpsText::Update() {
  ++_frameCount;
  double now = engine::Time::realtimeSinceStartup();
  double elapsed = now - _prevTime;
  if (elapsed < 0.5) return;
  // Dividing by the time really elapsed keeps a late frame from skewing the figure: 30 frames in
  // 0.6 seconds give 50.
  _fps = _frameCount / elapsed;
  if (auto* text = _text.Get()) text->SetText(Format(_fps));
  _frameCount = 0;
  _prevTime = now;
}
