#pragma once
#include <optional>
#include <string>

// The windowed demo: a title screen built from shapes and text, shown in a real SDL window.
struct WindowDemoOptions {
  std::string screenshot;  // when set: run a moment, save the window's picture there, quit
  int width = 540, height = 960;
};

// Reads "--window" and "--screenshot FILE"; nothing when neither is given (the headless demo).
std::optional<WindowDemoOptions> ParseWindowDemoArgs(int argc, char** argv);
int RunWindowDemo(const WindowDemoOptions& options);
