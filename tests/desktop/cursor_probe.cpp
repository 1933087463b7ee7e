// Prints the hot spot and size of the pointer's cursor as the X server shows it now:
// "XHOT YHOT WIDTH HEIGHT".
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return 2;
  XFixesCursorImage* c = XFixesGetCursorImage(dpy);
  if (!c) return 1;
  std::printf("%d %d %d %d\n", c->xhot, c->yhot, c->width, c->height);
  XFree(c);
  XCloseDisplay(dpy);
  return 0;
}
