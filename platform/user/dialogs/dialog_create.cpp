// Dialogs from templates: sizes and places from dialog units of the dialog's font, one
// child a template item, WM_INITDIALOG, and the modal loop with the owner disabled.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/resources.h"
#include "platform/user/dialog.h"
#include "platform/user/paint/dialog_font.h"
#include "platform/user/dialogs/dialog_state.h"
#include "platform/user/windows/monitor_placement.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace user {

namespace {

// Class names compare without regard to case, as Windows compares them.
bool SameName(const std::string& a, const char* b) {
  size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool IsPushButtonClass(const std::string& cls) {
  return SameName(cls, "BUTTON") || SameName(cls, "BorBtn");
}

bool IsBackdrop(win::HWND control) {
  const Window* w = Find(control);
  return w && w->cls && SameName(w->cls->name, "BorShade");
}

win::HWND OwnerTopLevel(win::HWND parent) { return parent ? TopLevel(parent) : 0; }

}  // namespace

win::HWND CreateDialogFromTemplate(const res::DialogTemplate& tpl, win::HINSTANCE instance,
                                   win::HWND parent, win::WNDPROC dlgProc, win::LPARAM init,
                                   const DialogOptions& options) {
  RegisterControlClasses();
  const char* className = tpl.className.empty() ? kDialogClass : tpl.className.c_str();

  win::HFONT font = tpl.fontFace.empty()
                        ? CreateSystemUiFont()
                        : CreatePointFont(tpl.fontFace.c_str(), tpl.fontPoints, false);
  FontSize size = MeasureFont(font);
  DialogUnits du{std::max(1, size.avgWidth), std::max(1, size.height)};

  win::LONG style = tpl.style & ~win::WS_VISIBLE;
  win::LONG exStyle = options.modal ? WS_EX_HOST_MODALDIALOG : 0;
  FrameInsets in = Insets(style, exStyle);
  int width = du.X(tpl.cx) + in.left + in.right;
  int height = du.Y(tpl.cy) + in.top + in.bottom;

  // The template places the client area relative to the owner's client area.
  win::POINT origin{0, 0};
  if (parent) win::ClientToScreen(parent, &origin);
  int x = origin.x + du.X(tpl.x) - in.left;
  int y = origin.y + du.Y(tpl.y) - in.top;
  // The monitor of the window it belongs to (the primary one without an owner).
  const win::HWND owner = OwnerTopLevel(parent);
  const win::RECT monitor = MonitorRectOfWindow(owner);
  if (options.centre) {
    win::RECT over = monitor;
    if (owner) win::GetWindowRect(owner, &over);
    x = over.left + (over.right - over.left - width) / 2;
    y = over.top + (over.bottom - over.top - height) / 2;
  }
  // Kept wholly on that monitor, as far as it fits.
  const win::POINT kept = KeepInside(x, y, width, height, monitor);
  x = kept.x;
  y = kept.y;

  win::HWND dlg = CreateDialogWindow(exStyle, className, tpl.caption.c_str(), style, x, y,
                                     width, height, parent, instance, font, options.modal);
  if (!dlg) return 0;

  for (const res::DialogItem& item : tpl.items) {
    win::LONG itemStyle = item.style | win::WS_CHILD;
    win::HWND c = win::CreateWindow(item.className.c_str(), item.text.c_str(), itemStyle,
                                    du.X(item.x), du.Y(item.y), du.X(item.cx), du.Y(item.cy),
                                    dlg, static_cast<win::HMENU>(item.id), instance, nullptr);
    if (!c) continue;
    win::SendMessage(c, win::WM_SETFONT, font, 0);
    DialogState* d = FindDialogState(dlg);
    if (d && !d->defId && IsPushButtonClass(item.className) &&
        (item.style & 0x0F) == win::BS_DEFPUSHBUTTON) {
      d->defId = item.id;
    }
  }

  // A shaded panel is the backdrop of the controls it groups: it goes beneath them all,
  // wherever the template lists it.
  for (win::HWND c : DialogControls(dlg)) {
    if (IsBackdrop(c)) {
      win::SetWindowPos(c, win::HWND_BOTTOM, 0, 0, 0, 0,
                        win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    }
  }

  // The dialog procedure sees messages from WM_INITDIALOG on.
  if (DialogState* d = FindDialogState(dlg)) d->dlgProc = dlgProc;
  win::HWND first = FirstTabStop(dlg);
  win::LRESULT setFocus = win::SendMessage(dlg, win::WM_INITDIALOG, first, init);
  if (!win::IsWindow(dlg)) return 0;
  if (tpl.style & win::WS_VISIBLE || options.modal) win::ShowWindow(dlg, win::SW_SHOWNORMAL);
  if (setFocus && first && !FindDialogState(dlg)->ended) FocusControl(dlg, first);
  return dlg;
}

int RunModalDialog(win::HWND dialog, win::HWND owner) {
  win::HWND top = OwnerTopLevel(owner);
  bool ownerWasEnabled = top && win::IsWindowEnabled(top);
  if (ownerWasEnabled) win::EnableWindow(top, win::FALSE);

  bool quit = false;
  int quitCode = 0;
  for (;;) {
    DialogState* d = FindDialogState(dialog);
    if (!d || d->ended || !win::IsWindow(dialog)) break;
    win::MSG msg;
    if (!win::GetMessage(&msg, 0, 0, 0)) {
      quit = true;
      quitCode = msg.wParam;
      break;
    }
    if (!win::IsDialogMessage(dialog, &msg)) {
      win::TranslateMessage(&msg);
      win::DispatchMessage(&msg);
    }
  }

  DialogState* d = FindDialogState(dialog);
  int result = d && d->ended ? d->result : win::IDCANCEL;
  // The owner comes back before the dialog goes, so the activation returns to it.
  if (ownerWasEnabled && win::IsWindow(top)) win::EnableWindow(top, win::TRUE);
  if (win::IsWindow(dialog)) {
    win::ShowWindow(dialog, win::SW_HIDE);
    if (top && win::IsWindow(top)) win::SetActiveWindow(top);
    win::DestroyWindow(dialog);
  }
  if (quit) win::PostQuitMessage(quitCode);
  return result;
}

}  // namespace user

namespace win {

namespace {

// A template's name is a string or a number.
const res::DialogTemplate* FindTemplate(const char* name) { return res::FindDialog(name); }

}  // namespace

int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND parent, WNDPROC dlgProc,
                   LPARAM init) {
  const res::DialogTemplate* tpl = FindTemplate(templateName);
  if (!tpl) return -1;
  user::DialogOptions options;
  options.modal = true;
  HWND dlg = user::CreateDialogFromTemplate(*tpl, instance, parent, dlgProc, init, options);
  if (!dlg) return -1;
  return user::RunModalDialog(dlg, parent);
}

HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND parent,
                       WNDPROC dlgProc, LPARAM init) {
  const res::DialogTemplate* tpl = FindTemplate(templateName);
  if (!tpl) return 0;
  return user::CreateDialogFromTemplate(*tpl, instance, parent, dlgProc, init,
                                        user::DialogOptions{});
}

}  // namespace win
