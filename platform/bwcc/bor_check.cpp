// "BorCheck": BWCC's check box: a white square with a black frame, the green BWCC tick
// when checked, and the text in the control's font to its right, vertically centred. It
// draws over its parent's background.
#include <algorithm>

#include "platform/bwcc/bwcc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/user/controls/button_control.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/paint/static_text_layout.h"
#include "platform/user/user.h"

namespace bwcc {

namespace {

constexpr int kBox = 14;  // the frame and a 12 x 12 inside, the tick's size

void PaintBorCheck(win::HWND hwnd, win::HDC hdc, const user::ButtonState& s) {
  win::RECT r;
  win::GetClientRect(hwnd, &r);
  int top = (r.bottom - r.top - kBox) / 2;
  win::RECT box{0, static_cast<int16_t>(top), kBox, static_cast<int16_t>(top + kBox)};
  bool enabled = win::IsWindowEnabled(hwnd);
  user::FillSolid(hdc, box, s.pressed ? kFace : kHighlight);
  user::FrameSolid(hdc, box, enabled ? kBlack : kShadow);
  if (s.checked) {
    win::HICON tick =
        win::LoadIcon(win::kProgramInstance, enabled ? "BWCC_CHECK" : "BWCC_CHECK_GREY");
    if (tick) win::DrawIcon(hdc, 1, top + 1, tick);
  }
  std::string text = user::WindowTextOf(hwnd);
  win::HGDIOBJ old = s.font ? win::SelectObject(hdc, s.font) : 0;
  user::AccelText shown = user::ParseAccel(text);
  win::DWORD extent =
      win::GetTextExtent(hdc, shown.shown.c_str(), static_cast<int>(shown.shown.size()));
  if (old) win::SelectObject(hdc, old);
  int left = kBox + 5;
  win::RECT area{static_cast<int16_t>(left), r.top,
                 static_cast<int16_t>(std::min<int>(r.right, left + win::LOWORD(extent) + 2)),
                 r.bottom};
  user::DrawCaption(hdc, area, text, s.font, enabled ? kBlack : kShadow, 0, s.focused);
}

const user::ButtonClass kBorCheck{PaintBorCheck, false, true, nullptr};

}  // namespace

win::LRESULT BorCheckProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  return user::ButtonProc(kBorCheck, hwnd, msg, wParam, lParam);
}

}  // namespace bwcc
