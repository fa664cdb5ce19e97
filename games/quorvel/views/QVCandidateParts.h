#pragma once
#include <string>

#include "ui/icons/PlayerIcon.h"
#include "ui/widgets/AbbreviationText.h"

namespace quorvel {

// A candidate's picture and name as every cell shows them: the picture loaded by address onto
// the icon when it arrives, the name with emoji replaced.
void ShowCandidate(PlayerIcon* icon, AbbreviationText* name, const std::string& imageUrl,
                   const std::string& userName);

}  // namespace quorvel
