#pragma once
// The kit's builders under their first names; new code uses ui/kit/UiKit.h directly.
#include "ui/kit/UiKit.h"

namespace common::shapes {
using kit::AddButton;
using kit::Label;
using kit::MakeCanvas;
using kit::Panel;
using kit::Place;
using kit::Stretch;
}  // namespace common::shapes
