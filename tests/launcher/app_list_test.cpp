// The launcher list on its own: every platform and view operation is a recording stub.
#include "launcher/app_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Message {
  std::string text, caption;
  win::UINT flags;
};

// Replaces the platform and view hooks of TAppList, so the list logic runs without a window. Most
// hooks append to the one log, which lets a test compare the order of different kinds of call;
// RunProgram writes only to runs.
class RecordingList : public TAppList {
 public:
  // A path without an entry here gives 1, which AddApp treats like 0: no usable icon, take the
  // program's own.
  std::map<std::string, win::HICON> extractResults;  // by path; default 1
  std::map<win::HBITMAP, win::HICON> thumbnailIcon;  // which icon each thumbnail shows
  std::vector<std::string> log;                      // platform calls in order
  std::vector<win::HBITMAP> deletedThumbnails;
  std::vector<std::string> runs;
  std::vector<Message> messages;
  int beeps = 0;

  static constexpr win::HICON kProgramIcon = 77;

  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (int i = 0; i < AppCount; ++i) out.emplace_back(AppPaths[i]);
    return out;
  }
  // Takes the path by value because AddApp wants a writable char buffer, which a string literal
  // cannot supply.
  void Add(std::string path) { AddApp(path.data()); }
  void AddAll(std::initializer_list<const char*> paths) {
    for (const char* p : paths) Add(p);
  }

 protected:
  win::HICON ExtractAppIcon(const char* path) override {
    log.push_back(std::string("extract ") + path);
    auto it = extractResults.find(path);
    return it == extractResults.end() ? 1 : it->second;
  }
  win::HICON ProgramIcon() override {
    log.push_back("program icon");
    return kProgramIcon;
  }
  win::HBITMAP MakeThumbnail(win::HICON icon) override {
    // Handles count up from 500 and are never reused, since deleting a thumbnail leaves its map
    // entry in place. The third thumbnail of a list is therefore 502.
    const auto bitmap = static_cast<win::HBITMAP>(500 + thumbnailIcon.size());
    thumbnailIcon[bitmap] = icon;
    log.push_back("thumbnail of " + std::to_string(icon));
    return bitmap;
  }
  void DestroyExtractedIcon(win::HICON icon) override {
    log.push_back("destroy icon " + std::to_string(icon));
  }
  void DeleteThumbnail(win::HBITMAP thumbnail) override {
    deletedThumbnails.push_back(thumbnail);
    log.push_back("delete thumbnail " + std::to_string(thumbnail));
  }
  void RunProgram(const char* commandLine, int showCmd) override {
    runs.push_back(std::string(commandLine) + " show " + std::to_string(showCmd));
  }
  void Beep() override {
    ++beeps;
    log.push_back("beep");
  }
  void ShowMessage(const char* text, const char* caption, win::UINT flags) override {
    messages.push_back({text, caption, flags});
    log.push_back(std::string("box ") + caption);
  }
  void ScrollToRow(int16_t row) override {
    // Recording AppCount at the moment of the call reveals whether the list changed its count
    // before or after scrolling.
    log.push_back("scroll " + std::to_string(row) + " at count " + std::to_string(AppCount));
  }
  void UpdateScrollRange() override {
    log.push_back("range at count " + std::to_string(AppCount));
  }
};

// The limit is spelled out as 8 in both texts, so a change of MAX_APPS has to be followed here.
const char* const kFullMessage = "The Maximum number of\rfiles (8) has been reached.";
const char* const kNoteMessage = "The maximum number of\rapplications that can be added is:\r\t8";

}  // namespace

