// Cursors from our pictures, in colour (the RENDER extension's cursors from an ARGB picture),
// made once for each picture and set on every window of ours.
#include <xcb/render.h>

#include <cstdlib>
#include <vector>

#include "platform/host/x11/x11_host.h"

namespace host {

namespace {

// RENDER's 32-bit picture format with alpha in the top byte, then red, green, blue.
uint32_t Argb32Format(xcb_connection_t* c) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_render_id);
  if (!ext || !ext->present) return 0;
  xcb_render_query_pict_formats_reply_t* r =
      xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr);
  uint32_t found = 0;
  if (r) {
    for (auto it = xcb_render_query_pict_formats_formats_iterator(r); it.rem && !found;
         xcb_render_pictforminfo_next(&it)) {
      const xcb_render_pictforminfo_t& f = *it.data;
      const xcb_render_directformat_t& d = f.direct;
      if (f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == 32 && d.alpha_shift == 24 &&
          d.alpha_mask == 0xFF && d.red_shift == 16 && d.red_mask == 0xFF && d.green_shift == 8 &&
          d.green_mask == 0xFF && d.blue_shift == 0 && d.blue_mask == 0xFF)
        found = f.id;
    }
  }
  std::free(r);
  return found;
}

}  // namespace

void X11Host::SetCursor(const Image* picture) {
  xcb_cursor_t cursor = 0;
  if (picture && picture->width > 0 && picture->height > 0) {
    cursor = cursors_.Find(*picture);
    if (!cursor) {
      if (!renderLooked_) {
        renderFormat_ = Argb32Format(c_);
        renderLooked_ = true;
      }
      if (!renderFormat_) return;  // no colour cursors: the desktop's arrow stays
      // Cursors grow with the windows, block by block.
      const Image big = ScaledImage(*picture, map_.scale);
      // The picture's pixels with their alpha multiplied in, as RENDER takes them.
      std::vector<uint32_t> pixels(big.argb.size());
      for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t p = big.argb[i], a = p >> 24;
        auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
        pixels[i] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
      }
      const xcb_pixmap_t pixmap = xcb_generate_id(c_);
      const xcb_gcontext_t gc = xcb_generate_id(c_);
      const xcb_render_picture_t pict = xcb_generate_id(c_);
      cursor = xcb_generate_id(c_);
      const auto w = static_cast<uint16_t>(big.width), h = static_cast<uint16_t>(big.height);
      xcb_create_pixmap(c_, 32, pixmap, screen_->root, w, h);
      xcb_create_gc(c_, gc, pixmap, 0, nullptr);
      xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, w, h, 0, 0, 0, 32,
                    static_cast<uint32_t>(pixels.size() * 4),
                    reinterpret_cast<const uint8_t*>(pixels.data()));
      xcb_render_create_picture(c_, pict, pixmap, renderFormat_, 0, nullptr);
      xcb_render_create_cursor(c_, cursor, pict, static_cast<uint16_t>(big.hotX),
                               static_cast<uint16_t>(big.hotY));
      xcb_render_free_picture(c_, pict);
      xcb_free_gc(c_, gc);
      xcb_free_pixmap(c_, pixmap);
      cursors_.Add(*picture, cursor);
    }
  }
  if (cursor == cursor_) return;
  cursor_ = cursor;
  // The null cursor is the parent's: the desktop's own arrow.
  for (const auto& [id, w] : windows_) ApplyCursor(w.xid);
  xcb_flush(c_);
}

void X11Host::ApplyCursor(xcb_window_t window) const {
  xcb_change_window_attributes(c_, window, XCB_CW_CURSOR, &cursor_);
}

}  // namespace host
