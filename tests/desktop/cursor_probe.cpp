// Prints the hot spot and size of the pointer's cursor as the X server shows it now:
// "XHOT YHOT WIDTH HEIGHT". With --argb the cursor's pixels follow, a row a line, each
// pixel as eight hex digits AARRGGBB: what a colour cursor really looks like on the screen.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool argb = argc > 1 && std::strcmp(argv[1], "--argb") == 0;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return 2;
  XFixesCursorImage* c = XFixesGetCursorImage(dpy);
  if (!c) return 1;
  std::printf("%d %d %d %d\n", c->xhot, c->yhot, c->width, c->height);
  if (argb) {
    for (int y = 0; y < c->height; ++y) {
      for (int x = 0; x < c->width; ++x)
        std::printf("%s%08lx", x ? " " : "", c->pixels[y * c->width + x] & 0xFFFFFFFFul);
      std::printf("\n");
    }
  }
  XFree(c);
  XCloseDisplay(dpy);
  return 0;
}
