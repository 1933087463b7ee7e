// What the dialog manager keeps for each live dialog.
#pragma once

#include <vector>

#include "platform/win_types.h"

namespace user {

struct DialogState {
  win::WNDPROC dlgProc = nullptr;
  win::HFONT font = 0;
  bool ownsFont = false;
  bool modal = false;
  bool ended = false;
  int result = 0;
  int defId = 0;            // the template's default push button, 0 for none
  win::HWND focusSave = 0;  // the control that had the focus when the dialog went inactive
};

DialogState* FindDialogState(win::HWND dialog);
DialogState& AddDialogState(win::HWND dialog);
// Makes a dialog's window and its state. The dialog owns `font` from then on and shows its
// text in it; when no window can be made the font is deleted at once and the result is 0.
win::HWND CreateDialogWindow(win::LONG exStyle, const char* className, const char* caption,
                             win::LONG style, int x, int y, int width, int height,
                             win::HWND parent, win::HINSTANCE instance, win::HFONT font,
                             bool modal);

// The dialog's controls in tab order (the order they were made in).
std::vector<win::HWND> DialogControls(win::HWND dialog);
// The first visible, enabled WS_TABSTOP control, or 0.
win::HWND FirstTabStop(win::HWND dialog);
// Visible and enabled.
bool CanTakeFocus(win::HWND control);
// The control's WM_GETDLGCODE answer.
win::LRESULT DlgCode(win::HWND control);
bool IsPushButton(win::HWND control);
// The id of the dialog's default push button (DM_GETDEFID), 0 for none.
int DefaultButtonId(win::HWND dialog);
// What Enter, Escape or an access letter does to a button: WM_COMMAND with the id and
// BN_CLICKED to the dialog, or a beep when that button is disabled.
void PressDialogButton(win::HWND dialog, int id);
// Gives a control the focus and lets the push buttons show which one Enter would press.
void FocusControl(win::HWND dialog, win::HWND control);

}  // namespace user
