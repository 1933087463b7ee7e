// The mouse cursor, the cursor position and the bell.
#include "platform/gdi/gdi_services.h"
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {
win::HCURSOR current = 0;
bool everSet = false;

host::Image ToHostImage(const gdi::IconImage& icon) {
  host::Image img;
  img.width = icon.image.width;
  img.height = icon.image.height;
  img.hotX = icon.hotX;
  img.hotY = icon.hotY;
  img.argb.resize(static_cast<size_t>(img.width) * img.height);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      uint32_t colour = icon.image.At(x, y) & 0xFFFFFF;
      bool transparent = icon.mask.Contains(x, y) && (icon.mask.At(x, y) & 0xFFFFFF) != 0;
      // Where the mask lets the screen through, a non-black image pixel inverts it; a
      // host cursor cannot invert, so that shows as black.
      uint32_t argb = transparent ? (colour ? 0xFF000000u : 0u) : (0xFF000000u | colour);
      img.argb[static_cast<size_t>(y) * img.width + x] = argb;
    }
  }
  return img;
}
}  // namespace

bool HostImageOf(win::HANDLE iconOrCursor, host::Image* out) {
  const gdi::IconImage* image = iconOrCursor ? gdi::GetIconImage(iconOrCursor) : nullptr;
  if (!image) return false;
  *out = ToHostImage(*image);
  return true;
}

void ResetCursor() {
  current = 0;
  everSet = false;
}

}  // namespace user

namespace win {

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = user::current;
  if (cursor == user::current && user::everSet) return old;
  user::current = cursor;
  user::everSet = true;
  host::Image img;
  if (user::HostImageOf(cursor, &img)) {
    host::Current().SetCursor(&img);
  } else {
    host::Current().SetCursor(nullptr);
  }
  return old;
}

void MessageBeep(UINT) { host::Current().Beep(); }

UINT GetDoubleClickTime() { return 500; }

}  // namespace win
