/*
 * Shortens a label's text to a number of characters or to the height of its rectangle and puts an
 * ellipsis after the cut. SetText keeps the full text in originalText_, shows it, and passes it on
 * as code points to CutToCount or CutToRect. The height cut works by trial: it shows candidates on
 * the label itself and reads the preferred size back, so the text shown last is the result. A size
 * change starts again from the full text, not from the shortened one.
 */
#include "ui/widgets/AbbreviationText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::text::DecodeUtf8;
using engine::text::EncodeUtf8;

// The label while the rectangle cut runs: shows a text and reads its preferred size back.
struct Probe {
  engine::ui::Text& label;
  float height;

  void Show(const std::u32string& s) { label.SetText(EncodeUtf8(s)); }
  float PreferredHeight() const { return label.preferredHeight(); }
  float PreferredWidth() const { return label.preferredWidth(); }
  // This test and the next are strict: a text exactly as high as the rectangle neither overflows
  // nor leaves room.
  bool Overflows() const { return PreferredHeight() > height; }
  bool LeavesRoom() const { return PreferredHeight() < height; }
};

// A carriage return counts as a break of its own, so "a\r\nb" gives three lines, the middle one
// empty. An empty text gives one empty line.
std::vector<std::u32string> SplitLines(std::u32string text) {
  std::replace(text.begin(), text.end(), U'\r', U'\n');
  std::vector<std::u32string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(U'\n', start);
    lines.push_back(text.substr(start, end == std::u32string::npos ? end : end - start));
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  return lines;
}

// An estimate of how many characters fit, from the average width of one; -1 when the text
// gives nothing to measure.
int Estimate(float room, float measuredWidth, size_t length, size_t ellipsisLength) {
  if (length == 0 || measuredWidth <= 0) return -1;
  double perChar = measuredWidth / static_cast<double>(length);
  // For example, room 300 and 20 characters measuring 200 give 10 per character: 30 fit, less 1
  // for the ellipsis, so 29.
  double k = std::floor(room / perChar) - static_cast<double>(ellipsisLength);
  if (!std::isfinite(k)) return -1;
  // Clamped before the cast, because converting a double outside the range of int is undefined.
  return static_cast<int>(std::clamp(k, -1.0, 1e6));
}

}  // namespace

void AbbreviationText::Awake() {
  if (auto* rt = engine::ui::RectTransform::Of(gameObject())) {
    engine::Ref<AbbreviationText> self(this);
    _dimensions = rt->OnDimensionsChanged().Connect([self] {
      if (self) self->SetText(self->GetOriginalText());
    });
  }
  SetText(GetOriginalText());
}

std::string AbbreviationText::GetOriginalText() const {
  if (originalText_.empty() && targetText) return targetText->text();
  return originalText_;
}

void AbbreviationText::SetText(const std::string& text) {
  originalText_ = text;
  engine::ui::Text* label = targetText.Get();
  if (!label) return;
  label->SetText(text);
  // On an inactive object the label keeps the full text, uncut, until this runs again while it is
  // active.
  if (!gameObject()->ActiveInHierarchy()) return;
  if (limitType == LimitType::WordCount)
    CutToCount(DecodeUtf8(text));
  else
    CutToRect(DecodeUtf8(text));
}

void AbbreviationText::CutToCount(const std::u32string& text) {
  // A negative limit turns the cut off. The ellipsis comes on top of the limit: with limit 3,
  // "abcde" becomes "abc…".
  if (characterLimit < 0 || static_cast<size_t>(characterLimit) >= text.size()) return;
  targetText->SetText(EncodeUtf8(text.substr(0, static_cast<size_t>(characterLimit))) +
                      abbreviationLastText);
}

void AbbreviationText::CutToRect(const std::u32string& text) {
  engine::ui::Text& label = *targetText;
  engine::ui::RectTransform* rt = engine::ui::RectTransform::Of(label.gameObject());
  if (!rt) return;
  const float H = rt->rect().height, W = rt->rect().width;
  const float fs = label.fontSize();
  const std::u32string E = DecodeUtf8(abbreviationLastText);
  Probe probe{label, H};
  if (H >= probe.PreferredHeight()) return;  // the whole text fits

  const std::vector<std::u32string> lines = SplitLines(text);
  std::u32string prefix;
  // The prefix collects accepted lines with their breaks until less than two font sizes of height
  // remain; the cut is then sought in this line or the next.
  for (size_t li = 0; li < lines.size(); ++li) {
    const std::u32string& L = lines[li];
    const std::u32string joined = prefix + L;
    probe.Show(joined + E);
    if (H >= probe.PreferredHeight() + 2 * fs) {  // room for about two more lines
      prefix = joined + U"\n";
      continue;
    }
    if (probe.Overflows()) {
      // The cut lies in this line.
      probe.Show(prefix);
      const float hp = probe.PreferredHeight();
      probe.Show(joined + E);
      const float pw = probe.PreferredWidth();
      // With H 100, hp 40 and fs 20 this gives 60 / 20 + 1 = 4 rows, which the estimate treats as
      // one row four times as wide.
      const double rows = std::floor((H - hp) / fs) + 1;
      int k = Estimate(static_cast<float>(W * rows), pw, L.size(), E.size());
      if (k < 0 || static_cast<size_t>(k) >= L.size()) return;
      auto show = [&](int n) { probe.Show(prefix + L.substr(0, static_cast<size_t>(n)) + E); };
      // The estimate is just a starting point. From here the count goes down one by one until the
      // text fits, or up while room is left, and then back to the last count that left room.
      show(k);
      if (probe.Overflows()) {
        while (probe.Overflows() && k >= 2) show(--k);
      } else if (probe.LeavesRoom()) {
        int best = k;
        while (k < static_cast<int>(L.size()) - 1) {
          show(++k);
          if (!probe.LeavesRoom()) break;
          best = k;
        }
        if (best != k) show(best);
      }
      return;
    }
    // The line fits with less than two lines to spare: the cut lies in the next line.
    probe.Show(joined + U"\n" + E);
    // Even the ellipsis alone on a further line is too high, so it goes at the end of this line.
    if (probe.Overflows()) {
      probe.Show(joined + E);
      return;
    }
    if (li + 1 == lines.size()) return;
    const std::u32string& N = lines[li + 1];
    prefix = joined + U"\n";
    // The next line is measured by itself, since the estimate is for a single row of width W.
    probe.Show(N);
    int k = Estimate(W, probe.PreferredWidth(), N.size(), E.size());
    if (k < 0 || static_cast<size_t>(k) >= N.size()) {
      probe.Show(prefix + N + E);
      return;
    }
    auto show = [&](int n) { probe.Show(prefix + N.substr(0, static_cast<size_t>(n)) + E); };
    show(k);
    // The count may fall to zero here, which leaves the ellipsis alone on its line; that was found
    // to fit above.
    if (probe.Overflows()) {
      while (probe.Overflows() && k > 0) show(--k);
    } else if (probe.LeavesRoom()) {
      int best = k;
      while (k < static_cast<int>(N.size())) {
        show(++k);
        if (!probe.LeavesRoom()) break;
        best = k;
      }
      if (best != k) show(best);
    }
    return;
  }
  // Every line left room: the whole text followed by the ellipsis stays.
}
