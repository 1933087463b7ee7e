// The Open dialog on Windows, driven through its window as a person would: the tree from
// the drive's root with backslashes, the system's drives, typed paths, folders and
// patterns with either slash, and the chosen file's path in Windows' own form.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/kernel/folder_list.h"
#include "platform/shell/commdlg.h"
#include "platform/user/dialogs/dialog_state.h"
#include "platform/user/controls/listbox.h"
#include "tests/commdlg/windows_file_tree.h"
#include "tests/controls/controls_fixture.h"

using namespace win;

namespace {

// Scripts the Open dialog from inside its own modal loop and compares what it shows and returns
// with a folder tree built on disk. Run fills the OPENFILENAME, installs an idle hook and blocks
// in GetOpenFileName, while the hook feeds the steps to whichever popup is open. Steps copy labels
// and list rows into the test's locals, because the windows can only be asked while the dialog is
// up. The expectations then run after Run has returned.
constexpr int kEdit = 1152, kFiles = 1120, kDirs = 1121, kDirLabel = 1088, kDrives = 1137;
// Label and patterns alternate, each closed by a NUL; the literal's own terminator supplies the
// second NUL that ends the whole list.
const char kFilter[] = "Programs\0*.exe;*.com;*.bat;*.pif;*.desktop\0All Files (*.*)\0*.*\0";

std::vector<std::string> Items(HWND lb) {
  std::vector<std::string> out;
  for (int i = 0; i < SendMessage(lb, LB_GETCOUNT, 0, 0); ++i)
    out.push_back(ctltest::ItemText(lb, LB_GETTEXTLEN, LB_GETTEXT, i));
  return out;
}

// How the drives' list writes a drive's letter: "c:" for "C:\\...".
std::string LetterOf(const std::string& path) {
  // Needs a capital letter at the front, which the tree's Path ensures: 'C' - 'A' + 'a' is 'c'.
  return std::string{static_cast<char>(path[0] - 'A' + 'a'), ':'};
}

// The folders of a path below its drive's root ("C:\a\b": "a", "b").
std::vector<std::string> FoldersOf(const std::string& path) {
  std::vector<std::string> out;
  // Skips the three characters of "C:\". For "C:\a\b" the first round cuts "a" at 3 and moves to
  // 5, the next finds no backslash and takes "b" up to the end. A bare root gives no folders.
  size_t at = 3;
  while (at < path.size()) {
    size_t end = path.find('\\', at);
    if (end == std::string::npos) end = path.size();
    out.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

class OpenDialogWin32 : public ctltest::ControlsTest {
 protected:
  OpenDialogWin32() { std::memset(file, 0, sizeof file); }

  // Runs the dialog; each step runs once the dialog waits for input again, and may queue
  // input or look at the dialog. After the last step the dialog is cancelled.
  BOOL Run(std::vector<std::function<void(HWND)>> steps, const std::string& initialDir) {
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrInitialDir = initialDir.c_str();
    ofn.lpstrTitle = "Add Application";
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    size_t next = 0;
    // The hook holds references to this call's steps and next, so it must be taken off before Run
    // returns.
    desk.SetIdleHook([&] {
      // A step that only looks leaves no event pending, so the next one follows at once; a step
      // that queues input ends the loop and lets the dialog handle it first.
      while (!desk.Host().HasPendingEvents()) {
        // Looked up afresh for each step, so a message box opened over the dialog is what the
        // following step receives.
        HWND dlg = OpenPopup(false);
        if (!dlg) return;
        if (next < steps.size()) {
          steps[next++](dlg);
        } else {
          PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
          // The loop ends on a pending host event, so a Wake goes in beside the posted cancel to
          // hand control back to the dialog.
          host::Event wake;
          wake.type = host::EventType::Wake;
          desk.Host().Inject(wake);
        }
      }
    });
    BOOL ok = GetOpenFileName(&ofn);
    desk.SetIdleHook(nullptr);
    desk.PumpUntilIdle();
    return ok;
  }
  void TypeInto(HWND dlg, const std::string& text) {
    // The selection's start and end are packed in lParam; 0 to -1 selects everything, so the typed
    // text replaces what the field held.
    SendMessage(GetDlgItem(dlg, kEdit), EM_SETSEL, 0, MAKELPARAM(0, -1));
    desk.Host().InjectText(text);
  }
  void Enter(HWND dlg, const std::string& text) {
    TypeInto(dlg, text);
    desk.QueueKey(VK_RETURN);
  }
  std::string Label(HWND dlg) { return ctltest::Text(GetDlgItem(dlg, kDirLabel)); }

  ftest::WindowsFileTree tree;
  // Kept as a member so that a test can read the offsets the dialog wrote once Run is over.
  OPENFILENAME ofn;
  char file[200];
  char title[64] = "";
};

TEST_F(OpenDialogWin32, OpensInTheFolderWithTheTreeFromTheDrivesRoot) {
  std::vector<std::string> files, dirs;
  std::string label, drive;
  HWND drives = 0;
  std::vector<std::string> driveItems;
  BOOL ok = Run({[&](HWND dlg) {
                   files = Items(GetDlgItem(dlg, kFiles));
                   dirs = Items(GetDlgItem(dlg, kDirs));
                   label = Label(dlg);
                   drive = ctltest::Text(GetDlgItem(dlg, kDrives));
                   drives = GetDlgItem(dlg, kDrives);
                   for (int i = 0; i < SendMessage(drives, CB_GETCOUNT, 0, 0); ++i)
                     driveItems.push_back(
                         ctltest::ItemText(drives, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
                   test::SavePicture(Shown(dlg), "open_dialog_windows", 2);
                 }},
                tree.Path());
  EXPECT_FALSE(ok);
  // "Setup.EXE" shows that patterns match without regard to case; readme.txt fits no program
  // pattern and .hidden.exe stays out though it ends in .exe.
  EXPECT_EQ(files, (std::vector<std::string>{"Setup.EXE", "tool.com"}));
  // The expected rows are the root, each folder down to the open one, then its subfolders sorted
  // without case: "docs" comes before "My Tools".
  std::vector<std::string> want{tree.Path().substr(0, 3)};  // "C:\"
  for (const std::string& f : FoldersOf(tree.Path())) want.push_back(f);
  for (const char* d : {"Apps", "docs", "My Tools"}) want.push_back(d);
  EXPECT_EQ(dirs, want);
  // The path whole when it fits, else its drive, "..." and its last folders.
  const std::string name = tree.Path().substr(tree.Path().rfind('\\'));
  EXPECT_TRUE(label == tree.Path() || (label.rfind(tree.Path().substr(0, 3) + "...\\", 0) == 0 &&
                                       label.substr(label.size() - name.size()) == name))
      << label;
  // Only the letter and colon are compared, as more text may follow them in the drive's row.
  EXPECT_EQ(drive.substr(0, 2), LetterOf(tree.Path()));
  for (const std::string& d : driveItems) {
    ASSERT_GE(d.size(), 2u);
    EXPECT_TRUE(d[0] >= 'a' && d[0] <= 'z' && d[1] == ':') << d;  // never "~ [home]"
  }
}

TEST_F(OpenDialogWin32, ATypedPathWithEitherSlashChoosesTheFileInWindowsForm) {
  for (const char* typed : {"My Tools\\run me.cmd", "My Tools/run me.cmd"}) {
    // The buffer is also the dialog's input, so the first round's path must not carry over into
    // the second.
    std::memset(file, 0, sizeof file);
    BOOL ok = Run({[&](HWND dlg) { Enter(dlg, typed); }}, tree.Path());
    ASSERT_TRUE(ok) << typed;
    EXPECT_EQ(std::string(file), tree.Path("My Tools/run me.cmd")) << typed;
    EXPECT_EQ(std::string(title), "run me.cmd");
    // Both offsets count characters from the start of the full path: one to the name, the other to
    // just past its dot.
    EXPECT_EQ(std::string(file + ofn.nFileOffset), "run me.cmd");
    EXPECT_EQ(std::string(file + ofn.nFileExtension), "cmd");
  }
}

TEST_F(OpenDialogWin32, TypedFoldersAndPatternsWithEitherSlash) {
  std::string drive = tree.Path().substr(0, 2);
  std::string forward = tree.Path();
  for (char& c : forward)
    if (c == '\\') c = '/';
  const struct {
    std::string typed;
    std::string folder;
    std::vector<std::string> files;
  } cases[] = {
      {tree.Path("My Tools") + "\\*.txt", tree.Path("My Tools"), {"notes.txt"}},
      {forward + "/My Tools/*.cmd", tree.Path("My Tools"), {"run me.cmd"}},
      {"docs", tree.Path("docs"), {}},  // programs only, as the list's type says
      {"Apps\\", tree.Path("Apps"), {"edit.exe"}},
      {"*.*", tree.Path(), {"readme.txt", "Setup.EXE", "tool.com"}},
      {"*.exe", tree.Path(), {"Setup.EXE"}},  // a pattern of the user's: names only
  };
  for (const auto& c : cases) {
    std::string label;
    std::vector<std::string> files, dirs;
    // The typed text and Return are handled before the second step looks. That step queues
    // nothing, so Run then cancels; the result is not needed here.
    Run({[&](HWND dlg) { Enter(dlg, c.typed); },
         [&](HWND dlg) {
           label = Label(dlg);
           files = Items(GetDlgItem(dlg, kFiles));
           dirs = Items(GetDlgItem(dlg, kDirs));
         }},
        tree.Path());
    // Keeps the leading backslash, as in "\docs", so a folder whose name merely ends the same does
    // not pass. Only the label's tail is compared because a long path is shortened.
    const std::string last = c.folder.substr(c.folder.rfind('\\'));
    EXPECT_EQ(label.substr(label.size() - last.size()), last) << c.typed;
    EXPECT_EQ(files, c.files) << c.typed;
    ASSERT_FALSE(dirs.empty());
    EXPECT_EQ(dirs[0], drive + "\\") << c.typed;
  }
}

TEST_F(OpenDialogWin32, TheTreesRootTakesTheDialogToTheDrive) {
  std::string label;
  std::vector<std::string> dirs;
  BOOL ok = Run({[&](HWND dlg) {
                   HWND d = GetDlgItem(dlg, kDirs);
                   // Row 0 is the drive's root. Selecting it by message does not open it; the
                   // Return does, and the list needs the focus to receive that key.
                   SendMessage(d, LB_SETCURSEL, 0, 0);
                   SetFocus(d);
                   desk.QueueKey(VK_RETURN);
                 },
                 [&](HWND dlg) {
                   label = Label(dlg);
                   dirs = Items(GetDlgItem(dlg, kDirs));
                 }},
                tree.Path("My Tools"));
  EXPECT_FALSE(ok);
  EXPECT_EQ(label, tree.Path().substr(0, 3));
  // The root has at least one folder below it, since the tree itself lies on that drive.
  ASSERT_GE(dirs.size(), 2u);
  EXPECT_EQ(dirs[0], tree.Path().substr(0, 3));
}

// The last drive of the list (Wine's Z:, the Linux root, where the suite runs under Wine).
TEST_F(OpenDialogWin32, ADriveTakesTheDialogToItsRoot) {
  std::string label, drive, root;
  Run({[&](HWND dlg) {
         HWND drives = GetDlgItem(dlg, kDrives);
         const int last = static_cast<int>(SendMessage(drives, CB_GETCOUNT, 0, 0)) - 1;
         const std::string item = ctltest::ItemText(drives, CB_GETLBTEXTLEN, CB_GETLBTEXT, last);
         // The reverse of LetterOf: an item starting "z:" gives "Z:\".
         root = std::string{static_cast<char>(item[0] - 'a' + 'A'), ':', '\\'};
         SetFocus(drives);
         desk.QueueKey(VK_END);
       },
       [&](HWND dlg) {
         label = Label(dlg);
         drive = ctltest::Text(GetDlgItem(dlg, kDrives));
       }},
      tree.Path());
  // The check waits until here because the drive is known only once the dialog has listed it, and
  // a listed drive may have nothing readable in it.
  if (!kernel::IsOpenableFolder(root)) GTEST_SKIP() << root << " cannot be read here";
  EXPECT_EQ(label, root);
  EXPECT_EQ(drive.substr(0, 2), LetterOf(root));
}

TEST_F(OpenDialogWin32, AMissingFileIsToldWithItsWindowsPath) {
  std::string told;
  BOOL ok = Run({[&](HWND dlg) { Enter(dlg, "gone/x.exe"); },
                 [&](HWND box) {
                   // The low four bits of a static control's style hold its kind, so the mask
                   // drops the other style flags before the comparison.
                   for (HWND c : user::DialogControls(box))
                     if ((GetWindowLong(c, GWL_STYLE) & 0x0F) == SS_LEFT) told = ctltest::Text(c);
                   // Return closes the message box only; the Open dialog is still up and Run
                   // cancels it, hence the false result and the empty buffer.
                   desk.QueueKey(VK_RETURN);
                 }},
                tree.Path());
  EXPECT_FALSE(ok);
  EXPECT_EQ(file[0], '\0');
  EXPECT_NE(told.find(tree.Path("gone/x.exe")), std::string::npos) << told;
}

}  // namespace
