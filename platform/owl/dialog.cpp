/*
 * Runs a dialog modally through Execute or modelessly through Create. Both leave the object in
 * CreatingWindow, from which StdDlgProc binds it to the handle of the first message; later
 * messages find the object by that handle, and ReceiveMessage answers them with TRUE or FALSE as a
 * dialog procedure does.
 */
#include "platform/owl/dialog.h"

#include "platform/owl/window_binding.h"

using namespace win;

DEFINE_RESPONSE_TABLE(TDialog, TWindow,
                      ev::Command(IDOK, &TDialog::CmOk),
                      ev::Command(IDCANCEL, &TDialog::CmCancel),
                      ev::Message(WM_CLOSE, &TDialog::EvClose));

TDialog::TDialog(TWindow* parent, const char* resId, TModule* module)
    : TWindow(parent, nullptr, module) {
  // An integer resource id travels inside the pointer and must not be read as text; a real string
  // is copied so that it outlives the caller's buffer.
  if (resId && !IS_INTRESOURCE(resId)) {
    ResName = resId;
    ResId = ResName.c_str();
  } else {
    ResId = resId;
  }
  AutoCreate = false;
  Attr.Style = 0;
}

int TDialog::Execute() {
  if (HWindow) return -1;
  TWindow* outer = CreatingWindow();
  CreatingWindow() = this;
  Modal = true;
  HWND owner = Parent ? Parent->HWindow : 0;
  int result = DialogBoxParam(GetInstance(), ResId, owner, &TDialog::StdDlgProc, 0);
  Modal = false;
  CreatingWindow() = outer;
  // If WM_NCDESTROY has not already unbound the object, do it here so that it can be executed
  // again.
  if (HWindow) Unbind();
  return result;
}

bool TDialog::Create() {
  if (HWindow) return true;
  TWindow* outer = CreatingWindow();
  CreatingWindow() = this;
  Modal = false;
  HWND owner = Parent ? Parent->HWindow : 0;
  HWND hwnd = CreateDialogParam(GetInstance(), ResId, owner, &TDialog::StdDlgProc, 0);
  CreatingWindow() = outer;
  if (!hwnd && HWindow) Unbind();
  return HWindow != 0;
}

LRESULT TDialog::StdDlgProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  TWindow* self = owl::WindowOf(hwnd);
  if (!self) {
    TWindow* creating = CreatingWindow();
    auto* dialog = dynamic_cast<TDialog*>(creating);
    // A dialog that already has a window is not bound a second time; the unknown handle gets
    // FALSE.
    if (!dialog || dialog->HWindow) return FALSE;
    dialog->Bind(hwnd);
    CreatingWindow() = nullptr;
    self = dialog;
  }
  return self->HandleWithCurrentEvent(hwnd, msg, w, l);
}

LRESULT TDialog::ReceiveMessage(UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_INITDIALOG:
      SetupWindow();
      return TRUE;  // the dialog manager sets the focus
    case WM_COMMAND: {
      bool handled = false;
      DispatchCommand(w, l, &handled);
      return handled ? TRUE : FALSE;
    }
    case WM_NCDESTROY:
      Unbind();
      return FALSE;
    case WM_PAINT:
      // The dialog's class paints the dialog and its template's controls.
      return FALSE;
    default: {
      TEventInfo info = TEventInfo::ForMessage(msg);
      // Dispatch needs the Invoke pointer that a successful Find fills in, so an unlisted message
      // must leave here.
      if (!Find(info)) return FALSE;
      Dispatch(info, w, l);
      return TRUE;
    }
  }
}

LRESULT TDialog::DefWindowProcFor(UINT, WPARAM, LPARAM) { return FALSE; }

void TDialog::CloseWindow(int retValue) {
  if (retValue == IDCANCEL || CanClose()) EndDialog(retValue);
}

void TDialog::EndDialog(int retValue) {
  if (!HWindow) return;
  // A modal dialog must end through win::EndDialog, which makes DialogBoxParam return retValue to
  // Execute; a modeless one is destroyed and retValue is dropped.
  if (Modal) {
    win::EndDialog(HWindow, retValue);
  } else {
    Destroy();
  }
}

void TDialog::CmOk() { CloseWindow(IDOK); }

void TDialog::CmCancel() { EndDialog(IDCANCEL); }

LRESULT TDialog::EvClose(WPARAM, LPARAM) {
  CmCancel();
  return 0;
}
