#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

// One item of the debug menu: a label, a tag that scenes remove their items by, and an id that
// is unique for the run.
class DebugItemBase : public engine::Behaviour {
 public:
  // Takes the next id of the run (ids start at 1 and are never reused), writes the label and
  // stores the tag.
  void Init(const std::string& text, const std::string& tag);
  void SetText(const std::string& text);

  int Uid() const { return _uid; }
  // The label's text; empty when the item has no label.
  std::string Name() const;
  const std::string& Tag() const { return _tag; }

 private:
  engine::ui::Text* Label() const;

  int _uid = 0;
  mutable engine::Ref<engine::ui::Text> _text;
  std::string _tag;
};
