// The least an idle Trelvio could cost on this machine: a program that does the same
// input and output once a second and draws nothing. It waits on its display connection
// with a one-second timeout, reads the kernel figures the dashboard shows (meminfo, file-nr
// and loadavg; the thread limit once a minute), sleeps on a change watch of win.ini's
// folder as well and looks for the missing win.ini every ten seconds, as the clock's
// settings do, puts two small changed pieces of a 322 x 102 picture on its window, flushes
// and asks for events. bench/idle_cost.sh runs it beside the others.
// With --boxes it also does the least pixel work of the dashboard's second: the gauge and
// clock boxes filled with their background, compared row by row with a copy of what the
// window shows and the changed rows copied there, as the dashboard's upload does; no
// drawing call at all.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const bool boxes = argc > 1 && std::string(argv[1]) == "--boxes";
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return 1;
  constexpr int kWidth = 322, kHeight = 102;
  const Window window = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, kWidth, kHeight,
                                            0, 0, 0xC0C0C0);
  XStoreName(dpy, window, "idle floor");
  XSelectInput(dpy, window, ExposureMask | ButtonPressMask | KeyPressMask | StructureNotifyMask);
  XMapWindow(dpy, window);
  const GC gc = XCreateGC(dpy, window, 0, nullptr);
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight, 0xC0C0C0);
  std::vector<uint32_t> shown = pixels;
  XImage* image = XCreateImage(dpy, DefaultVisual(dpy, DefaultScreen(dpy)),
                               DefaultDepth(dpy, DefaultScreen(dpy)), ZPixmap, 0,
                               reinterpret_cast<char*>(pixels.data()), kWidth, kHeight, 32,
                               kWidth * 4);

  const int meminfo = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  const int fileNr = open("/proc/sys/fs/file-nr", O_RDONLY | O_CLOEXEC);
  const int loadavg = open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
  const int threadsMax = open("/proc/sys/kernel/threads-max", O_RDONLY | O_CLOEXEC);
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string folder = std::string(config ? config : "/tmp") + "/trelvio";
  const std::string winIni = folder + "/win.ini";
  const std::string parent = std::string(config ? config : "/tmp");
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
  // The folder when it exists, else the one it would be made in.
  auto watchFolder = [&] {
    if (inotify_add_watch(watch, folder.c_str(), kChanges) < 0)
      (void)inotify_add_watch(watch, parent.c_str(), kChanges);
  };
  watchFolder();
  char buffer[4096];

  for (unsigned tick = 0;; ++tick) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
    }
    pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {watch, POLLIN, 0}};
    if (poll(fds, 2, 1000) != 0) {
      if (fds[1].revents) (void)!read(watch, buffer, sizeof buffer);
      continue;
    }
    (void)!pread(meminfo, buffer, sizeof buffer, 0);
    (void)!pread(fileNr, buffer, sizeof buffer, 0);
    (void)!pread(loadavg, buffer, sizeof buffer, 0);
    if (tick % 60 == 0) (void)!pread(threadsMax, buffer, sizeof buffer, 0);
    if (tick % 10 == 0) {
      watchFolder();
      struct stat st;
      if (stat(winIni.c_str(), &st) != 0) (void)stat(folder.c_str(), &st);
    }
    if (boxes) {
      struct Box {
        int left, top, right, bottom;
      };
      for (const Box& b : {Box{0, 21, 120, 100}, Box{120, 50, 240, 70}}) {
        for (int y = b.top; y < b.bottom; ++y)
          std::fill(&pixels[static_cast<size_t>(y) * kWidth + b.left],
                    &pixels[static_cast<size_t>(y) * kWidth + b.right], 0xC0C0C0u);
        for (int y = b.top; y < b.bottom; ++y) {
          uint32_t* ours = &pixels[static_cast<size_t>(y) * kWidth + b.left];
          uint32_t* theirs = &shown[static_cast<size_t>(y) * kWidth + b.left];
          const size_t bytes = static_cast<size_t>(b.right - b.left) * 4;
          if (std::memcmp(ours, theirs, bytes) != 0) std::memcpy(theirs, ours, bytes);
        }
      }
    }
    // A changed figure and a changed second, as the dashboard's ticks mostly upload.
    for (int y = 24; y < 34; ++y)
      for (int x = 30; x < 70; ++x) pixels[static_cast<size_t>(y) * kWidth + x] = tick * 97u;
    XPutImage(dpy, window, gc, image, 30, 24, 30, 24, 40, 10);
    XPutImage(dpy, window, gc, image, 200, 60, 200, 60, 10, 12);
    XFlush(dpy);
  }
}
