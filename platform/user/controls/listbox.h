// The "LISTBOX" class inside the personality: what the combo box and the file dialog
// reach beyond its messages.
#pragma once

#include <string>

#include "platform/user/controls/listbox_model.h"
#include "platform/win_types.h"

namespace user {

win::LRESULT ListBoxProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// The list of a live list box, or null. Changes made through it are shown after
// RefreshListBox.
ListModel* FindListModel(win::HWND hwnd);
void RefreshListBox(win::HWND hwnd);

// A list box that serves as a combo box's drop-down: it follows the pointer, and a
// release on a row (or a press outside it) ends the drop-down by telling the combo box,
// which owns it, through done(combo, chosen row or -1). With buttonHeld the press that
// dropped it is still down, so dragging onto a row and releasing chooses it.
void MakeDropDownList(win::HWND list, win::HWND combo, void (*done)(win::HWND, int), bool buttonHeld);

// LB_DIR's work: adds the names of a folder that match fileSpec; the index of the last
// string added, or LB_ERR when the folder cannot be read.
int FillFromFolder(ListModel& model, win::UINT attrs, const std::string& fileSpec);

// The item messages that lists and combo boxes share (LB_GETTEXT and CB_GETLBTEXT and
// the like): the index in wParam, the buffer or the value in lParam; LB_ERR (CB_ERR)
// for an index that names no item.
enum class ItemAsk { Text, Length, GetData, SetData };
win::LRESULT ItemMessage(ListModel& m, ItemAsk ask, win::WPARAM index, win::LPARAM lParam);

// The height of one row in the list box's font.
int ListRowHeight(win::HWND hwnd);

}  // namespace user
