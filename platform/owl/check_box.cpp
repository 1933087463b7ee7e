/*
 * Wraps a self-toggling button control; a check state set early waits in the object until set-up
 * sends it.
 */
#include "platform/owl/check_box.h"

using namespace win;

TCheckBox::TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
                     TWindow* group, TModule* module)
    : TWindow(parent, title, module), Group(group) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Id = id;
  MayRegisterClass = false;
}

const char* TCheckBox::GetClassName() { return "BUTTON"; }

void TCheckBox::SetupWindow() {
  TWindow::SetupWindow();
  // A new check box starts unchecked, so only another state needs sending.
  if (PendingState != BF_UNCHECKED) SendMessage(HWindow, BM_SETCHECK, PendingState, 0);
}

void TCheckBox::SetCheck(int state) {
  // Clicks don't update this field: it holds the last state set here, not necessarily the one
  // shown.
  PendingState = state;
  if (HWindow) SendMessage(HWindow, BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

