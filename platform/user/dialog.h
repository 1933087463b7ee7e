// The dialog manager inside the personality: the standard dialog, static and button
// classes, dialogs made from templates, and what the custom-controls classes share.
#pragma once

#include "platform/kernel/resources.h"
#include "platform/win_types.h"

namespace user {

constexpr char kDialogClass[] = "#32770";

// WM_CTLCOLOR kinds (the high word of lParam; the low word is the control).
constexpr int CTLCOLOR_MSGBOX = 0;
constexpr int CTLCOLOR_BTN = 3;
constexpr int CTLCOLOR_DLG = 4;
constexpr int CTLCOLOR_STATIC = 6;
constexpr win::LONG SS_NOPREFIX = 0x80L;
constexpr win::UINT DM_GETDEFID = win::WM_USER + 0;
constexpr win::UINT DM_SETDEFID = win::WM_USER + 1;
constexpr win::WORD DC_HASDEFID = 0x534B;

// Registers "#32770", "STATIC", "BUTTON", "LISTBOX", "EDIT" and "COMBOBOX" with
// instance 0 unless they exist.
void RegisterControlClasses();
// Registers one of the personality's own classes (instance 0, which outlives the
// program's classes) unless it exists already.
void RegisterSystemClass(const char* name, win::WNDPROC proc, win::UINT style,
                         win::HBRUSH background);

// The dialog manager's window procedure: the dialog procedure first, then the standard
// behaviour. Dialog classes (the standard one and "BorDlg") use it as their procedure.
win::LRESULT DialogWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Asks the parent of a control for its colours (WM_CTLCOLOR); the brush to fill the
// control's background with, 0 for none (draw over what the parent painted).
win::HBRUSH ControlColors(win::HWND control, win::HDC hdc, int kind);

// Fills r with the WM_CTLCOLOR brush of the parent, else the window colour: the
// background of the controls that show the window colour (edits, lists, combo boxes).
void FillControlBackground(win::HWND control, win::HDC hdc, int kind, const win::RECT& r);

// Every window here clips its children out, so nothing is drawn under a control but what
// the control draws: a control without a face of its own first paints what its parent
// would show there, the WM_CTLCOLOR brush or else the parent's erased background.
void PaintParentBackground(win::HWND control, win::HDC hdc, int kind);

// Makes a dialog from a template. The dialog is not yet shown; WM_INITDIALOG has been
// sent. parent is the owner (0 for none); with centre set, the dialog is centred over the
// owner, or over the screen without one, instead of being placed by the template.
struct DialogOptions {
  bool modal = false;
  bool centre = false;
};
win::HWND CreateDialogFromTemplate(const res::DialogTemplate& tpl, win::HINSTANCE instance,
                                   win::HWND parent, win::WNDPROC dlgProc, win::LPARAM init,
                                   const DialogOptions& options);
// Runs a dialog made with modal set until EndDialog; the owner is disabled meanwhile.
int RunModalDialog(win::HWND dialog, win::HWND owner);

// Converts dialog units of a dialog font to pixels, as Windows rounds them.
struct DialogUnits {
  int avgWidth = 0;
  int height = 0;
  int X(int du) const { return (du * avgWidth + (du >= 0 ? 2 : -2)) / 4; }
  int Y(int du) const { return (du * height + (du >= 0 ? 4 : -4)) / 8; }
};

}  // namespace user
