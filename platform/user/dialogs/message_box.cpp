#include "platform/user/dialogs/message_box.h"

#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/user/dialog.h"
#include "platform/user/paint/dialog_font.h"
#include "platform/user/dialogs/dialog_state.h"
#include "platform/user/windows/monitor_placement.h"
#include "platform/user/paint/static_text_layout.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"

namespace user {

namespace {

constexpr int kIconSize = 32;

int16_t S(int v) { return static_cast<int16_t>(v); }

// The box's own procedure: any button ends it with its id; Escape (IDCANCEL) ends a box
// without a Cancel button as OK, as Windows does.
win::LRESULT MessageBoxProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  if (msg == win::WM_INITDIALOG) return win::TRUE;
  if (msg != win::WM_COMMAND) return 0;
  int id = wParam;
  if (id == win::IDCANCEL && !win::GetDlgItem(hwnd, win::IDCANCEL)) id = win::IDOK;
  if (id == win::IDOK || id == win::IDCANCEL) win::EndDialog(hwnd, id);
  return win::TRUE;
}

}  // namespace

MessageBoxLayout LayoutMessageBox(int textWidth, int textHeight, bool hasIcon, int buttonCount,
                                  int buttonWidth, int buttonHeight, int avgCharWidth,
                                  int captionWidth) {
  MessageBoxLayout l;
  const int margin = std::max(8, 2 * avgCharWidth);
  l.gap = margin;
  const int contentHeight = std::max(hasIcon ? kIconSize : 0, textHeight);
  int textX = margin;
  if (hasIcon) {
    l.icon = win::RECT{S(margin), S(margin), S(margin + kIconSize), S(margin + kIconSize)};
    textX = margin + kIconSize + margin;
  }
  // A text shorter than the icon is centred on it.
  int textY = margin + (contentHeight - textHeight) / 2;
  l.text = win::RECT{S(textX), S(textY), S(textX + textWidth), S(textY + textHeight)};
  const int row = buttonCount * buttonWidth + std::max(0, buttonCount - 1) * l.gap;
  // Wide enough for the caption too, with room for the system box beside it.
  const int captionNeed = captionWidth + 2 * margin + win::GetSystemMetrics(win::SM_CYCAPTION);
  l.clientWidth = std::max({textX + textWidth + margin, row + 2 * margin, captionNeed});
  const int buttonsTop = margin + contentHeight + margin;
  l.buttons = win::RECT{S((l.clientWidth - row) / 2), S(buttonsTop),
                        S((l.clientWidth - row) / 2 + row), S(buttonsTop + buttonHeight)};
  l.clientHeight = buttonsTop + buttonHeight + margin;
  return l;
}

const char* MessageBoxIconName(win::UINT flags) {
  switch (flags & 0x00F0) {
    case win::MB_ICONHAND: return "BWCC_STOP";
    case win::MB_ICONEXCLAMATION: return "BWCC_EXCLAMATION";
    default: return nullptr;
  }
}

