#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/kana/KeyData.h"
#include "ui/kana/OutputTextItem.h"

// A row of fixed character slots filled from left to right by the kana keyboard. The mark keys
// "゛", "゜" and "小" switch the character just written to its other form and back.
class OutputTextField : public engine::Behaviour {
 public:
  static constexpr const char* DakutenKey = "゛";
  static constexpr const char* HandakutenKey = "゜";
  static constexpr const char* KomojiKey = "小";

  std::function<void(const std::string&)> _outputListener;

  // The keyboard's input.
  void SetOutputText(const KeyData& keyData);
  virtual void DeleteText();
  // The texts of the filled slots, in order, with nothing between them.
  std::string GetOutputText() const;

  int Index() const { return _index; }
  size_t SlotCount() const { return _outputTextItems.size(); }

 protected:
  virtual bool CanOutput() const;
  virtual bool CanDelete() const;
  void Start() override;
  virtual void SetText(const KeyData& keyData);
  virtual void DeleteTextCore();

  OutputTextItem* CurrentOutputTextItem() const { return Slot(_index); }
  OutputTextItem* PrevOutputTextItem() const { return Slot(_index - 1); }
  // The slot at `position`, clamped into the slots; null when there are none.
  OutputTextItem* Slot(int position) const;
  void Notify();

  std::vector<engine::Ref<OutputTextItem>> _outputTextItems;
  int _index = 0;
};
