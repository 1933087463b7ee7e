// The standard "BUTTON" class in the Windows 3.1 look: push buttons with a black outline
// whose corners are cut, a raised grey face and a thicker outline when default; check
// boxes as a white square with a black frame and a cross when checked.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/controls/button_control.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"

namespace user {

namespace {

void PaintPushButton(win::HWND hwnd, win::HDC hdc, const ButtonState& s) {
  win::RECT r;
  win::GetClientRect(hwnd, &r);
  const win::COLORREF black = win::GetSysColor(win::COLOR_WINDOWFRAME);
  // The outline leaves the four corner pixels to the parent.
  FillSolid(hdc, r.left + 1, r.top, r.right - 1, r.top + 1, black);
  FillSolid(hdc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom, black);
  FillSolid(hdc, r.left, r.top + 1, r.left + 1, r.bottom - 1, black);
  FillSolid(hdc, r.right - 1, r.top + 1, r.right, r.bottom - 1, black);
  win::RECT face = Inset(r, 1, 1);
  if (ButtonType(hwnd) == win::BS_DEFPUSHBUTTON) {
    FrameSolid(hdc, face, black);
    face = Inset(face, 1, 1);
  }
  const int shift = ButtonFace(hdc, face, s.pressed, 2);
  win::COLORREF ink = win::IsWindowEnabled(hwnd) ? win::GetSysColor(win::COLOR_BTNTEXT)
                                                 : win::GetSysColor(win::COLOR_GRAYTEXT);
  DrawCaption(hdc, face, WindowTextOf(hwnd), s.font, ink, shift, s.focused);
}

void PaintCheckBox(win::HWND hwnd, win::HDC hdc, const ButtonState& s) {
  win::RECT r;
  win::GetClientRect(hwnd, &r);
  const int size = 12;
  int top = (r.bottom - r.top - size) / 2;
  win::RECT box{0, static_cast<int16_t>(top), size, static_cast<int16_t>(top + size)};
  const win::COLORREF black = win::GetSysColor(win::COLOR_WINDOWFRAME);
  FillSolid(hdc, box, s.pressed ? win::GetSysColor(win::COLOR_BTNFACE)
                                : win::GetSysColor(win::COLOR_WINDOW));
  FrameSolid(hdc, box, black);
  if (s.checked) {
    // A cross from corner to corner of the inside.
    for (int i = 1; i < size - 1; ++i) {
      FillSolid(hdc, i, top + i, i + 1, top + i + 1, black);
      FillSolid(hdc, size - 1 - i, top + i, size - i, top + i + 1, black);
    }
  }
  win::RECT textArea{static_cast<int16_t>(size + 4), r.top, r.right, r.bottom};
  // Left-aligned: centre within the text's own width.
  std::string text = WindowTextOf(hwnd);
  win::COLORREF ink = win::IsWindowEnabled(hwnd) ? win::GetSysColor(win::COLOR_WINDOWTEXT)
                                                 : win::GetSysColor(win::COLOR_GRAYTEXT);
  win::HGDIOBJ old = s.font ? win::SelectObject(hdc, s.font) : 0;
  int w = win::LOWORD(win::GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())));
  if (old) win::SelectObject(hdc, old);
  textArea.right = static_cast<int16_t>(std::min<int>(r.right, textArea.left + w + 2));
  DrawCaption(hdc, textArea, text, s.font, ink, 0, s.focused);
}

void PaintStandard(win::HWND hwnd, win::HDC hdc, const ButtonState& s) {
  if (IsCheckBoxType(ButtonType(hwnd))) {
    PaintCheckBox(hwnd, hdc, s);
  } else {
    PaintPushButton(hwnd, hdc, s);
  }
}

const ButtonClass kStandard{PaintStandard, false, true, nullptr};

}  // namespace

win::LRESULT StandardButtonProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                win::LPARAM lParam) {
  return ButtonProc(kStandard, hwnd, msg, wParam, lParam);
}

}  // namespace user
