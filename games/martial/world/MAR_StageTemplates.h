#pragma once

namespace martial {

// Plain static pieces drawn in code for the stage's kinds that need no behaviour of their
// own: boards, capsules, arrows, the field area, warps, warp markers, spikes and the tutorial
// marker. A kind whose template the content or another builder registered keeps that one.
struct MAR_StageTemplates {
  // Registers each missing template by its stage name (once per process is enough).
  static void Register();
};

}  // namespace martial
