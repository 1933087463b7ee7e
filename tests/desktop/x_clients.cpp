// Stands for a number of small programs on the X server: opens N connections, each with a
// window of its own as a program's would be, prints how many it opened and keeps them until
// it is ended.      usage: x_clients N
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  const int wanted = argc > 1 ? std::atoi(argv[1]) : 60;
  std::vector<Display*> clients;
  for (int i = 0; i < wanted; ++i) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
      std::fprintf(stderr, "x_clients: connection %d refused\n", i + 1);
      break;
    }
    XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XFlush(dpy);
    clients.push_back(dpy);
  }
  for (Display* dpy : clients) XSync(dpy, False);
  std::printf("%zu\n", clients.size());
  std::fflush(stdout);
  pause();  // until a signal ends it; the server then closes every connection
  return 0;
}
