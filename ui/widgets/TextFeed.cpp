/*
 * Types text through a repeating timer: Play starts it, and each Tick shows one more code point
 * until none is left, then ends the timer and calls the completion listener.
 */
#include "ui/widgets/TextFeed.h"

#include "engine/Timers.h"
#include "engine/text/Utf8.h"

void TextFeed::Show(const std::string& text) {
  if (_uiText) _uiText->SetText(text);
}

void TextFeed::Play() {
  _disposable.Dispose();
  if (_onStartListener) _onStartListener();
  if (static_cast<size_t>(_textCount) >= engine::text::CodePointCount(_text)) {
    Show(_text);
    return;
  }
  engine::Ref<TextFeed> self(this);
  _disposable = engine::rx::Interval(_textFeedSpeed, [self] {
                  if (self) self->Tick();
                }).AddTo(this);
}

void TextFeed::ShowAll() { Show(_text); }

void TextFeed::Stop() { _disposable.Dispose(); }

void TextFeed::Tick() {
  const std::u32string chars = engine::text::DecodeUtf8(_text);
  if (static_cast<size_t>(_textCount) < chars.size()) {
    ++_textCount;
    std::u32string_view all(chars);
    // With "abc" and a count of 2 the label gets "ab", HiddenTag, then "c".
    std::string shown = engine::text::EncodeUtf8(all.substr(0, static_cast<size_t>(_textCount)));
    shown += HiddenTag;
    shown += engine::text::EncodeUtf8(all.substr(static_cast<size_t>(_textCount)));
    Show(shown);
    if (_onUpdateListener) _onUpdateListener();
    return;
  }
  // Reached one interval after the last character appeared.
  _disposable.Dispose();
  if (_onCompleteListener) _onCompleteListener();
}
