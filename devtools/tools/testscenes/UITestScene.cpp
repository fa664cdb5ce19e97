/*
 * Puts a sample text in a label at start, cuts it to a fixed width and writes the result back.
 * Widths come from the label's layout or from the measurer when one is set.
 */
#include "devtools/tools/testscenes/UITestScene.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"

namespace devtools {

void UITestScene::Start() {
  auto* text = m_Text.Get();
  if (!text) return;
  text->SetText(kSampleText);
  // The sample must already be in the label, because test reads the text from there.
  text->SetText(test(text, kWidth));
}

float UITestScene::GetPreferredWidth(engine::ui::Text* text, const std::string& value) const {
  if (measurer) return measurer(text, value);
  return text ? text->GetPreferredWidth(value) : 0;
}

std::string UITestScene::test(engine::ui::Text* text, float width) {
  std::u32string chars = engine::text::DecodeUtf8(text ? text->text() : std::string());
  std::string result;
  for (size_t i = 0; i < chars.size(); ++i) {
    std::string c;
    engine::text::AppendUtf8(c, chars[i]);
    std::string d;
    if (i + 1 < chars.size()) engine::text::AppendUtf8(d, chars[i + 1]);
    // If each character were 48 wide, six would take 288 and pass, seven 336 and exceed 300, so
    // five remain before the ellipsis. At the last character d is empty, so a text that just fits
    // stays whole.
    if (GetPreferredWidth(text, result + c + d) > width) {
      result += ELLIPSIS;
      engine::Log::Info("break:" + result);
      break;
    }
    result += c;
  }
  return result;
}

void UITestScene::Delete() {
  if (auto* go = _go.Get()) engine::Destroy(go);
}

}  // namespace devtools