// The inputs cover mixed case, backslashes, the characters just outside A to Z and a to z, bytes
// above 0x7F and the empty string. Any case folding or clean-up on the way in would alter at least
// one of them.
TEST(AppListAdd, KeepsThePathExactlyAsGiven) {
  // On a case-sensitive file system Tool and tool are two programs.
  for (const char* given : {"/home/ann/Apps/Tool", "C:\\APPS\\EDIT.EXE", "@AZ[`az{ 0-9_~",
                            "/t\xC4\xD6\xDC\xC9/X\xFF", "/home/ann/\xC3\x84rger", ""}) {
    RecordingList list;
    std::string buffer = given;
    list.AddApp(buffer.data());
    // AddApp gets a writable buffer but must leave the caller's text as it was.
    EXPECT_EQ(buffer, given);
    ASSERT_EQ(list.AppCount, 1);
    EXPECT_STREQ(list.AppPaths[0], given);
    list.LaunchApp(5);
    ASSERT_EQ(list.runs.size(), 1u);
    EXPECT_EQ(list.runs[0], std::string(given) + " show 5");
    // The icon lookup has to see the unaltered path as well, or it would miss the file on a
    // case-sensitive disk.
    EXPECT_EQ(list.log.front(), std::string("extract ") + given);
  }
}

TEST(AppListAdd, SelectsTheNewEntryBeforeTheCountAndRangeGrow) {
  RecordingList list;
  list.AddAll({"/bin/a", "/bin/b"});
  // Drops the calls of the first two additions, leaving only those of the third.
  list.log.clear();
  list.Add("/bin/c");
  EXPECT_EQ(list.AppCount, 3);
  EXPECT_EQ(list.Selected, 2);
  // The scroll to row 2 happens while the count is still 2, so a real scroller clamps it to its
  // old range. Only then do the count and the range grow. Icon 77 appears because the stub's
  // extraction gave 1.
  const std::vector<std::string> expected = {
      "extract /bin/c", "program icon", "thumbnail of 77", "scroll 2 at count 2",
      "range at count 3"};
  EXPECT_EQ(list.log, expected);
}

TEST(AppListAdd, IconFallsBackToTheProgramsOwnAndOnlyAnExtractedOneIsDestroyed) {
  // 0 and 1 both count as no icon. Only 42 is a real handle that the list owns and must destroy,
  // and only after the thumbnail has been drawn from it; the program's own icon is not destroyed.
  struct Case {
    win::HICON extracted;
    std::vector<std::string> calls;
  } cases[] = {
      {0, {"extract /X", "program icon", "thumbnail of 77"}},
      {1, {"extract /X", "program icon", "thumbnail of 77"}},
      {42, {"extract /X", "thumbnail of 42", "destroy icon 42"}},
  };
  for (const Case& c : cases) {
    RecordingList list;
    list.extractResults["/X"] = c.extracted;
    list.Add("/X");
    // Cuts off the scroll and range calls that follow. If the log were too short, resize would pad
    // it with empty strings and the comparison would still fail.
    list.log.resize(c.calls.size());
    EXPECT_EQ(list.log, c.calls) << "ExtractIcon gave " << c.extracted;
    EXPECT_EQ(list.thumbnailIcon.at(list.AppIcons[0]),
              c.extracted > 1 ? c.extracted : RecordingList::kProgramIcon);
  }
}

TEST(AppListAdd, EightFitThenCheckFullWarnsAndANinthAddShowsTheNote) {
  RecordingList list;
  // CheckFull is asked before each addition, with 0 to 7 entries present, and must stay silent
  // each time.
  for (int i = 0; i < MAX_APPS; ++i) {
    EXPECT_FALSE(list.CheckFull()) << "with " << i << " entries";
    list.Add("/bin/p" + std::to_string(i));
  }
  EXPECT_EQ(list.beeps, 0);
  EXPECT_TRUE(list.messages.empty());

  list.log.clear();
  EXPECT_TRUE(list.CheckFull());
  ASSERT_EQ(list.messages.size(), 1u);
  EXPECT_EQ(list.messages[0].text, kFullMessage);
  EXPECT_EQ(list.messages[0].caption, "ZivuVidod Full");
  EXPECT_EQ(list.messages[0].flags, 0x30);
  EXPECT_EQ(list.log, (std::vector<std::string>{"beep", "box ZivuVidod Full"}));

  // The eighth addition left row 7 selected; moving to row 3 makes a stray selection change by the
  // refused ninth visible.
  list.SelectApp(3);
  const auto before = list.Paths();
  list.log.clear();
  // Goes past CheckFull on purpose: AddApp guards the limit itself and shows a different box.
  list.Add("/bin/NINTH");
  EXPECT_EQ(list.AppCount, MAX_APPS);
  EXPECT_EQ(list.Paths(), before);
  EXPECT_EQ(list.Selected, 3);
  EXPECT_EQ(list.beeps, 1) << "the Note box comes without a beep";
  ASSERT_EQ(list.messages.size(), 2u);
  EXPECT_EQ(list.messages[1].text, kNoteMessage);
  EXPECT_EQ(list.messages[1].caption, "Note");
  EXPECT_EQ(list.messages[1].flags, 0x10);
  EXPECT_EQ(list.log, (std::vector<std::string>{"box Note"})) << "no icon, no thumbnail";
}

