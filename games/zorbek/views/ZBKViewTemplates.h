#pragma once

namespace zorbek {

// Registers the code-built templates of the barrel game's rule and theme screens by name.
struct ZBKViewTemplates {
  static void Register();
};

}  // namespace zorbek
