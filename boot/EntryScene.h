#pragma once

namespace engine {
class Scene;
}

namespace boot {

// Fills "EntryScene": one object with Entry, whose start routine runs start-up.
void BuildEntryScene(engine::Scene& scene);

}  // namespace boot