TEST(AppListAdd, AnOverlongPathIsCutToTheSlotInsteadOfOverrunningIt) {
  RecordingList list;
  // The first path is read back after its neighbour is stored: without a terminating zero inside
  // its own slot it would run on into "/next".
  list.Add(std::string(300, 'A'));
  list.Add("/next");
  EXPECT_EQ(std::string(list.AppPaths[0]), std::string(APP_PATH_SIZE - 1, 'A'));
  EXPECT_STREQ(list.AppPaths[1], "/next");
}

// An index of -1 means the selected entry; other values are taken literally and ignored when
// outside the list. The selection drops by one when an entry before it goes, or when it would fall
// past the end: with a, b, c and c selected, deleting row 0 leaves b, c and selection 1, still c.
TEST(AppListDelete, ClosesTheGapAndKeepsThumbnailsWithTheirPaths) {
  struct Case {
    const char* name;
    std::vector<const char*> entries;
    int16_t selected;
    int16_t index;
    std::vector<std::string> remaining;
    int16_t selectedAfter;
    int deletedEntry;  // index into entries, -1 for none
  } cases[] = {
      {"first selected", {"a", "b", "c"}, 0, -1, {"b", "c"}, 0, 0},
      {"last selected", {"a", "b", "c"}, 2, -1, {"a", "b"}, 1, 2},
      {"middle selected", {"a", "b", "c"}, 1, -1, {"a", "c"}, 1, 1},
      {"given index before the selection", {"a", "b", "c"}, 2, 0, {"b", "c"}, 1, 0},
      {"given index after the selection", {"a", "b", "c"}, 0, 1, {"a", "c"}, 0, 1},
      {"only entry", {"a"}, 0, -1, {}, -1, 0},
      {"index past the end", {"a", "b"}, 0, 2, {"a", "b"}, 0, -1},
      {"negative index", {"a", "b"}, 0, -2, {"a", "b"}, 0, -1},
      {"selection beyond the list", {"a", "b"}, 5, -1, {"a", "b"}, 5, -1},
      {"fresh list", {}, 0, -1, {}, 0, -1},
  };
  for (const Case& c : cases) {
    RecordingList list;
    // Thumbnails are noted by path at the time of adding, because deleting moves the handles to
    // other rows.
    std::map<std::string, win::HBITMAP> thumbOf;
    for (const char* e : c.entries) {
      list.Add(e);
      thumbOf[e] = list.AppIcons[list.AppCount - 1];
    }
    // Assigned directly rather than through SelectApp, which sets up each case, including a
    // selection beyond the list, without a scroll.
    list.Selected = c.selected;
    list.DeleteApp(c.index);

    EXPECT_EQ(list.Paths(), c.remaining) << c.name;
    EXPECT_EQ(list.Selected, c.selectedAfter) << c.name;
    for (int i = 0; i < list.AppCount; ++i)
      EXPECT_EQ(list.AppIcons[i], thumbOf[list.AppPaths[i]]) << c.name << ", row " << i;
    if (c.deletedEntry < 0) {
      // A refused deletion must not free a thumbnail that a row still shows.
      EXPECT_TRUE(list.deletedThumbnails.empty()) << c.name;
    } else {
      EXPECT_EQ(list.deletedThumbnails,
                std::vector<win::HBITMAP>{thumbOf[c.entries[c.deletedEntry]]})
          << c.name;
    }
  }
}

