// Stands for another program taking the keyboard from the dashboard, as its own menu or a
// window manager's key binding does: grabs the keyboard, prints "taken" once it has it,
// and holds it until it is ended.      usage: input_thief
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

int main() {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "input_thief: no display\n");
    return 1;
  }
  // Another client's grab may hold it a moment (a window manager's own): try for 5 s.
  for (int tries = 0; tries < 100; ++tries) {
    if (XGrabKeyboard(dpy, DefaultRootWindow(dpy), False, GrabModeAsync, GrabModeAsync,
                      CurrentTime) == GrabSuccess) {
      XSync(dpy, False);
      std::printf("taken\n");
      std::fflush(stdout);
      pause();  // until a signal ends it; the server then lets the keyboard go
      return 0;
    }
    usleep(50000);
  }
  std::fprintf(stderr, "input_thief: the keyboard could not be grabbed\n");
  return 1;
}
