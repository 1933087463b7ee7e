// The list box, edit and combo box classes: their styles, messages and notifications,
// the dialog codes the dialog manager asks controls for, and the keyboard state.
#pragma once

#include "platform/win_types.h"

namespace win {

// Virtual keys beyond the basic set.
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F4 = 0x73;

// WM_SYSCOMMAND commands (wParam & 0xFFF0). Alt+Space asks for the window's menu with
// SC_KEYMENU and lParam ' '; Alt+F4 closes with SC_CLOSE.
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_KEYMENU = 0xF100;

// The state of a key as the last key event left it: bit 15 set while it is down.
int GetKeyState(int vk);

// Styles.
constexpr LONG LBS_NOTIFY = 0x0001L;
constexpr LONG LBS_SORT = 0x0002L;
constexpr LONG LBS_OWNERDRAWFIXED = 0x0010L;
constexpr LONG LBS_HASSTRINGS = 0x0040L;
constexpr LONG LBS_NOINTEGRALHEIGHT = 0x0100L;
constexpr LONG ES_LEFT = 0x0000L;
constexpr LONG ES_LOWERCASE = 0x0010L;
constexpr LONG ES_AUTOHSCROLL = 0x0080L;
constexpr LONG CBS_DROPDOWNLIST = 0x0003L;
constexpr LONG CBS_OWNERDRAWFIXED = 0x0010L;
constexpr LONG CBS_SORT = 0x0100L;
constexpr LONG CBS_HASSTRINGS = 0x0200L;

// List box messages and notifications.
constexpr UINT LB_ADDSTRING = WM_USER + 1;
constexpr UINT LB_INSERTSTRING = WM_USER + 2;
constexpr UINT LB_DELETESTRING = WM_USER + 3;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETTEXT = WM_USER + 10;
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_SELECTSTRING = WM_USER + 13;
constexpr UINT LB_DIR = WM_USER + 14;
constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
constexpr UINT LB_FINDSTRING = WM_USER + 16;
constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
constexpr UINT LB_GETITEMDATA = WM_USER + 26;
constexpr UINT LB_SETITEMDATA = WM_USER + 27;
constexpr UINT LB_SETITEMHEIGHT = WM_USER + 33;
constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

// LB_DIR and CB_DIR attributes: plain files always; folders as "[name]" with
// DDL_DIRECTORY; with DDL_EXCLUSIVE only the kinds asked for.
constexpr UINT DDL_READWRITE = 0x0000;
constexpr UINT DDL_DIRECTORY = 0x0010;
constexpr UINT DDL_EXCLUSIVE = 0x8000;

// Edit messages and notifications. EM_GETSEL answers start low, end high.
constexpr UINT EM_GETSEL = WM_USER + 0;
constexpr UINT EM_SETSEL = WM_USER + 1;
constexpr UINT EM_REPLACESEL = WM_USER + 18;
constexpr UINT EM_LIMITTEXT = WM_USER + 21;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_MAXTEXT = 0x0501;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;

// Combo box messages and notifications.
constexpr UINT CB_ADDSTRING = WM_USER + 3;
constexpr UINT CB_DELETESTRING = WM_USER + 4;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_GETLBTEXT = WM_USER + 8;
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_SETCURSEL = WM_USER + 14;
constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
constexpr UINT CB_GETITEMDATA = WM_USER + 16;
constexpr UINT CB_SETITEMDATA = WM_USER + 17;
constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_DROPDOWN = 7;
constexpr LRESULT CB_ERR = -1;

// Owner-drawn items (LBS_OWNERDRAWFIXED, CBS_OWNERDRAWFIXED): the owner is sent
// WM_DRAWITEM with a DRAWITEMSTRUCT (a PointerParam token in lParam).
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODA_DRAWENTIRE = 1;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_FOCUS = 0x0010;
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = 0;
  HDC hDC = 0;
  RECT rcItem;
  DWORD itemData = 0;
};

// WM_GETDLGCODE answers beyond the push buttons' (see button_control.h).
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;

}  // namespace win
