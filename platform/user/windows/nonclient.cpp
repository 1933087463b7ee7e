// The frame around the client area: the 1-pixel border, the dialog frame and the
// Windows 3.1 caption with its system box, and hit testing on them.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_services.h"
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

void Fill(win::HDC hdc, int l, int t, int r, int b, win::COLORREF color) {
  if (r <= l || b <= t) return;
  win::HBRUSH brush = win::CreateSolidBrush(color);
  win::RECT rc{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
               static_cast<int16_t>(b)};
  win::FillRect(hdc, &rc, brush);
  win::DeleteObject(brush);
}

// A 1-pixel outline just inside (l, t, r, b).
void Outline(win::HDC hdc, int l, int t, int r, int b, win::COLORREF color) {
  Fill(hdc, l, t, r, t + 1, color);
  Fill(hdc, l, b - 1, r, b, color);
  Fill(hdc, l, t, l + 1, b, color);
  Fill(hdc, r - 1, t, r, b, color);
}

// Narrows a window DC (GetWindowDC) to what of r, in window coordinates, is visible.
void ClipWindowDC(const Window& w, win::HDC hdc, win::RECT r) {
  const win::POINT origin = WindowOriginOnSurface(w.hwnd);
  win::OffsetRect(&r, origin.x, origin.y);
  gdi::Region clip = VisibleWindowRegion(w);
  clip.Intersect(r);
  gdi::SetSurfaceDCClip(hdc, origin, clip);
}

bool HasCaption(const Window& w) { return (w.style & win::WS_CAPTION) == win::WS_CAPTION; }

// The system box: the left square of the caption.
win::RECT SystemBox(const Window& w) {
  win::RECT cap = CaptionRectInWindow(w);
  if (!(w.style & win::WS_SYSMENU) || cap.right <= cap.left) return win::RECT{};
  int side = cap.bottom - cap.top;
  return win::RECT{cap.left, cap.top, static_cast<int16_t>(cap.left + side), cap.bottom};
}

void PaintCaption(const Window& w, win::HDC hdc) {
  win::RECT cap = CaptionRectInWindow(w);
  const bool active = w.ncActive;
  Fill(hdc, cap.left, cap.top, cap.right, cap.bottom,
       win::GetSysColor(active ? win::COLOR_ACTIVECAPTION : win::COLOR_INACTIVECAPTION));
  // The line between caption and client area.
  Fill(hdc, cap.left, cap.bottom, cap.right, cap.bottom + 1,
       win::GetSysColor(win::COLOR_WINDOWFRAME));
  int textLeft = cap.left;
  win::RECT box = SystemBox(w);
  if (box.right > box.left) {
    Fill(hdc, box.left, box.top, box.right - 1, box.bottom, win::GetSysColor(win::COLOR_BTNFACE));
    Fill(hdc, box.right - 1, box.top, box.right, box.bottom,
         win::GetSysColor(win::COLOR_WINDOWFRAME));
    // The bar of the system box, with its shadow.
    int side = box.bottom - box.top;
    int barL = box.left + side / 6 + 1, barR = box.right - side / 6 - 2;
    int barT = box.top + side / 2 - 1;
    Fill(hdc, barL + 1, barT + 1, barR + 1, barT + 4, win::GetSysColor(win::COLOR_BTNSHADOW));
    Fill(hdc, barL, barT, barR, barT + 3, win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
    Outline(hdc, barL, barT, barR, barT + 3, win::RGB(0, 0, 0));
    textLeft = box.right;
  }
  if (w.text.empty() || textLeft >= cap.right) return;
  win::HGDIOBJ oldFont = win::SelectObject(hdc, win::GetStockObject(win::SYSTEM_FONT));
  win::SetBkMode(hdc, win::TRANSPARENT);
  win::SetTextColor(hdc, win::GetSysColor(active ? win::COLOR_CAPTIONTEXT
                                                 : win::COLOR_INACTIVECAPTIONTEXT));
  win::SetTextAlign(hdc, win::TA_LEFT | win::TA_TOP);
  const int length = static_cast<int>(w.text.size());
  win::DWORD extent = win::GetTextExtent(hdc, w.text.c_str(), length);
  int textWidth = win::LOWORD(extent), textHeight = win::HIWORD(extent);
  // Centred in the room right of the system box; a title too wide for it starts right
  // after the box and is cut at the right edge.
  int x = std::max<int>(textLeft, (textLeft + cap.right) / 2 - textWidth / 2);
  int y = cap.top + ((cap.bottom - cap.top) - textHeight) / 2;
  win::RECT room{static_cast<int16_t>(textLeft), cap.top, cap.right, cap.bottom};
  ClipWindowDC(w, hdc, room);
  win::TextOut(hdc, x, y, w.text.c_str(), length);
  ClipWindowDC(w, hdc, win::RECT{0, 0, static_cast<int16_t>(w.Width()),
                                 static_cast<int16_t>(w.Height())});
  win::SelectObject(hdc, oldFont);
}

}  // namespace

int DefHitTest(const Window& w, win::POINT screen) {
  win::POINT o = WindowScreenOrigin(w);
  int x = screen.x - o.x, y = screen.y - o.y;
  if (!PointInRect(win::RECT{0, 0, static_cast<int16_t>(w.Width()), static_cast<int16_t>(w.Height())},
                   x, y))
    return win::HTNOWHERE;
  if (PointInRect(ClientRectInWindow(w), x, y)) return win::HTCLIENT;
  if ((w.style & win::WS_VSCROLL) && PointInRect(VScrollBarRect(w.hwnd), x, y))
    return win::HTVSCROLL;
  if (HasCaption(w)) {
    win::RECT cap = CaptionRectInWindow(w);
    if (PointInRect(SystemBox(w), x, y)) return win::HTSYSMENU;
    if (PointInRect(cap, x, y)) return win::HTCAPTION;
  }
  return win::HTBORDER;
}

void DefNcPaint(Window& w) {
  const win::HWND hwnd = w.hwnd;
  win::RECT client = ClientRectInWindow(w);
  const bool framed = client.left > 0 || client.top > 0 || client.bottom < w.Height() ||
                      client.right < w.Width();
  if (!framed) return;
  win::HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  const int W = w.Width(), H = w.Height();
  const win::COLORREF frameColor = win::GetSysColor(win::COLOR_WINDOWFRAME);
  if (HasDialogFrame(w.style)) {
    int f = win::GetSystemMetrics(win::SM_CXDLGFRAME);
    win::COLORREF band =
        win::GetSysColor(w.ncActive ? win::COLOR_ACTIVECAPTION : win::COLOR_INACTIVECAPTION);
    Fill(hdc, 0, 0, W, f, band);
    Fill(hdc, 0, H - f, W, H, band);
    Fill(hdc, 0, 0, f, H, band);
    Fill(hdc, W - f, 0, W, H, band);
    Outline(hdc, 0, 0, W, H, frameColor);
    Outline(hdc, f - 1, f - 1, W - f + 1, H - f + 1, frameColor);
  } else if (w.style & win::WS_BORDER) {
    Outline(hdc, 0, 0, W, H, frameColor);
  }
  if (HasCaption(w)) PaintCaption(w, hdc);
  ReleaseWindowDC(hwnd, hdc);
  // The scroll-bar strip belongs to the scroll-bar code.
  if (Window* x = Find(hwnd); x && (x->style & win::WS_VSCROLL)) RedrawScrollBar(hwnd);
}

}  // namespace user
