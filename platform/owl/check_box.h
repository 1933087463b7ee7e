// TCheckBox: a check box control, created under the class GetClassName() gives.
#pragma once

#include "platform/owl/window.h"

class TCheckBox : public TWindow {
 public:
  // Style WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX: the control toggles itself
  // when clicked and then notifies the parent with WM_COMMAND (id, code). group is the
  // group box it belongs to, if any (kept, not otherwise used).
  TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
            TWindow* group = nullptr, TModule* module = nullptr);

  // "BUTTON"; a derived class may name another control class ("BorCheck").
  const char* GetClassName() override;
  // Applies a state set before the window existed.
  void SetupWindow() override;

  // BM_SETCHECK (win::BF_UNCHECKED 0, win::BF_CHECKED 1); the state is read back with
  // BM_GETCHECK. Before the window exists the state is kept and given to the control when
  // it is created.
  void SetCheck(int state);

  TWindow* Group;

 private:
  int PendingState = win::BF_UNCHECKED;
};
