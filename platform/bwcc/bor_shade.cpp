// "BorShade": BWCC's shaded panels. Style 1 is the recessed group panel (light grey with a
// dark grey top and left edge and a white bottom and right edge); 2 and 3 are a
// horizontal and a vertical dip line through the middle. The panel takes no mouse input.
#include "platform/bwcc/bwcc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"

namespace bwcc {

namespace {

constexpr win::LONG kHorizontalDip = 2;
constexpr win::LONG kVerticalDip = 3;

void PaintShade(win::HWND hwnd, win::HDC hdc) {
  win::RECT r;
  win::GetClientRect(hwnd, &r);
  win::LONG kind = win::GetWindowLong(hwnd, win::GWL_STYLE) & 0x0F;
  if (kind == kHorizontalDip || kind == kVerticalDip) {
    user::PaintParentBackground(hwnd, hdc, user::CTLCOLOR_STATIC);
  }
  if (kind == kHorizontalDip) {
    int y = (r.bottom - r.top) / 2;
    user::FillSolid(hdc, r.left, y - 1, r.right, y, kShadow);
    user::FillSolid(hdc, r.left, y, r.right, y + 1, kHighlight);
    return;
  }
  if (kind == kVerticalDip) {
    int x = (r.right - r.left) / 2;
    user::FillSolid(hdc, x - 1, r.top, x, r.bottom, kShadow);
    user::FillSolid(hdc, x, r.top, x + 1, r.bottom, kHighlight);
    return;
  }
  // The group panel (style 1), also for kinds this stand-in does not draw otherwise.
  user::FillSolid(hdc, r, kFace);
  user::Bevel(hdc, r, kShadow, kHighlight, 1, 1);
}

}  // namespace

win::LRESULT BorShadeProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  switch (msg) {
    case win::WM_PAINT: {
      win::PAINTSTRUCT ps;
      win::HDC hdc = win::BeginPaint(hwnd, &ps);
      PaintShade(hwnd, hdc);
      win::EndPaint(hwnd, &ps);
      return 0;
    }
    case win::WM_ERASEBKGND:
      return 1;
    case win::WM_NCHITTEST:
      return win::HTTRANSPARENT;
    default:
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace bwcc
