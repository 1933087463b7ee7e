#include "platform/host/sdl/x11_resources.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

namespace host {

std::string X11Resource(void* display, const char* name) {
  Display* dpy = display ? static_cast<Display*>(display) : XOpenDisplay(nullptr);
  if (!dpy) return "";
  std::string value;
  if (const char* all = XResourceManagerString(dpy)) {
    XrmInitialize();
    if (XrmDatabase db = XrmGetStringDatabase(all)) {
      char* type = nullptr;
      XrmValue v;
      // The class is the name itself: a resource line names it exactly.
      if (XrmGetResource(db, name, name, &type, &v) && v.addr)
        value.assign(v.addr, v.size > 0 && v.addr[v.size - 1] == '\0' ? v.size - 1 : v.size);
      XrmDestroyDatabase(db);
    }
  }
  if (!display) XCloseDisplay(dpy);
  return value;
}

}  // namespace host
