/*
 * Draws the parts of 3-D controls on a device context: filled and framed rectangles, bevels,
 * button faces, triangles, focus dots and captions. Most shapes come down to FillSolid, which
 * takes half-open rectangles (right and bottom are outside) and holds a brush just for the one
 * fill. ButtonFace returns the shift of the contents in the form DrawCaption takes it, so a
 * pressed button's text can move with its face. Nothing is kept between calls; colours, fonts and
 * positions come from the caller or the system.
 */
#include "platform/user/paint/button_draw.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace user {

namespace {
int16_t S(int v) { return static_cast<int16_t>(v); }
}  // namespace

win::RECT Inset(const win::RECT& r, int dx, int dy) {
  return win::RECT{S(r.left + dx), S(r.top + dy), S(r.right - dx), S(r.bottom - dy)};
}

void FillSolid(win::HDC hdc, int left, int top, int right, int bottom, win::COLORREF color) {
  if (right <= left || bottom <= top) return;
  win::RECT r{S(left), S(top), S(right), S(bottom)};
  win::HBRUSH brush = win::CreateSolidBrush(color);
  win::FillRect(hdc, &r, brush);
  win::DeleteObject(brush);
}

void FillSolid(win::HDC hdc, const win::RECT& r, win::COLORREF color) {
  FillSolid(hdc, r.left, r.top, r.right, r.bottom, color);
}

void FrameSolid(win::HDC hdc, const win::RECT& r, win::COLORREF color) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  win::HBRUSH brush = win::CreateSolidBrush(color);
  win::FrameRect(hdc, &r, brush);
  win::DeleteObject(brush);
}

// Ring i lies i pixels inside r. In a 10 by 10 rectangle at 0,0 the first dark ring fills row 9
// and column 9 whole, while the first light ring stops at pixel 8 of row 0 and column 0, so the
// top-right and bottom-left corners stay dark.
void Bevel(win::HDC hdc, const win::RECT& r, win::COLORREF light, win::COLORREF dark,
           int lightWidth, int darkWidth) {
  for (int i = 0; i < darkWidth; ++i) {
    FillSolid(hdc, r.left + i, r.bottom - 1 - i, r.right - i, r.bottom - i, dark);
    FillSolid(hdc, r.right - 1 - i, r.top + i, r.right - i, r.bottom - i, dark);
  }
  for (int i = 0; i < lightWidth; ++i) {
    FillSolid(hdc, r.left + i, r.top + i, r.right - 1 - i, r.top + i + 1, light);
    FillSolid(hdc, r.left + i, r.top + i, r.left + i + 1, r.bottom - 1 - i, light);
  }
}

int ButtonFace(win::HDC hdc, const win::RECT& r, bool pressed, int darkWidth) {
  FillSolid(hdc, r, win::GetSysColor(win::COLOR_BTNFACE));
  const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
  if (pressed) {
    FillSolid(hdc, r.left, r.top, r.right, r.top + 1, shadow);
    FillSolid(hdc, r.left, r.top, r.left + 1, r.bottom, shadow);
    return 1;
  }
  Bevel(hdc, r, win::GetSysColor(win::COLOR_BTNHIGHLIGHT), shadow, 1, darkWidth);
  return 0;
}

void Triangle(win::HDC hdc, int cx, int apexY, int rows, bool up, win::COLORREF color) {
  for (int i = 0; i < rows; ++i) {
    int y = up ? apexY + i : apexY - i;
    // With cx 10, row i = 2 covers pixels 8 to 12, five wide, since the right edge is not drawn.
    FillSolid(hdc, cx - i, y, cx + i + 1, y + 1, color);
  }
}

void FocusDots(win::HDC hdc, const win::RECT& r) {
  // In a rectangle one pixel wide or high, opposite sides coincide and their dots would be
  // inverted twice, which cancels them.
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
  // Every other pixel of the outline, counted from the top-left corner.
  auto dot = [hdc, &r](int x, int y) {
    if (((x - r.left) + (y - r.top)) % 2 != 0) return;
    win::RECT p{S(x), S(y), S(x + 1), S(y + 1)};
    win::InvertRect(hdc, &p);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    dot(x, r.bottom - 1);
  }
  // The corners belong to the rows above; leaving them out keeps them from being inverted back.
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    dot(r.right - 1, y);
  }
}

}  // namespace user

#include "platform/user/paint/dialog_font.h"
#include "platform/user/paint/static_text_layout.h"
#include "platform/user/user.h"

namespace user {

win::RECT DrawCaption(win::HDC hdc, const win::RECT& area, const std::string& text,
                      win::HFONT font, win::COLORREF color, int shift, bool focus) {
  win::HFONT own = font ? 0 : CreateSystemUiFont();
  win::HGDIOBJ old = win::SelectObject(hdc, font ? font : own);
  AccelText shown = ParseAccel(text);
  win::DWORD extent =
      win::GetTextExtent(hdc, shown.shown.c_str(), static_cast<int>(shown.shown.size()));
  int w = win::LOWORD(extent);
  int h = win::HIWORD(extent);
  // For an area from 0 to 80 and text 30 wide, x is 25, or 26 with a shift of 1.
  int x = area.left + (area.right - area.left - w) / 2 + shift;
  int y = area.top + (area.bottom - area.top - h) / 2 + shift;
  win::SetBkMode(hdc, win::TRANSPARENT);
  win::SetTextColor(hdc, color);
  DrawAccelText(hdc, x, y, shown);
  // The old font goes back first, because a font must not be deleted while it is selected into a
  // device context.
  win::SelectObject(hdc, old);
  if (own) win::DeleteObject(own);
  win::RECT box{S(x - 2), S(y - 1), S(x + w + 2), S(y + h + 1)};
  if (focus && !shown.shown.empty()) FocusDots(hdc, box);
  return box;
}

std::string WindowTextOf(win::HWND hwnd) {
  int n = win::GetWindowTextLength(hwnd);
  // One character more than the length, as GetWindowText also writes the closing zero; the resize
  // to the count it returns cuts that off.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  int got = win::GetWindowText(hwnd, s.data(), n + 1);
  s.resize(static_cast<size_t>(got > 0 ? got : 0));
  return s;
}

}  // namespace user
