// The one main window of the platform tests (the first window made is the one that gets the
// input), with a procedure each test sets for itself.
#pragma once

#include <functional>

#include "platform/Messages.h"

namespace testwindow {

using Proc = std::function<platform::LResult(platform::Window*, std::uint32_t, platform::WParam,
                                             platform::LParam)>;

inline Proc& CurrentProc() {
  static Proc proc;
  return proc;
}

// The window; procedure calls go to the test's procedure, or to the default one.
inline platform::Window* Main(Proc proc) {
  static platform::Window* window = [] {
    platform::RegisterWindowClass("test main", [](platform::Window* w, std::uint32_t m,
                                                  platform::WParam wp, platform::LParam lp) {
      if (CurrentProc()) return CurrentProc()(w, m, wp, lp);
      return platform::DefWindowProc(w, m, wp, lp);
    });
    return platform::CreateWindow("test main", "Tarnek's Vellora", 0, 0, 800, 600);
  }();
  CurrentProc() = std::move(proc);
  return window;
}

inline platform::Window* Main() { return platform::MainWindow(); }

}  // namespace testwindow
