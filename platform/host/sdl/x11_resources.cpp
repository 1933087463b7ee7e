/*
 * Looks up single desktop settings by name in two places: the resource string Xlib holds for a
 * display, and the property published by the owner of the screen's XSETTINGS selection. Both
 * lookups return a copy of the value and treat whatever is missing as an empty string.
 */
#include "platform/host/sdl/x11_resources.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <cstdio>

#include "platform/host/xsettings.h"

namespace host {

std::string X11Resource(void* display, const char* name) {
  Display* dpy = display ? static_cast<Display*>(display) : XOpenDisplay(nullptr);
  if (!dpy) return "";
  std::string value;
  // Xlib fetched this string when the connection was opened, so a display held open for long gives
  // the values of that time. It belongs to the display and is not freed here.
  if (const char* all = XResourceManagerString(dpy)) {
    XrmInitialize();
    if (XrmDatabase db = XrmGetStringDatabase(all)) {
      char* type = nullptr;
      // The value points into the database, so it is copied before that is destroyed. Its size may
      // count a closing NUL: "96" stored with one has size 3, and two characters are copied.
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

std::string X11DesktopSetting(const std::string& name) {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return "";
  char selection[32];
  // Each screen has its own manager selection; screen 0 gives _XSETTINGS_S0.
  std::snprintf(selection, sizeof selection, "_XSETTINGS_S%d", DefaultScreen(dpy));
  std::string value;
  const Window manager = XGetSelectionOwner(dpy, XInternAtom(dpy, selection, False));
  if (manager != None) {
    const Atom property = XInternAtom(dpy, "_XSETTINGS_SETTINGS", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Settings are a few kilobytes; a megabyte is more than any manager publishes.
    if (XGetWindowProperty(dpy, manager, property, 0, 1L << 18, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) == Success &&
        data != nullptr) {
      if (format == 8) {
        const auto all = ParseXSettings(
            std::string_view(reinterpret_cast<const char*>(data), static_cast<size_t>(items)));
        if (auto it = all.find(name); it != all.end()) value = it->second;
      }
      XFree(data);
    }
  }
  XCloseDisplay(dpy);
  return value;
}

}  // namespace host
