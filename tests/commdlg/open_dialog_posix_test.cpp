/*
 * Runs GetOpenFileName against a temporary folder tree and checks what the dialog shows, what the
 * call returns and what it writes into the caller's buffers. The call does not return until the
 * dialog closes, so a test hands Run a list of steps, and an idle hook starts the next one when no
 * input is left. A step queues keys, clicks or text, and a later step sees their effect. Steps
 * copy what they see into locals, which the test can check after Run has closed the dialog; steps
 * that run out end in a cancel.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/kernel/folder_list.h"
#include "platform/shell/commdlg.h"
#include "platform/user/controls/listbox.h"
#include "platform/user/user_services.h"
#include "tests/commdlg/file_tree.h"
#include "tests/controls/controls_fixture.h"

using namespace win;

namespace {

constexpr int kEdit = 1152, kFiles = 1120, kDirs = 1121, kDirLabel = 1088, kTypes = 1136, kDrives = 1137;
// Pairs of a name and its patterns, each ended by a null. The explicit null at the end and the
// literal's own make the double null that closes the list.
const char kFilter[] = "Programs\0*.exe;*.com;*.bat;*.pif;*.desktop\0All Files (*.*)\0*.*\0";

std::vector<std::string> Items(HWND lb) {
  std::vector<std::string> out;
  for (int i = 0; i < SendMessage(lb, LB_GETCOUNT, 0, 0); ++i)
    out.push_back(ctltest::ItemText(lb, LB_GETTEXTLEN, LB_GETTEXT, i));
  return out;
}

// Holds the buffers and the OPENFILENAME that the dialog works on. A test may change maxFile,
// maxTitle or the buffers before Run, and may call Run more than once, as the structure is filled
// in anew each time.
class OpenDialog : public ctltest::ControlsTest {
 protected:
  OpenDialog() { std::memset(file, 0, sizeof file); }

  // Runs the dialog; each step runs once the dialog waits for input again, and may queue
  // input or look at the dialog. After the last step the dialog is cancelled.
  BOOL Run(std::vector<std::function<void(HWND)>> steps, const std::string& initialDir) {
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = maxFile;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = maxTitle;
    ofn.lpstrInitialDir = initialDir.c_str();
    ofn.lpstrTitle = "Add Application";
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    size_t next = 0;
    desk.SetIdleHook([&] {
      // Steps that only look run on at once; one that queues input waits for it.
      while (!desk.Host().HasPendingEvents()) {
        // Not necessarily the Open dialog: a message box over it is handed to the step instead.
        // With no window up, the hook returns and keeps the step for later.
        HWND dlg = OpenPopup(false);
        if (!dlg) return;
        if (next < steps.size()) {
          // next goes up before the step runs, so a step that brings the hook back in is not
          // started twice.
          steps[next++](dlg);
        } else {
          // Cancelled, and so is any message box over it.
          PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
          // The event gives the host something pending, which ends the while loop, so the posted
          // cancel can be handled before the hook runs again.
          host::Event wake;
          wake.type = host::EventType::Wake;
          desk.Host().Inject(wake);
        }
      }
    });
    BOOL ok = GetOpenFileName(&ofn);
    // The hook refers to steps and next, which end with this function, so it must be gone before
    // Run returns.
    desk.SetIdleHook(nullptr);
    desk.PumpUntilIdle();
    return ok;
  }
  // Selects the whole text first, so that the typed text replaces it. InjectText goes in as user
  // input, so the edit must have the focus, as it does when the dialog opens.
  void TypeInto(HWND dlg, const std::string& text) {
    SendMessage(GetDlgItem(dlg, kEdit), EM_SETSEL, 0, MAKELPARAM(0, -1));
    desk.Host().InjectText(text);
  }

  ftest::FileTree tree;
  OPENFILENAME ofn;
  char file[140];
  char title[64] = "";
  DWORD maxFile = sizeof file;  // what the caller says its buffers hold
  DWORD maxTitle = sizeof title;
};

TEST_F(OpenDialog, OpensInTheFolderWithItsListsAndTitle) {
  std::vector<std::string> files, dirs, allFiles;
  std::string label, caption, name, drive;
  BOOL ok = Run({[&](HWND dlg) {
                   caption = ctltest::Text(dlg);
                   files = Items(GetDlgItem(dlg, kFiles));
                   dirs = Items(GetDlgItem(dlg, kDirs));
                   label = ctltest::Text(GetDlgItem(dlg, kDirLabel));
                   name = ctltest::Text(GetDlgItem(dlg, kEdit));
                   drive = ctltest::Text(GetDlgItem(dlg, kDrives));
                   EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kEdit));
                   test::SavePicture(Shown(dlg), "open_dialog", 2);
                   // All Files from the types box.
                   SetFocus(GetDlgItem(dlg, kTypes));
                   // Moves the types box from its first filter to the second; the next step reads
                   // the list after this key has been handled.
                   desk.QueueKey(VK_DOWN);
                 },
                 [&](HWND dlg) { allFiles = Items(GetDlgItem(dlg, kFiles)); }},
                tree.Path());
  EXPECT_FALSE(ok);
  EXPECT_EQ(caption, "Add Application");
  // Programs: by execute bit, by Windows name and desktop entries; never hidden ones.
  EXPECT_EQ(files, (std::vector<std::string>{"app.desktop", "caf\xc3\xa9.sh", "secret", "Setup.EXE", "tool"}));
  // readme.txt joins the list, while .hidden stays out although it is executable. The order
  // ignores case: secret comes before Setup.EXE, which byte order would put first.
  EXPECT_EQ(allFiles, (std::vector<std::string>{"app.desktop", "caf\xc3\xa9.sh", "readme.txt", "secret",
                                                "Setup.EXE", "tool"}));
  // From the root to the folder, then its subfolders.
  std::vector<std::string> wantDirs{"/"};
  std::string p = tree.Path();
  // Cuts the path into its parts: for /tmp/x it adds tmp with at 1 and end 4, then x with at 5,
  // and stops once at has passed the end.
  for (size_t at = 1; at < p.size();) {
    size_t end = p.find('/', at);
    if (end == std::string::npos) end = p.size();
    wantDirs.push_back(p.substr(at, end - at));
    at = end + 1;
  }
  for (const char* d : {"docs", "locked", "My Tools"}) wantDirs.push_back(d);
  EXPECT_EQ(dirs, wantDirs);
  EXPECT_EQ(label, tree.Path());
  EXPECT_EQ(name, "*.exe;*.com;*.bat;*.pif;*.desktop");
  EXPECT_EQ(drive, "/ [root]");
  EXPECT_EQ(file[0], '\0');  // cancelled: nothing written
}

TEST_F(OpenDialog, ATypedPathWithABlankChoosesTheFile) {
  BOOL ok = Run({[&](HWND dlg) {
                   TypeInto(dlg, "My Tools/run me.sh");
                   desk.QueueKey(VK_RETURN);
                 }},
                tree.Path());
  ASSERT_TRUE(ok);
  EXPECT_EQ(std::string(file), tree.Path("My Tools/run me.sh"));
  EXPECT_EQ(std::string(title), "run me.sh");
  // Both offsets count from the start of file, and the extension starts after its dot. The filter
  // index below counts from 1, so 1 is Programs.
  EXPECT_EQ(std::string(file + ofn.nFileOffset), "run me.sh");
  EXPECT_EQ(std::string(file + ofn.nFileExtension), "sh");
  EXPECT_EQ(ofn.nFilterIndex, 1u);
}

TEST_F(OpenDialog, FoldersAndPatternsTypedMoveAndFilter) {
  std::vector<std::string> afterFolder, afterPattern;
  std::string label;
  BOOL ok = Run({[&](HWND dlg) {
                   // A folder's name moves the dialog there and leaves it open with the Programs
                   // filter still on, so notes.txt is not listed until *.txt is typed.
                   TypeInto(dlg, "My Tools");
                   desk.QueueKey(VK_RETURN);
                 },
                 [&](HWND dlg) {
                   label = ctltest::Text(GetDlgItem(dlg, kDirLabel));
                   afterFolder = Items(GetDlgItem(dlg, kFiles));
                   TypeInto(dlg, "*.txt");
                   desk.QueueKey(VK_RETURN);
                 },
                 [&](HWND dlg) {
                   afterPattern = Items(GetDlgItem(dlg, kFiles));
                   // A double click on a file chooses it.
                   HWND files = GetDlgItem(dlg, kFiles);
                   // Two clicks at one point, with no clock advance between them, make the double
                   // click; y 3 lies in the first row, notes.txt.
                   desk.QueuePress(files, 10, 3);
                   desk.QueueRelease(files, 10, 3);
                   desk.QueuePress(files, 10, 3);
                   desk.QueueRelease(files, 10, 3);
                 }},
                tree.Path());
  EXPECT_NE(label.find("My Tools"), std::string::npos);
  EXPECT_EQ(afterFolder, std::vector<std::string>{"run me.sh"});
  EXPECT_EQ(afterPattern, std::vector<std::string>{"notes.txt"});
  ASSERT_TRUE(ok);
  EXPECT_EQ(std::string(file), tree.Path("My Tools/notes.txt"));
}

// A folder of 100,000 programs: the file list's thumb dragged to the middle of its track
// shows the middle of the folder, and the row clicked there is the name chosen.
TEST_F(OpenDialog, TheThumbOfAHugeFolderTakesTheListToItsMiddle) {
  const std::string big = tree.Path("docs/big");
  ASSERT_EQ(::mkdir(big.c_str(), 0755), 0);
  constexpr int kCount = 100000;
  for (int i = 0; i < kCount; ++i) {
    char name[32];
    // The six digits keep the names in number order when sorted, so row i of the list is file i.
    // The .exe name is enough to make a program of an empty file without the execute bit.
    std::snprintf(name, sizeof name, "/file_%06d.exe", i);
    const int fd = ::open((big + name).c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  int count = 0, top = -1, rowsInView = 0, track = 0;
  std::string chosen;
  Run({[&](HWND dlg) {
         HWND files = GetDlgItem(dlg, kFiles);
         count = static_cast<int>(SendMessage(files, LB_GETCOUNT, 0, 0));
         RECT c;
         GetClientRect(files, &c);
         rowsInView = c.bottom / static_cast<int>(SendMessage(files, LB_GETITEMHEIGHT, 0, 0));
         // The thumb's top from the top of its track (16 rows down) to the middle of it.
         track = c.bottom - 2 * 16 - 17;
         const RECT strip = user::VScrollBarRect(files);
         const int x = c.right + (strip.right - strip.left) / 2;
         // The press at 24 is 8 pixels below the thumb's top, which starts at 16. The drag keeps
         // that distance, so releasing at 24 + track / 2 leaves the top half a track down.
         desk.QueuePress(files, x, 24);
         desk.QueueMove(files, x, 24 + track / 4);
         desk.QueueMove(files, x, 24 + track / 2);
         desk.QueueRelease(files, x, 24 + track / 2);
       },
       [&](HWND dlg) {
         HWND files = GetDlgItem(dlg, kFiles);
         top = static_cast<int>(SendMessage(files, LB_GETTOPINDEX, 0, 0));
         test::SavePicture(Shown(dlg), "open_dialog_huge_folder_middle", 2);
         // A second passes so that this press is a click of its own. A double click would choose
         // the file and close the dialog before the last step could read the name.
         desk.Host().AdvanceClock(1000);
         desk.QueuePress(files, 10, 3);
         desk.QueueRelease(files, 10, 3);
       },
       [&](HWND dlg) { chosen = ctltest::Text(GetDlgItem(dlg, kEdit)); }},
      big);
  ASSERT_EQ(count, kCount);
  // last is the highest index the top row can have. One pixel of the thumb covers about last /
  // track rows: with last 99990 and a track of 100 that is 999, plus 1 for the remainder, so the
  // list may be off by 1000.
  const int last = kCount - rowsInView;
  const int perPixel = last / track + 1;
  EXPECT_NEAR(top, last / 2, perPixel);
  char want[32];
  std::snprintf(want, sizeof want, "file_%06d.exe", top);
  EXPECT_EQ(chosen, want);
}

TEST_F(OpenDialog, TheFolderTreeOpensFoldersByKeyAndDoubleClick) {
  std::vector<std::string> files;
  std::string label;
  BOOL ok = Run({[&](HWND dlg) {
                   // Alt+D: the tree; End: the last subfolder; Enter opens it.
                   desk.Host().InjectKey(host::EventType::KeyDown, VK_MENU);
                   desk.QueueKey('D');
                   desk.Host().InjectKey(host::EventType::KeyUp, VK_MENU);
                   desk.QueueKey(VK_END);
                   desk.QueueKey(VK_RETURN);
                 },
                 [&](HWND dlg) {
                   label = ctltest::Text(GetDlgItem(dlg, kDirLabel));
                   files = Items(GetDlgItem(dlg, kFiles));
                   EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kDirs));  // the focus stays in the tree
                 }},
                tree.Path());
  EXPECT_FALSE(ok);
  EXPECT_NE(label.find("My Tools"), std::string::npos) << label;
  EXPECT_EQ(files, std::vector<std::string>{"run me.sh"});
}

TEST_F(OpenDialog, ADriveTakesTheDialogToItsFolder) {
  const char* oldHome = std::getenv("HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. HOME is changed before Run
  // because the first drive is expected to be that folder.
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", tree.Path("My Tools").c_str(), 1);
  std::string label, drive;
  std::vector<std::string> dirs;
  BOOL ok = Run({[&](HWND dlg) {
                   // The home folder is the first drive, the root the next one.
                   SendMessage(GetDlgItem(dlg, kEdit), EM_SETSEL, 0, MAKELPARAM(0, -1));
                   desk.Host().InjectKey(host::EventType::KeyDown, VK_MENU);
                   desk.QueueKey('V');
                   desk.Host().InjectKey(host::EventType::KeyUp, VK_MENU);
                   desk.QueueKey(VK_HOME);
                 },
                 [&](HWND dlg) {
                   label = ctltest::Text(GetDlgItem(dlg, kDirLabel));
                   drive = ctltest::Text(GetDlgItem(dlg, kDrives));
                 },
                 [&](HWND) { desk.QueueKey(VK_DOWN); },
                 [&](HWND dlg) { dirs = Items(GetDlgItem(dlg, kDirs)); }},
                tree.Path("docs"));
  // Put back before the checks, so that an ASSERT leaving the test early does not leave HOME
  // changed.
  setenv("HOME", savedHome.c_str(), 1);
  EXPECT_FALSE(ok);
  EXPECT_EQ(drive, "~ [home]");
  EXPECT_EQ(label.substr(label.rfind('/')), "/My Tools");  // the path may be shortened
  ASSERT_FALSE(dirs.empty());
  EXPECT_EQ(dirs[0], "/");  // the root: the tree is "/" and its folders
  EXPECT_NE(std::find(dirs.begin(), dirs.end(), "tmp"), dirs.end());
}

TEST_F(OpenDialog, AMissingFileIsToldAndTheDialogStays) {
  int boxes = 0;
  BOOL ok = Run({[&](HWND dlg) {
                   // Enter on this name brings up a message box, so the second step runs with that
                   // box and its Enter closes it. The third step gets the dialog again, with the
                   // typed text kept.
                   TypeInto(dlg, "no such file");
                   desk.QueueKey(VK_RETURN);
                 },
                 [&](HWND) {
                   // The message box waits over the dialog: it is the modal window now.
                   ++boxes;
                   desk.QueueKey(VK_RETURN);
                 },
                 [&](HWND dlg) { EXPECT_EQ(ctltest::Text(GetDlgItem(dlg, kEdit)), "no such file"); }},
                tree.Path());
  EXPECT_FALSE(ok);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(file[0], '\0');
}

TEST_F(OpenDialog, AFolderThatVanishesGivesWayToItsParent) {
  std::filesystem::create_directories(tree.Path("docs/old"));
  std::string label;
  std::vector<std::string> dirs;
  BOOL ok = Run({[&](HWND dlg) {
                   std::filesystem::remove_all(tree.Path("docs/old"));
                   // The user picks the folder that is no longer there.
                   HWND d = GetDlgItem(dlg, kDirs);
                   user::ListModel* m = user::FindListModel(d);
                   ASSERT_NE(m, nullptr);
                   // The dialog listed docs before old was removed, so old is still there as the
                   // last row. This message just moves the selection; the Enter below is what
                   // tries to open the folder.
                   SendMessage(d, LB_SETCURSEL, m->Count() - 1, 0);
                   SetFocus(d);
                   desk.QueueKey(VK_RETURN);
                 },
                 [&](HWND dlg) {
                   label = ctltest::Text(GetDlgItem(dlg, kDirLabel));
                   dirs = Items(GetDlgItem(dlg, kDirs));
                 }},
                tree.Path("docs"));
  EXPECT_FALSE(ok);
  EXPECT_EQ(label.substr(label.size() - 5), "/docs");
  EXPECT_EQ(dirs.back(), "docs");  // no subfolders left
}

TEST_F(OpenDialog, APathLongerThanTheCallersBufferIsRefused) {
  // Grows by 11 characters at a time until it has at least 150, past the 140 that file can hold.
  std::string deep = tree.Path();
  while (deep.size() < 150) deep += "/abcdefghij";
  std::filesystem::create_directories(deep);
  std::ofstream(deep + "/prog") << "x";
  int boxes = 0;
  BOOL ok = Run({[&](HWND dlg) {
                   TypeInto(dlg, deep + "/prog");
                   desk.QueueKey(VK_RETURN);
                 },
                 [&](HWND) {
                   ++boxes;
                   desk.QueueKey(VK_RETURN);
                 }},
                tree.Path());
  EXPECT_FALSE(ok);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(file[0], '\0');
}

// The caller's buffer holds the chosen path and its terminator: a path that just fits is
// chosen, and nothing is written past it; one a byte longer is refused with a message box.
TEST_F(OpenDialog, AChosenPathThatJustFitsTheCallersBuffer) {
  const std::string path = tree.Path("tool");
  const size_t n = path.size();
  const struct {
    size_t maxFile;
    bool chosen;
  } cases[] = {{n, false}, {n + 1, true}, {n + 2, true}};
  for (const auto& c : cases) {
    // The filler shows a write past the end: the path takes bytes 0 to n - 1 and the null byte n,
    // so byte n + 1 must still be x. The first byte is cleared so that the dialog starts with no
    // name.
    std::memset(file, 'x', sizeof file);
    file[0] = '\0';
    maxFile = static_cast<DWORD>(c.maxFile);
    int boxes = 0;
    BOOL ok = Run({[&](HWND dlg) {
                     TypeInto(dlg, path);
                     desk.QueueKey(VK_RETURN);
                   },
                   [&](HWND) {
                     ++boxes;
                     desk.QueueKey(VK_RETURN);
                   }},
                  tree.Path());
    EXPECT_EQ(ok, c.chosen) << c.maxFile << " for " << n;
    // When the path is chosen the dialog closes after the first step, so the second does not run
    // and boxes stays 0.
    EXPECT_EQ(boxes, c.chosen ? 0 : 1) << c.maxFile;
    if (c.chosen) {
      EXPECT_EQ(std::string(file), path);
      EXPECT_EQ(file[n + 1], 'x') << "nothing written past the terminator";
    } else {
      EXPECT_EQ(file[0], '\0');
    }
  }
}

// The file's title goes into the caller's title buffer, cut to what it holds, terminated,
// and nothing past it.
TEST_F(OpenDialog, TheTitleIsCutToTheCallersTitleBuffer) {
  // tool needs 5 bytes with its terminator: 6 and 5 hold it, 4 leaves room for too, and 1 holds
  // the terminator alone.
  const struct {
    DWORD maxTitle;
    const char* want;
  } cases[] = {{6, "tool"}, {5, "tool"}, {4, "too"}, {1, ""}};
  for (const auto& c : cases) {
    std::memset(title, 'x', sizeof title);
    maxTitle = c.maxTitle;
    BOOL ok = Run({[&](HWND dlg) {
                    TypeInto(dlg, "tool");
                    desk.QueueKey(VK_RETURN);
                  }},
                  tree.Path());
    ASSERT_TRUE(ok) << c.maxTitle;
    EXPECT_EQ(std::string(title), c.want) << c.maxTitle;
    EXPECT_EQ(title[c.maxTitle], 'x') << c.maxTitle << ": nothing past the caller's buffer";
  }
}

}  // namespace
