// Where the frame ends and the client area begins, for each kind of frame.
#include "platform/user/user.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {
bool HasCaption(win::LONG style) { return (style & win::WS_CAPTION) == win::WS_CAPTION; }
}  // namespace

bool HasDialogFrame(win::LONG style) {
  if ((style & win::WS_CAPTION) == win::WS_DLGFRAME) return true;
  // The low style bits belong to the window's class; 0x80 asks for a modal frame only of
  // a dialog or other top-level window. On a child it is a control's own style, such as
  // SS_NOPREFIX of a static.
  return (style & win::DS_MODALFRAME) && !(style & win::WS_CHILD);
}

FrameInsets Insets(win::LONG style, win::LONG) {
  FrameInsets in;
  int frame = 0;
  if (HasDialogFrame(style)) {
    frame = win::GetSystemMetrics(win::SM_CXDLGFRAME);
  } else if (style & win::WS_BORDER) {
    frame = win::GetSystemMetrics(win::SM_CXBORDER);
  }
  in.left = in.top = in.right = in.bottom = frame;
  // The caption band sits inside the frame; its last row is the line under it.
  if (HasCaption(style)) in.top += win::GetSystemMetrics(win::SM_CYCAPTION) - 1;
  if (style & win::WS_VSCROLL) in.right += win::GetSystemMetrics(win::SM_CXVSCROLL);
  return in;
}

win::RECT ClientRectInWindow(const Window& w) {
  FrameInsets in = Insets(w.style, w.exStyle);
  int right = w.Width() - in.right, bottom = w.Height() - in.bottom;
  if (right < in.left) right = in.left;
  if (bottom < in.top) bottom = in.top;
  return win::RECT{static_cast<int16_t>(in.left), static_cast<int16_t>(in.top),
                   static_cast<int16_t>(right), static_cast<int16_t>(bottom)};
}

win::RECT VScrollBarRect(win::HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !(w->style & win::WS_VSCROLL)) return win::RECT{};
  win::RECT c = ClientRectInWindow(*w);
  return win::RECT{c.right,
                   c.top,
                   static_cast<int16_t>(c.right + win::GetSystemMetrics(win::SM_CXVSCROLL)),
                   c.bottom};
}

// The caption band in window coordinates, without the line under it; empty without one.
win::RECT CaptionRectInWindow(const Window& w) {
  if (!HasCaption(w.style)) return win::RECT{};
  FrameInsets in = Insets(w.style & ~win::WS_VSCROLL, w.exStyle);
  int frame = in.left;
  return win::RECT{static_cast<int16_t>(frame), static_cast<int16_t>(frame),
                   static_cast<int16_t>(w.Width() - frame),
                   static_cast<int16_t>(in.top - 1)};
}

}  // namespace user
