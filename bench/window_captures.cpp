// Captures windows of the X server side by side: every INTERVAL milliseconds for SECONDS,
// the pixels of each window given, one right after the other, written to FILE as
// "MS WIDTH HEIGHT" and the raw 32-bit pixels, window after window. For
// bench/compare_on_x.sh, which lays two dashboards' captures side by side.
//   usage: window_captures FILE SECONDS INTERVAL WINDOW...
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int64_t WallMs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: window_captures FILE SECONDS INTERVAL WINDOW...\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  Display* dpy = XOpenDisplay(nullptr);
  if (!out || !dpy) return 1;
  const int64_t end = WallMs() + std::atoll(argv[2]) * 1000;
  const long interval = std::atol(argv[3]);
  std::vector<Window> windows;
  for (int i = 4; i < argc; ++i) windows.push_back(std::strtoul(argv[i], nullptr, 0));
  std::vector<uint32_t> row;
  while (WallMs() < end) {
    // The server takes no other request between the captures of one round.
    XGrabServer(dpy);
    const int64_t at = WallMs();
    for (Window w : windows) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(dpy, w, &a)) return 1;
      XImage* image = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(a.width),
                                static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
      if (!image) return 1;
      const int64_t header[3] = {at, a.width, a.height};
      std::fwrite(header, sizeof header, 1, out);
      row.resize(static_cast<size_t>(a.width));
      for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x)
          row[static_cast<size_t>(x)] = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        std::fwrite(row.data(), sizeof(uint32_t), row.size(), out);
      }
      XDestroyImage(image);
    }
    XUngrabServer(dpy);
    XFlush(dpy);
    const timespec pause{interval / 1000, (interval % 1000) * 1'000'000};
    nanosleep(&pause, nullptr);
  }
  XCloseDisplay(dpy);
  std::fclose(out);
  return 0;
}
