// What push buttons and check boxes have in common, whichever class draws them: the
// pressed state while the mouse is held inside, the check state, the focus, the font and
// the notifications to the parent. A class supplies only its painting.
#pragma once

#include "platform/win_types.h"

namespace user {

// WM_GETDLGCODE answers, so the dialog manager can find push buttons of any class.
constexpr win::LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr win::LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr win::LRESULT DLGC_BUTTON = 0x2000;
// BM_GETSTATE bits.
constexpr win::LRESULT BST_CHECKED = 0x0003;
constexpr win::LRESULT BST_PUSHED = 0x0004;
constexpr win::LRESULT BST_FOCUS = 0x0008;

struct ButtonState {
  int checked = 0;
  bool pressed = false;   // shown pushed: the mouse or space bar holds it
  bool tracking = false;  // the mouse was pressed on it and is not yet released
  bool spaceDown = false;
  bool focused = false;
  win::HFONT font = 0;
  // Faces a class keeps for the control's life (custom buttons); deleted with it.
  win::HBITMAP faceUp = 0;
  win::HBITMAP faceDown = 0;
};

struct ButtonClass {
  void (*paint)(win::HWND hwnd, win::HDC hdc, const ButtonState& state);
  // A double click notifies BN_DOUBLECLICKED; without it, it counts as a second click.
  bool doubleClicks = false;
  // Has no background of its own: the parent's is painted first (see dialog.h).
  bool transparent = false;
  // Called once the control exists, to load faces and the like.
  void (*create)(win::HWND hwnd, ButtonState& state) = nullptr;
};

// The state of a live button, or null.
ButtonState* FindButton(win::HWND hwnd);

// The window procedure of a button drawn by cls.
win::LRESULT ButtonProc(const ButtonClass& cls, win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                        win::LPARAM lParam);

win::LONG ButtonType(win::HWND hwnd);  // the BS_* kind in the low bits of the style
bool IsCheckBoxType(win::LONG type);

// Tells the parent: WM_COMMAND, wParam the control id, lParam the window and the code.
void NotifyParent(win::HWND hwnd, win::UINT code);

}  // namespace user
