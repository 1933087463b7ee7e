// The monitors as the X server lists them: RandR 1.5's monitors (which a user can make
// with xrandr --setmonitor, or a virtual screen split in two), else RandR's outputs with
// their CRTCs, else the screen itself; the primary first. And their changes, followed.
#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>

#include "platform/host/monitors.h"
#include "platform/host/x11/x11_host.h"

namespace host {
namespace {

// RandR's outputs with a CRTC lit, the primary output's first.
std::vector<Monitor> FromOutputs(xcb_connection_t* c, xcb_window_t root) {
  std::vector<Monitor> out;
  const auto primaryCookie = xcb_randr_get_output_primary(c, root);
  xcb_randr_get_screen_resources_current_reply_t* res = xcb_randr_get_screen_resources_current_reply(
      c, xcb_randr_get_screen_resources_current(c, root), nullptr);
  xcb_randr_get_output_primary_reply_t* primary =
      xcb_randr_get_output_primary_reply(c, primaryCookie, nullptr);
  const xcb_randr_output_t primaryOutput = primary ? primary->output : 0;
  std::free(primary);
  if (!res) return out;
  const int n = xcb_randr_get_screen_resources_current_outputs_length(res);
  const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(res);
  std::vector<xcb_randr_get_output_info_cookie_t> infoCookies;
  for (int i = 0; i < n; ++i)
    infoCookies.push_back(xcb_randr_get_output_info(c, outputs[i], res->config_timestamp));
  std::vector<std::pair<xcb_randr_get_crtc_info_cookie_t, bool>> crtcCookies;
  for (int i = 0; i < n; ++i) {
    xcb_randr_get_output_info_reply_t* info = xcb_randr_get_output_info_reply(c, infoCookies[i], nullptr);
    if (info && info->connection == XCB_RANDR_CONNECTION_CONNECTED && info->crtc)
      crtcCookies.emplace_back(xcb_randr_get_crtc_info(c, info->crtc, res->config_timestamp),
                               outputs[i] == primaryOutput);
    std::free(info);
  }
  for (auto& [cookie, isPrimary] : crtcCookies) {
    xcb_randr_get_crtc_info_reply_t* crtc = xcb_randr_get_crtc_info_reply(c, cookie, nullptr);
    if (crtc && crtc->width > 0 && crtc->height > 0) {
      const Monitor m{crtc->x, crtc->y, crtc->width, crtc->height};
      // Two outputs showing the same picture are one monitor.
      if (std::find(out.begin(), out.end(), m) == out.end()) {
        if (isPrimary) out.insert(out.begin(), m);
        else out.push_back(m);
      }
    }
    std::free(crtc);
  }
  std::free(res);
  return out;
}

}  // namespace

std::vector<Monitor> X11Host::ReadMonitors() {
  std::vector<Monitor> display;
  const xcb_window_t root = screen_->root;
  if (randrMonitors_) {
    xcb_randr_get_monitors_reply_t* r =
        xcb_randr_get_monitors_reply(c_, xcb_randr_get_monitors(c_, root, 1), nullptr);
    if (r) {
      for (auto it = xcb_randr_get_monitors_monitors_iterator(r); it.rem;
           xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& m = *it.data;
        if (m.width == 0 || m.height == 0) continue;
        const Monitor mon{m.x, m.y, m.width, m.height};
        if (m.primary) display.insert(display.begin(), mon);
        else display.push_back(mon);
      }
    }
    std::free(r);
  }
  if (display.empty() && randrEvent_) display = FromOutputs(c_, root);
  if (display.empty()) display.push_back({0, 0, screen_->width_in_pixels, screen_->height_in_pixels});
  return display;
}

void X11Host::TakeMonitors(const std::vector<Monitor>& display, bool announce) {
  if (announce && display == display_) return;
  const ScreenMap before = map_;
  display_ = display;
  map_ = MapFor(display, map_.scale);
  monitors_ = OnOurScreen(display, map_);
  if (!announce) return;
  // A new primary monitor moves our screen's origin: what stayed put on the display (our
  // windows) moves on our screen by where our old (0, 0) is now.
  const int shiftX = map_.FromHostX(before.ToHostX(0)), shiftY = map_.FromHostY(before.ToHostY(0));
  for (auto& [id, w] : windows_) {
    w.x += shiftX;
    w.y += shiftY;
  }
  Event e;
  e.type = EventType::MonitorsChanged;
  e.screenX = shiftX;
  e.screenY = shiftY;
  Queue(e);
}

}  // namespace host
