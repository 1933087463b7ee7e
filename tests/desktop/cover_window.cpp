// Lies over a part of the screen as another program's menu or tooltip would: an
// override-redirect window, so that neither the window manager nor the focus take note of
// it. Prints 1 once it is shown and stays until it is ended; then what it covered is
// exposed again.      usage: cover_window X Y WIDTH HEIGHT
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: cover_window X Y WIDTH HEIGHT\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "cover_window: no display\n");
    return 1;
  }
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = 0xFF00FF;  // magenta on the suite's 24-bit screens
  const Window w = XCreateWindow(dpy, DefaultRootWindow(dpy), std::atoi(argv[1]), std::atoi(argv[2]),
                                 static_cast<unsigned>(std::atoi(argv[3])),
                                 static_cast<unsigned>(std::atoi(argv[4])), 0, CopyFromParent,
                                 InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XSelectInput(dpy, w, ExposureMask);
  XMapRaised(dpy, w);
  for (XEvent e;;) {  // shown once its first expose comes
    XNextEvent(dpy, &e);
    if (e.type == Expose) break;
  }
  XSync(dpy, False);
  std::printf("1\n");
  std::fflush(stdout);
  pause();  // until a signal ends it; the server then takes the window away
  return 0;
}
