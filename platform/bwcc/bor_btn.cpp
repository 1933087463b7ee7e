// "BorBtn": BWCC's push button. A button whose id has face bitmaps in the program (id +
// 1000 up, id + 3000 pressed) is drawn from them, unscaled at its top-left; any other is
// a grey bevelled button with bold text, the OK button (id 1) with its green tick.
#include <algorithm>

#include "platform/bwcc/bwcc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/user/controls/button_control.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/user.h"

namespace bwcc {

namespace {

void LoadFaces(win::HWND hwnd, user::ButtonState& s) {
  int id = win::GetDlgCtrlID(hwnd);
  s.faceUp = win::LoadBitmap(win::kProgramInstance, win::MAKEINTRESOURCE(id + 1000));
  s.faceDown = win::LoadBitmap(win::kProgramInstance, win::MAKEINTRESOURCE(id + 3000));
}

void DrawFace(win::HDC hdc, win::HBITMAP face) {
  win::BITMAP bm;
  win::GetObject(face, sizeof(bm), &bm);
  win::HDC mem = win::CreateCompatibleDC(hdc);
  win::HGDIOBJ old = win::SelectObject(mem, face);
  win::BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, win::SRCCOPY);
  win::SelectObject(mem, old);
  win::DeleteDC(mem);
}

// The OK face: the green tick, then "OK", the pair centred.
void DrawOkFace(win::HDC hdc, const win::RECT& face, win::HFONT font, win::COLORREF ink,
                int shift, bool focus) {
  win::HICON tick = win::LoadIcon(win::kProgramInstance, "BWCC_OK");
  const char* text = "OK";
  win::HGDIOBJ old = win::SelectObject(hdc, font);
  win::DWORD extent = win::GetTextExtent(hdc, text, 2);
  win::SelectObject(hdc, old);
  const int tickW = tick ? 16 : 0, tickH = 14, gap = tick ? 4 : 0;
  int total = tickW + gap + win::LOWORD(extent);
  int left = face.left + (face.right - face.left - total) / 2;
  if (tick) {
    int top = face.top + (face.bottom - face.top - tickH) / 2;
    win::DrawIcon(hdc, left + shift, top + shift, tick);
  }
  win::RECT textArea{static_cast<int16_t>(left + tickW + gap), face.top,
                     static_cast<int16_t>(left + total), face.bottom};
  user::DrawCaption(hdc, textArea, text, font, ink, shift, focus);
}

void PaintBorBtn(win::HWND hwnd, win::HDC hdc, const user::ButtonState& s) {
  if (s.faceUp) {
    DrawFace(hdc, s.pressed && s.faceDown ? s.faceDown : s.faceUp);
    return;
  }
  win::RECT r;
  win::GetClientRect(hwnd, &r);
  user::FrameSolid(hdc, r, kBlack);
  win::RECT face = user::Inset(r, 1, 1);
  // The default button has a second black outline.
  if (user::ButtonType(hwnd) == win::BS_DEFPUSHBUTTON) {
    user::FrameSolid(hdc, face, kBlack);
    face = user::Inset(face, 1, 1);
  }
  user::FillSolid(hdc, face, kFace);
  int shift = 0;
  if (s.pressed) {
    user::Bevel(hdc, face, kShadow, kFace, 1, 0);
    shift = 1;
  } else {
    user::Bevel(hdc, face, kHighlight, kShadow, 2, 2);
  }
  win::COLORREF ink = win::IsWindowEnabled(hwnd) ? kBlack : kShadow;
  win::HFONT font = CreateButtonFont();
  if (win::GetDlgCtrlID(hwnd) == win::IDOK) {
    // BWCC gives id 1 its standard OK face whatever the text.
    DrawOkFace(hdc, face, font, ink, shift, s.focused);
  } else {
    user::DrawCaption(hdc, face, user::WindowTextOf(hwnd), font, ink, shift, s.focused);
  }
  win::DeleteObject(font);
}

const user::ButtonClass kBorBtn{PaintBorBtn, true, false, LoadFaces};

}  // namespace

win::LRESULT BorBtnProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  return user::ButtonProc(kBorBtn, hwnd, msg, wParam, lParam);
}

}  // namespace bwcc