int RunMessageBox(win::HWND owner, const char* text, const char* caption, win::UINT flags,
                  const MessageBoxLook& look) {
  RegisterControlClasses();
  const std::string body = text ? text : "";
  const std::string title = caption ? caption : "Error";
  const char* iconName = MessageBoxIconName(flags);
  const bool hasIcon = iconName && win::LoadIcon(win::kProgramInstance, iconName);
  const bool withCancel = (flags & 0x000F) == win::MB_OKCANCEL;

  win::HFONT font = CreateSystemUiFont();
  win::HDC screen = win::GetDC(0);
  win::HGDIOBJ old = win::SelectObject(screen, font);
  win::TEXTMETRIC tm;
  win::GetTextMetrics(screen, &tm);
  TextLayoutOptions options;
  options.tabStop = 8 * tm.tmAveCharWidth;
  TextLayout layout = LayoutText(body, MeasureWith(screen), options);
  int captionWidth =
      win::LOWORD(win::GetTextExtent(screen, title.c_str(), static_cast<int>(title.size())));
  win::SelectObject(screen, old);
  win::ReleaseDC(0, screen);

  const int textHeight = static_cast<int>(layout.lines.size()) * tm.tmHeight;
  // Without sizes of its own, a button is ten characters wide and 1.75 lines high.
  const int buttonWidth = look.buttonWidth ? look.buttonWidth : 10 * tm.tmAveCharWidth;
  const int buttonHeight = look.buttonHeight ? look.buttonHeight : tm.tmHeight * 7 / 4;
  MessageBoxLayout l = LayoutMessageBox(layout.width, textHeight, hasIcon, withCancel ? 2 : 1,
                                        buttonWidth, buttonHeight, tm.tmAveCharWidth,
                                        captionWidth);

  const win::LONG style = win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::DS_MODALFRAME;
  win::HWND top = owner ? TopLevel(owner) : 0;
  // A box of no window's (a second copy's note) must not open beneath a window of ours
  // that stays on top, this copy's or another's: it stays on top itself while it shows.
  const win::LONG exStyle = WS_EX_HOST_MODALDIALOG | (top ? 0 : win::WS_EX_TOPMOST);
  FrameInsets in = Insets(style, exStyle);
  const int width = l.clientWidth + in.left + in.right;
  const int height = l.clientHeight + in.top + in.bottom;
  // Centred over its owner and kept on the owner's monitor (the primary one without an
  // owner), as far as it fits.
  const win::RECT monitor = MonitorRectOfWindow(top);
  win::RECT over = monitor;
  if (top) win::GetWindowRect(top, &over);
  const win::POINT kept = KeepInside(over.left + (over.right - over.left - width) / 2,
                                     over.top + (over.bottom - over.top - height) / 2, width,
                                     height, monitor);
  const int x = kept.x, y = kept.y;

  win::HWND dlg = CreateDialogWindow(exStyle, look.dialogClass, title.c_str(),
                                     style, x, y, width, height, top, 0, font, true);
  if (!dlg) return 0;
  DialogState& st = *FindDialogState(dlg);
  st.defId = win::IDOK;

  auto child = [&](const char* cls, const char* t, win::LONG s, const win::RECT& r, int id) {
    win::HWND c = win::CreateWindow(cls, t, s | win::WS_CHILD | win::WS_VISIBLE, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, dlg,
                                    static_cast<win::HMENU>(id), 0, nullptr);
    if (c) win::SendMessage(c, win::WM_SETFONT, font, 0);
    return c;
  };
  if (hasIcon) child("STATIC", iconName, win::SS_ICON, l.icon, -1);
  // One pixel to spare, so the static never wraps a line this layout kept whole.
  win::RECT textBox = l.text;
  textBox.right = S(textBox.right + 1);
  // The text is shown as it is: no "&" in it marks an access letter.
  child("STATIC", body.c_str(), win::SS_LEFT | SS_NOPREFIX, textBox, -1);
  win::RECT b = l.buttons;
  b.right = S(b.left + buttonWidth);
  child(look.buttonClass, "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP | win::WS_GROUP, b,
        win::IDOK);
  if (withCancel) {
    win::OffsetRect(&b, buttonWidth + l.gap, 0);
    child(look.buttonClass, "Cancel", win::BS_PUSHBUTTON | win::WS_TABSTOP, b, win::IDCANCEL);
  }

  st.dlgProc = MessageBoxProc;
  win::SendMessage(dlg, win::WM_INITDIALOG, win::GetDlgItem(dlg, win::IDOK), 0);
  win::ShowWindow(dlg, win::SW_SHOWNORMAL);
  if (win::HWND ok = win::GetDlgItem(dlg, win::IDOK)) FocusControl(dlg, ok);
  return RunModalDialog(dlg, top);
}

}  // namespace user

namespace win {

int MessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  return user::RunMessageBox(owner, text, caption, flags,
                             user::MessageBoxLook{user::kDialogClass, "BUTTON", 0, 0});
}

}  // namespace win
