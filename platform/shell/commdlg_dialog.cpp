// GetOpenFileName: the Windows 3.1 Open dialog. "File Name" over the files of the current
// folder, "Directories" with the folder's path over the folder tree, the "List Files of
// Type" and "Drives" boxes below, OK and Cancel at the right. The tree runs from the root
// down to the current folder and on to its subfolders: on Linux from "/", with the home
// folder, the root and the mounted removable and network volumes as the drives; on
// Windows from the drive's root, with the system's drives (commdlg_folders_*.cpp).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/folder_list.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/path_resolve.h"
#include "platform/kernel/resources.h"
#include "platform/shell/commdlg.h"
#include "platform/shell/commdlg_draw.h"
#include "platform/shell/commdlg_folders.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/control_messages.h"
#include "platform/user/dialog.h"
#include "platform/user/controls/listbox.h"
#include "platform/user/controls/listbox_model.h"
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace shell {

namespace {

// The ids by which Item finds a control and Command tells who sent a message. The captions that
// the code never looks up carry -1 in the template instead.
constexpr int kNameLabel = 1090;
constexpr int kNameEdit = 1152;
constexpr int kFileList = 1120;
constexpr int kDirLabel = 1088;
constexpr int kDirList = 1121;
constexpr int kTypes = 1136;
constexpr int kDrives = 1137;

struct Filter {
  std::string name, patterns;
};

// The state of one run of the dialog. It lives on the stack of GetOpenFileName, and the window
// keeps a plain pointer to it, which holds because the modal run ends before that function
// returns.
struct FileDialog {
  win::OPENFILENAME* ofn = nullptr;
  win::HWND dlg = 0;
  std::vector<Filter> filters;
  std::string folder;
  std::string patterns = "*.*";
  // Kept in step with the items of the directory list: item i shows rows[i], and its item data is
  // i. Likewise drives matches the drive box by position, so Fill has to rebuild each list
  // together with its vector.
  std::vector<FolderRow> rows;
  std::vector<Drive> drives;
  std::string home;
};

// The Windows 3.1 layout, in dialog units of the system font.
const res::DialogTemplate& Template() {
  static const res::DialogTemplate t = [] {
    res::DialogTemplate d;
    d.caption = "Open";
    d.style = win::WS_POPUP | win::WS_CAPTION | win::DS_MODALFRAME;
    d.x = 36, d.y = 24, d.cx = 264, d.cy = 134;
    const win::LONG c = win::WS_CHILD | win::WS_VISIBLE;
    // LBS_NOTIFY makes the lists report clicks and double clicks to the dialog; without it Command
    // would hear nothing from them.
    const win::LONG list = c | win::WS_BORDER | win::WS_VSCROLL | win::WS_TABSTOP | win::LBS_NOTIFY;
    const win::LONG combo = c | win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;
    // The order matters: Tab follows it, and a caption's mnemonic leads to the control after it.
    // The path label has SS_NOPREFIX so that an ampersand in a folder name is shown as it is.
    d.items = {
        {"STATIC", "File &Name:", kNameLabel, 6, 6, 76, 9, c | win::SS_LEFT},
        {"EDIT", "", kNameEdit, 6, 16, 90, 12, c | win::WS_BORDER | win::WS_TABSTOP | win::ES_AUTOHSCROLL},
        {"LISTBOX", "", kFileList, 6, 32, 90, 68, list},
        {"STATIC", "&Directories:", -1, 110, 6, 92, 9, c | win::SS_LEFT},
        {"STATIC", "", kDirLabel, 110, 18, 92, 9, c | win::SS_LEFT | user::SS_NOPREFIX},
        {"LISTBOX", "", kDirList, 110, 32, 92, 68, list | win::LBS_OWNERDRAWFIXED},
        {"STATIC", "List Files of &Type:", -1, 6, 104, 90, 9, c | win::SS_LEFT},
        {"COMBOBOX", "", kTypes, 6, 114, 90, 36, combo},
        {"STATIC", "Dri&ves:", -1, 110, 104, 92, 9, c | win::SS_LEFT},
        {"COMBOBOX", "", kDrives, 110, 114, 92, 68, combo},
        {"BUTTON", "OK", win::IDOK, 208, 6, 50, 14, c | win::BS_DEFPUSHBUTTON | win::WS_TABSTOP | win::WS_GROUP},
        {"BUTTON", "Cancel", win::IDCANCEL, 208, 24, 50, 14, c | win::BS_PUSHBUTTON | win::WS_TABSTOP | win::WS_GROUP},
    };
    return d;
  }();
  return t;
}

// Walks the double-NUL list pair by pair. For "Scripts", NUL, "*.sh;*.py", NUL, NUL it steps 8
// bytes over the name and 10 over the patterns, then meets the closing NUL. The result has at
// least one filter, even for null or empty input, so Init may index it without a check.
std::vector<Filter> ParseFilters(const char* f) {
  std::vector<Filter> out;
  while (f && *f) {
    Filter one;
    one.name = f;
    f += one.name.size() + 1;
    // A last name without patterns is dropped, and the list ends there.
    if (!*f) break;
    one.patterns = f;
    f += one.patterns.size() + 1;
    out.push_back(std::move(one));
  }
  if (out.empty()) out.push_back(Filter{"All Files (*.*)", "*.*"});
  return out;
}

win::HWND Item(const FileDialog& d, int id) { return win::GetDlgItem(d.dlg, id); }

void SetText(win::HWND hwnd, const std::string& text) { win::SetWindowText(hwnd, text.c_str()); }

std::string TextOf(win::HWND hwnd) { return user::WindowTextOf(hwnd); }

void SelectAllOfName(const FileDialog& d) {
  // Start 0 and end -1 select the whole text, so the next key typed replaces it.
  win::SendMessage(Item(d, kNameEdit), win::EM_SETSEL, 0, win::MAKELPARAM(0, -1));
}

// The path label shows as much of the folder's path as its width holds.
void ShowFolderPath(const FileDialog& d) {
  win::HWND label = Item(d, kDirLabel);
  win::RECT r;
  win::GetClientRect(label, &r);
  win::HDC hdc = win::GetDC(label);
  // A fresh device context has the system font selected. The dialog's own font goes in first, so
  // that the widths measured are those the label will draw with.
  win::HGDIOBJ old = win::SelectObject(hdc, static_cast<win::HFONT>(win::SendMessage(d.dlg, win::WM_GETFONT, 0, 0)));
  std::string shown = ShortenPath(d.folder, [&](const std::string& s) {
    return static_cast<int>(win::LOWORD(win::GetTextExtent(hdc, s.c_str(), static_cast<int>(s.size())))) <= r.right;
  });
  // The font belongs to the dialog, so it is taken out of the device context before that is
  // released.
  win::SelectObject(hdc, old);
  win::ReleaseDC(label, hdc);
  SetText(label, shown);
}

// Reads the current folder into both lists. A folder that can no longer be read gives
// way to the nearest one above it that can.
void Fill(FileDialog& d) {
  std::optional<std::vector<kernel::FolderEntry>> entries = kernel::ListFolder(d.folder);
  while (!entries) {
    const std::string parent = ParentFolder(d.folder);
    if (parent.empty()) break;
    win::MessageBeep(0);
    d.folder = parent;
    entries = kernel::ListFolder(d.folder);
  }
  std::vector<std::string> subfolders;
  std::vector<user::ListItem> files;
  for (kernel::FolderEntry& e : entries ? *entries : std::vector<kernel::FolderEntry>{}) {
    if (e.folder) {
      if (e.name[0] != '.') subfolders.push_back(e.name);
    } else if (FileShown(e, d.patterns)) {
      files.push_back(user::ListItem{std::move(e.name), 0});
    }
  }
  std::sort(subfolders.begin(), subfolders.end(),
            [](const std::string& a, const std::string& b) { return user::CompareNoCase(a, b) < 0; });
  std::sort(files.begin(), files.end(), [](const user::ListItem& a, const user::ListItem& b) {
    return user::CompareNoCase(a.text, b.text) < 0;
  });

  // Straight into the lists' models: one refresh, not a message per name.
  if (user::ListModel* m = user::FindListModel(Item(d, kFileList))) {
    m->Clear();
    m->items = std::move(files);
  }
  user::RefreshListBox(Item(d, kFileList));
  d.rows = FolderRows(d.folder, subfolders);
  if (user::ListModel* m = user::FindListModel(Item(d, kDirList))) {
    m->Clear();
    for (size_t i = 0; i < d.rows.size(); ++i) m->items.push_back(user::ListItem{d.rows[i].name, static_cast<win::DWORD>(i)});
    int current = static_cast<int>(std::find_if(d.rows.begin(), d.rows.end(),
                                                [](const FolderRow& r) { return r.kind == FolderRow::Current; }) -
                                   d.rows.begin());
    m->Select(current);
    // The subfolders below the current one come into view with it.
    m->SetTop(std::max(0, current - 1));
  }
  user::RefreshListBox(Item(d, kDirList));
  ShowFolderPath(d);

  d.drives = SystemDrives(d.home);
  win::HWND drives = Item(d, kDrives);
  win::SendMessage(drives, win::CB_RESETCONTENT, 0, 0);
  for (const Drive& drive : d.drives) {
    user::PointerParam p(drive.label.c_str());
    win::SendMessage(drives, win::CB_ADDSTRING, 0, p.token());
  }
  win::SendMessage(drives, win::CB_SETCURSEL, static_cast<win::WPARAM>(DriveFor(d.drives, d.folder)), 0);
}

void GoTo(FileDialog& d, const std::string& folder) {
  // The folder argument may refer to a path inside d.rows, which Fill replaces, so it is used up
  // here first. A relative one starts from the current folder: ".." in "/home/a" gives "/home".
  d.folder = kernel::NormalizePath(folder, d.folder);
  Fill(d);
  // The patterns take the place of any file name left from the previous folder, so a following OK
  // doesn't act on a stale name.
  SetText(Item(d, kNameEdit), d.patterns);
  SelectAllOfName(d);
}

// Shows the message under the dialog's own caption, then puts the focus back on the selected name,
// ready to be corrected.
void Tell(const FileDialog& d, const std::string& text) {
  win::MessageBox(d.dlg, text.c_str(), TextOf(d.dlg).c_str(), win::MB_OK | win::MB_ICONEXCLAMATION);
  win::SetFocus(Item(d, kNameEdit));
  SelectAllOfName(d);
}

void Finish(FileDialog& d, const std::string& path) {
  win::OPENFILENAME& o = *d.ofn;
  std::memcpy(o.lpstrFile, path.c_str(), path.size() + 1);
  const size_t name = NameOffset(path);
  o.nFileOffset = static_cast<win::WORD>(name);
  size_t dot = path.rfind('.');
  o.nFileExtension = static_cast<win::WORD>(dot != std::string::npos && dot > name ? dot + 1 : path.size());
  if (o.lpstrFileTitle && o.nMaxFileTitle > 0) {
    std::string title = path.substr(name).substr(0, o.nMaxFileTitle - 1);
    std::memcpy(o.lpstrFileTitle, title.c_str(), title.size() + 1);
  }
  o.nFilterIndex = static_cast<win::DWORD>(win::SendMessage(Item(d, kTypes), win::CB_GETCURSEL, 0, 0) + 1);
  win::EndDialog(d.dlg, win::IDOK);
}

// OK, Enter or a double click on a file: the File Name box says what to do.
void Accept(FileDialog& d) {
  Typed t = ResolveTyped(TextOf(Item(d, kNameEdit)), d.folder, d.home);
  switch (t.kind) {
    case Typed::Nothing:
      win::MessageBeep(0);
      return;
    case Typed::Filter:
      // Set before GoTo, which lists the files by these patterns and writes them into the name
      // box.
      d.patterns = t.pattern;
      GoTo(d, t.folder);
      return;
    case Typed::Folder:
      GoTo(d, t.folder);
      return;
    case Typed::File:
      // The caller's buffer must hold the whole path: a cut one would name another file.
      if (t.path.size() + 1 > d.ofn->nMaxFile) {
        // The NUL counts too: a path of 14 characters needs nMaxFile to be 15 or more. The dialog
        // stays open so another file can be chosen.
        Tell(d, t.path + "\rThis path is too long for the program.");
        return;
      }
      Finish(d, t.path);
      return;
    case Typed::Missing:
      // A pattern left in the result means its folder was not found; without one, the file itself
      // is missing.
      Tell(d, t.path + (t.pattern.empty() ? "\rThis file does not exist.\rCheck the folder and the name."
                                          : "\rThis folder does not exist."));
      return;
  }
}

// Null until Init has stored the pointer, so FileDialogProc leaves messages that arrive earlier
// unhandled.
FileDialog* Of(win::HWND dlg) { return static_cast<FileDialog*>(win::GetWindowUserData(dlg)); }

void DrawFolderRow(const FileDialog& d, const win::DRAWITEMSTRUCT& dis) {
  if (dis.itemData >= d.rows.size()) return;
  const FolderRow& row = d.rows[dis.itemData];
  win::HDC hdc = dis.hDC;
  const win::RECT& r = dis.rcItem;
  // The whole row is cleared first, which also wipes the highlight or focus dots of an earlier
  // state.
  user::FillSolid(hdc, r, win::GetSysColor(win::COLOR_WINDOW));
  // Each level moves the row 8 pixels to the right: at depth 2 the icon starts 18 pixels from the
  // left edge, 16 for the depth and 2 as margin.
  const int indent = 8 * row.depth;
  const int h = r.bottom - r.top;
  DrawFolderIcon(hdc, r.left + 2 + indent, r.top + (h - kFolderIconHeight) / 2, row.kind != FolderRow::Closed);
  const int textX = r.left + 2 + indent + kFolderIconWidth + 3;
  win::SIZE size;
  win::DWORD ext = win::GetTextExtent(hdc, row.name.c_str(), static_cast<int>(row.name.size()));
  size.cx = win::LOWORD(ext);
  size.cy = win::HIWORD(ext);
  // The highlight and the focus dots cover the name with one pixel on each side, not the icon or
  // the rest of the row.
  win::RECT text{static_cast<int16_t>(textX - 1), r.top, static_cast<int16_t>(textX + size.cx + 1), r.bottom};
  const bool selected = (dis.itemState & win::ODS_SELECTED) != 0;
  if (selected) user::FillSolid(hdc, text, win::GetSysColor(win::COLOR_HIGHLIGHT));
  win::SetBkMode(hdc, win::TRANSPARENT);
  win::SetTextColor(hdc, win::GetSysColor(selected ? win::COLOR_HIGHLIGHTTEXT : win::COLOR_WINDOWTEXT));
  win::TextOut(hdc, textX, r.top + (h - size.cy) / 2, row.name.c_str(), static_cast<int>(row.name.size()));
  if (dis.itemState & win::ODS_FOCUS) user::FocusDots(hdc, text);
}

void Init(FileDialog& d) {
  // Comes before the controls are filled, so that messages they send to the dialog meanwhile find
  // their state.
  win::SetWindowUserData(d.dlg, &d);
  const win::OPENFILENAME& o = *d.ofn;
  if (o.lpstrTitle) SetText(d.dlg, o.lpstrTitle);
  d.filters = ParseFilters(o.lpstrFilter);
  // The caller counts from 1: with three filters, 2 picks index 1, while 0 or 4 falls back to the
  // first.
  size_t chosen = o.nFilterIndex >= 1 && o.nFilterIndex <= d.filters.size() ? o.nFilterIndex - 1 : 0;
  d.patterns = d.filters[chosen].patterns;
  win::HWND types = Item(d, kTypes);
  for (const Filter& f : d.filters) {
    user::PointerParam p(f.name.c_str());
    win::SendMessage(types, win::CB_ADDSTRING, 0, p.token());
  }
  win::SendMessage(types, win::CB_SETCURSEL, static_cast<win::WPARAM>(chosen), 0);
  win::HWND dirs = Item(d, kDirList);
  // Rows are as high as the list's text needs, but at least 2 pixels higher than the folder icon,
  // so neighbouring icons don't touch.
  win::SendMessage(dirs, win::LB_SETITEMHEIGHT, 0,
                   win::MAKELPARAM(std::max(user::ListRowHeight(dirs), kFolderIconHeight + 2), 0));

  d.home = kernel::HomeFolder();
  std::string start = o.lpstrInitialDir && *o.lpstrInitialDir ? o.lpstrInitialDir : win::GetCurrentDirectory();
  d.folder = kernel::NormalizePath(start, "/");
  // Programs keep their paths lower-cased: their folder is found as DOS would find it.
  if (!kernel::IsOpenableFolder(d.folder)) {
    // Without a match the folder stays as given, and Fill climbs from it to one that can be read.
    if (auto found = kernel::ResolvePathNoCase(d.folder)) d.folder = *found;
  }
  Fill(d);
  std::string first = o.lpstrFile && *o.lpstrFile ? std::string(o.lpstrFile) : d.patterns;
  SetText(Item(d, kNameEdit), first);
  win::SetFocus(Item(d, kNameEdit));
  SelectAllOfName(d);
}

void Command(FileDialog& d, int id, win::UINT code) {
  switch (id) {
    case kFileList: {
      int sel = static_cast<int>(win::SendMessage(Item(d, kFileList), win::LB_GETCURSEL, 0, 0));
      user::ListModel* m = user::FindListModel(Item(d, kFileList));
      if (sel < 0 || !m) return;
      // A double click sets the name as well, since Accept goes by the text of the name box and
      // not by the list's selection.
      if (code == win::LBN_SELCHANGE || code == win::LBN_DBLCLK) SetText(Item(d, kNameEdit), m->items[sel].text);
      if (code == win::LBN_DBLCLK) Accept(d);
      return;
    }
    case kDirList:
      if (code == win::LBN_DBLCLK) {
        int sel = static_cast<int>(win::SendMessage(Item(d, kDirList), win::LB_GETCURSEL, 0, 0));
        if (sel >= 0 && sel < static_cast<int>(d.rows.size())) GoTo(d, d.rows[static_cast<size_t>(sel)].path);
      }
      return;
    case kTypes:
      if (code == win::CBN_SELCHANGE) {
        int sel = static_cast<int>(win::SendMessage(Item(d, kTypes), win::CB_GETCURSEL, 0, 0));
        if (sel < 0 || sel >= static_cast<int>(d.filters.size())) return;
        d.patterns = d.filters[static_cast<size_t>(sel)].patterns;
        // The folder stays the same, so this fills the lists directly and leaves the focus in the
        // type box.
        Fill(d);
        SetText(Item(d, kNameEdit), d.patterns);
      }
      return;
    case kDrives:
      if (code == win::CBN_SELCHANGE) {
        int sel = static_cast<int>(win::SendMessage(Item(d, kDrives), win::CB_GETCURSEL, 0, 0));
        if (sel < 0 || sel >= static_cast<int>(d.drives.size())) return;
        std::string to = d.drives[static_cast<size_t>(sel)].path;
        // The volume may have gone since the list was made. Without this test Fill would quietly
        // climb to a folder above it instead of telling the user.
        if (!kernel::IsOpenableFolder(to)) {
          Tell(d, to + "\rThis drive cannot be read.");
          Fill(d);  // the list of drives as it is now
          return;
        }
        GoTo(d, to);
      }
      return;
    case win::IDOK:
      // Enter on the folder tree opens the folder there.
      if (win::GetFocus() == Item(d, kDirList)) {
        Command(d, kDirList, win::LBN_DBLCLK);
        return;
      }
      Accept(d);
      return;
    case win::IDCANCEL:
      win::EndDialog(d.dlg, win::IDCANCEL);
      return;
    default:
      return;
  }
}

win::LRESULT FileDialogProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  if (msg == win::WM_INITDIALOG) {
    auto* d = const_cast<FileDialog*>(user::ParamAs<FileDialog>(lParam));
    if (!d) return win::FALSE;
    // Init reaches the controls through d.dlg, so the handle has to be stored first.
    d->dlg = hwnd;
    Init(*d);
    return win::TRUE;  // handled: the focus is placed
  }
  FileDialog* d = Of(hwnd);
  if (!d) return win::FALSE;
  switch (msg) {
    case win::WM_COMMAND:
      // The 16-bit message layout: wParam is the control's id, and the notification code is the
      // high word of lParam.
      Command(*d, static_cast<int>(wParam), win::HIWORD(static_cast<win::DWORD>(lParam)));
      return win::TRUE;
    case win::WM_DRAWITEM:
      if (wParam != static_cast<win::WPARAM>(kDirList)) return win::FALSE;
      if (const auto* dis = user::ParamAs<win::DRAWITEMSTRUCT>(lParam)) DrawFolderRow(*d, *dis);
      return win::TRUE;
    default:
      return win::FALSE;
  }
}

}  // namespace

}  // namespace shell

namespace win {

BOOL GetOpenFileName(OPENFILENAME* ofn) {
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
  user::RegisterControlClasses();
  shell::FileDialog d;
  d.ofn = ofn;
  user::PointerParam init(&d);
  user::DialogOptions options;
  options.modal = true;
  HWND dlg = user::CreateDialogFromTemplate(shell::Template(), 0, ofn->hwndOwner, shell::FileDialogProc,
                                            init.token(), options);
  if (!dlg) return FALSE;
  return user::RunModalDialog(dlg, ofn->hwndOwner) == IDOK;
}

}  // namespace win