TEST(AppListDelete, RescrollsToTheSelectionAndThenUpdatesTheRange) {
  RecordingList list;
  list.AddAll({"a", "b", "c"});
  list.log.clear();
  list.DeleteApp(-1);  // the last one, selected by its addition
  // The count has already dropped when the list scrolls, the reverse of adding, where the scroll
  // comes before the count changes.
  EXPECT_EQ(list.log, (std::vector<std::string>{"delete thumbnail 502", "scroll 1 at count 2",
                                                "range at count 2"}));
}

TEST(AppListDelete, AnEmptiedListDeletesNoMore) {
  RecordingList list;
  list.Add("a");
  list.DeleteApp(-1);
  list.log.clear();
  // The selection is now -1, so asking for the selected entry resolves to no row and nothing is
  // called.
  list.DeleteApp(-1);
  list.LaunchApp(win::SW_SHOW);
  EXPECT_EQ(list.AppCount, 0);
  EXPECT_EQ(list.Selected, -1);
  EXPECT_TRUE(list.log.empty());
  EXPECT_TRUE(list.runs.empty());
}

TEST(AppListSelect, StoresAnyIndexUncheckedAndScrollsToIt) {
  RecordingList list;
  list.AddAll({"a", "b"});
  // SelectApp does no range check, so the code that uses the selection, such as LaunchApp and
  // DeleteApp, has to do it.
  for (int16_t index : {int16_t{5}, int16_t{-1}, int16_t{1}, int16_t{-300}}) {
    list.log.clear();
    list.SelectApp(index);
    EXPECT_EQ(list.Selected, index);
    EXPECT_EQ(list.log, std::vector<std::string>{"scroll " + std::to_string(index) +
                                                 " at count 2"});
  }
}

TEST(AppListLaunch, StartsOnlyAnEntryTheSelectionDesignates) {
  // Valid selections run from 0 to AppCount - 1; with two entries, 2 is the first value that must
  // start nothing.
  struct Case {
    std::vector<const char*> entries;
    int16_t selected;
    std::vector<std::string> runs;
  } cases[] = {
      {{}, 0, {}},
      {{"/Bin/Edit", "/bin/calc"}, 0, {"/Bin/Edit show 5"}},
      {{"/Bin/Edit", "/bin/calc"}, 1, {"/bin/calc show 5"}},
      {{"/Bin/Edit", "/bin/calc"}, 2, {}},
      {{"/Bin/Edit", "/bin/calc"}, 5, {}},
      {{"/Bin/Edit", "/bin/calc"}, -1, {}},
  };
  for (const Case& c : cases) {
    RecordingList list;
    for (const char* e : c.entries) list.Add(e);
    list.Selected = c.selected;
    list.LaunchApp(win::SW_SHOW);
    EXPECT_EQ(list.runs, c.runs) << "selected " << c.selected;
  }
}

TEST(AppListLaunch, ADocumentIsKeptWithTheProgramIconAndLaunchedLikeAnyEntry) {
  RecordingList list;  // a document: ExtractIcon gives 1
  list.Add("/home/ann/Notes.TXT");
  EXPECT_EQ(list.thumbnailIcon.at(list.AppIcons[0]), RecordingList::kProgramIcon);
  list.LaunchApp(win::SW_SHOW);
  // The 5 at the end is the value of SW_SHOW, passed through unchanged.
  EXPECT_EQ(list.runs, std::vector<std::string>{"/home/ann/Notes.TXT show 5"});
  EXPECT_TRUE(list.messages.empty()) << "a start that fails reports nothing";
}
