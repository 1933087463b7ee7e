// Starts a program and tells how long it took to map its first window, as the X server saw
// it: the time from the start to the server's MapNotify of a new child of the root window,
// read on a connection of its own that listens to the root. Polling for visible windows
// with other programs costs more than a small program's whole start-up; this is exact to
// a tenth of a millisecond. For bench/idle_cost.sh, on a display without a window manager.
//
//   first_map PROGRAM [ARGUMENT...]
//   prints "PID MS" once the window is mapped (MS -1 when none was within 10 s) and ends,
//   leaving the program running.
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return 2;
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, False);
  std::fflush(stdout);
  const double start = NowMs();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    close(ConnectionNumber(dpy));
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  double mapped = -1;
  while (mapped < 0 && NowMs() - start < 10000) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == MapNotify && e.xmap.event == DefaultRootWindow(dpy)) {
        mapped = NowMs() - start;
        break;
      }
    }
    if (mapped >= 0) break;
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, 100);
  }
  std::printf("%d %.1f\n", static_cast<int>(pid), mapped);
  XCloseDisplay(dpy);
  return 0;
}
