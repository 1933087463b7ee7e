// TDialog: a dialog box made from one of the module's dialog templates.
#pragma once

#include "platform/owl/window.h"

class TDialog : public TWindow {
 public:
  // resId names the template (a string, or MAKEINTRESOURCE). A dialog is not created by
  // its parent's set-up; Execute makes it.
  TDialog(TWindow* parent, const char* resId, TModule* module = nullptr);

  // Runs the dialog modally over the parent and gives the code it ended with: IDOK for
  // the OK button (1, or Enter), IDCANCEL for Cancel (2, Escape or a close), or what
  // CloseWindow/EndDialog was given; -1 when the dialog cannot be made.
  int Execute();
  // Makes the dialog modeless (CreateDialogParam); true when it exists.
  bool Create() override;

  // Ends a modal dialog with retValue after asking CanClose; IDCANCEL ends it without
  // asking.
  void CloseWindow(int retValue);
  void EndDialog(int retValue);

  const char* GetResId() const { return ResId; }

  // The dialog procedure used with the personality's dialog functions.
  static win::LRESULT StdDlgProc(win::HWND hwnd, win::UINT msg, win::WPARAM w, win::LPARAM l);

  DECLARE_RESPONSE_TABLE(TDialog);

 protected:
  void CmOk();
  void CmCancel();
  win::LRESULT EvClose(win::WPARAM, win::LPARAM);
  // A dialog procedure answers TRUE for what it handled; the rest is the dialog
  // manager's, so default processing inside a dialog is "not handled" (0).
  win::LRESULT ReceiveMessage(win::UINT msg, win::WPARAM w, win::LPARAM l) override;
  win::LRESULT DefWindowProcFor(win::UINT msg, win::WPARAM w, win::LPARAM l) override;

 private:
  const char* ResId;
  std::string ResName;  // the copy behind ResId when it is a string
  bool Modal = false;
};
