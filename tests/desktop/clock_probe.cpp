// Watches the dashboard's clock on the real X server and prints each change of its line:
// "MS LINE SECONDS", MS the wall clock's time (milliseconds since the epoch) of the first
// look that saw it, LINE a hash of the whole line's pixels and SECONDS one of its seconds
// digits alone. Where the line and its seconds lie is worked out with the dashboard's own
// font machinery, for a 24-hour clock with a leading zero ("Time - 13:05:09 ").
//   usage: clock_probe WINDOW SECONDS   (WINDOW: the dashboard's X window, as xdotool gives it)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/gdi/text_change.h"
#include "platform/win.h"

namespace {

int64_t WallMs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

// FNV-1a over a box of the image.
uint64_t Hash(XImage* image, const win::RECT& box, int dx, int dy) {
  uint64_t h = 1469598103934665603ULL;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const unsigned long p = XGetPixel(image, x - dx, y - dy) & 0xFFFFFF;
      for (int k = 0; k < 3; ++k) {
        h ^= (p >> (8 * k)) & 0xFF;
        h *= 1099511628211ULL;
      }
    }
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: clock_probe WINDOW SECONDS\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int64_t seconds = std::atoll(argv[2]);

  // The line's boxes in the window: the client area lies inside a 1-pixel border, the
  // text at (123, 53) of it, in the dashboard's small font.
  const win::HDC dc = win::CreateCompatibleDC(0);
  const win::HFONT font = win::CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  win::SelectObject(dc, font);
  constexpr int kBorder = 1, kTextX = 123, kTextY = 53;
  const win::RECT line = gdi::TextChange(dc, kTextY, kTextX, "", kTextX, "Time - 00:00:00 ");
  const win::RECT seconds59 =
      gdi::TextChange(dc, kTextY, kTextX, "Time - 00:00:00 ", kTextX, "Time - 00:00:59 ");
  // Within the clock box (120, 50, 240, 70) less its outline, which is all a tick repaints.
  const win::RECT inside{121, 51, 239, 69};
  win::RECT box, digits;
  win::IntersectRect(&box, &line, &inside);
  win::IntersectRect(&digits, &seconds59, &box);

  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return 2;
  const int x = box.left + kBorder, y = box.top + kBorder;
  const int w = box.right - box.left, h = box.bottom - box.top;
  uint64_t lastLine = 0;
  const int64_t end = WallMs() + seconds * 1000;
  for (bool first = true; WallMs() < end; first = false) {
    const int64_t at = WallMs();
    XImage* image = XGetImage(dpy, window, x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image) return 1;
    const uint64_t now = Hash(image, box, box.left, box.top);
    if (first || now != lastLine) {
      std::printf("%lld %016llx %016llx\n", static_cast<long long>(at),
                  static_cast<unsigned long long>(now),
                  static_cast<unsigned long long>(Hash(image, digits, box.left, box.top)));
      std::fflush(stdout);
      lastLine = now;
    }
    XDestroyImage(image);
    const timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
  XCloseDisplay(dpy);
  win::DeleteDC(dc);
  win::DeleteObject(font);
  return 0;
}
