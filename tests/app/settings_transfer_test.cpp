// Reading and writing the dashboard's settings through a recording store and a stand-in
// dashboard: the order of the keys, every default, and hand-edited files.
#include "app/settings_transfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/fake_dashboard.h"
#include "tests/fixtures/memory_settings_store.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using apptest::FakeDashboard;
using apptest::Log;

// A store read by the profile rules that also logs every write as
// "file:section/key=value" into a log shared with another store, so the order across the
// settings file and the desktop's file can be checked.
class RecordingStore : public SettingsStore {
 public:
  // The log is kept by reference, so it must outlive every store that writes to it.
  RecordingStore(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

  // Seeds a value without logging it, so the log holds just the writes made by the code under
  // test.
  void Put(const std::string& section, const std::string& key, const std::string& value) {
    mem_.Set(section, key, value);
  }
  // Asks for the key's presence first, because an absent key and a key stored with an empty value
  // are different results here.
  std::optional<std::string> Get(const std::string& section, const std::string& key) const {
    if (!mem_.Has(section, key)) return std::nullopt;
    return mem_.Value(section, key);
  }

  int ReadInt(const char* section, const char* key, int def) override {
    return mem_.ReadInt(section, key, def);
  }
  // Remembers the size limit of the latest string read, which lets a test check how much room the
  // caller allowed for a value.
  std::string ReadString(const char* section, const char* key, const char* def, int size) override {
    lastLimit = size;
    return mem_.ReadString(section, key, def, size);
  }
  // The store's name goes in front of each line, so writes from two stores sharing a log stay
  // distinguishable and in the order they happened.
  void WriteString(const char* section, const char* key, const char* value) override {
    mem_.WriteString(section, key, value);
    log_.push_back(name_ + ":" + section + "/" + key + "=" + value);
  }
  // Each outermost batch as the log positions of its first write and one past its last.
  void BeginBatch() override {
    // Nested batches only raise the depth. Both ends start at the current log size, so a batch
    // without writes is recorded as an empty range such as {4, 4}.
    if (depth_++ == 0) batches.push_back({log_.size(), log_.size()});
  }
  bool CommitBatch() override {
    // Only the commit that brings the depth back to zero fixes the end. The depth is tested first,
    // so a commit without a begin neither goes negative nor touches an empty list.
    if (depth_ > 0 && --depth_ == 0) batches.back().second = log_.size();
    return true;
  }
  int lastLimit = 0;
  std::vector<std::pair<size_t, size_t>> batches;
  int OpenBatches() const { return depth_; }

 private:
  std::string name_;
  Log& log_;
  MemorySettingsStore mem_;
  int depth_ = 0;
};

constexpr const char* kProgram = "/usr/games/trelvio";

// A fresh pair of stores for one case. Members are built in declaration order and destroyed in
// reverse, so the log must stay declared above the two stores that refer to it.
struct Stores {
  Log log;
  RecordingStore file{"ini", log};
  RecordingStore winIni{"win", log};
};

// Compares the whole log, so an extra, missing or reordered write fails. Program keys count from 1
// and follow Count, while Select takes the dashboard's selected number unchanged.
TEST(SettingsSave, FileFromScratchHoldsTheKeysInOrder) {
  Stores s;
  FakeDashboard d;
  d.apps = {"c:\\apps\\edit.exe", "/usr/bin/xclock"};
  d.selected = 1;
  d.onTop = 1;
  SaveSettings(s.file, s.winIni, d, kProgram);
  const Log want = {
      "ini:Coordinates/X=259",
      "ini:Coordinates/Y=40",
      "ini:Applications/Count=2",
      "ini:Applications/App_1=c:\\apps\\edit.exe",
      "ini:Applications/App_2=/usr/bin/xclock",
      "ini:Applications/Select=1",
      "ini:Settings/Size=0",
      "ini:Settings/OnTop=1",
      "ini:Settings/LoadWin=0",
      "ini:Settings/Minimized=0",
  };
  EXPECT_EQ(s.log, want);  // box off and no entry: the desktop's file is not written
}

// A minimised window must not overwrite the position stored earlier. The seeded 17 and 23 survive,
// and the first logged write is already Count; the Size flag is still saved from the dashboard.
TEST(SettingsSave, MinimisedKeepsTheStoredPosition) {
  Stores s;
  s.file.Put("Coordinates", "X", "17");
  s.file.Put("Coordinates", "Y", "23");
  FakeDashboard d;
  d.minimized = true;
  d.maximized = 1;
  SaveSettings(s.file, s.winIni, d, kProgram);
  // front() and back() need a non-empty log, so the test stops here if nothing was written.
  ASSERT_FALSE(s.log.empty());
  EXPECT_EQ(s.log.front(), "ini:Applications/Count=0");
  EXPECT_EQ(s.log.back(), "ini:Settings/Minimized=1");
  EXPECT_EQ(*s.file.Get("Coordinates", "X"), "17");
  EXPECT_EQ(*s.file.Get("Coordinates", "Y"), "23");
  EXPECT_EQ(*s.file.Get("Settings", "Size"), "1");
}

// Saving compares with exactly 1, so states 2 and -1 both become 0. Loading is looser: there a
// stored 2 or -1 switches the box on.
TEST(SettingsSave, BoxesWriteOneOnlyForACheckStateOfExactlyOne) {
  const struct {
    int state;
    const char* written;
  } cases[] = {{0, "0"}, {1, "1"}, {2, "0"}, {-1, "0"}};
  for (const auto& c : cases) {
    Stores s;
    FakeDashboard d;
    d.onTop = c.state;
    d.loadWin = c.state;
    SaveSettings(s.file, s.winIni, d, kProgram);
    EXPECT_EQ(*s.file.Get("Settings", "OnTop"), c.written) << c.state;
    EXPECT_EQ(*s.file.Get("Settings", "LoadWin"), c.written) << c.state;
  }
}

// -1 goes into the file as it stands; the save neither clamps it nor leaves the key out.
TEST(SettingsSave, SelectionIsWrittenUnchecked) {
  Stores s;
  FakeDashboard d;
  d.selected = -1;
  SaveSettings(s.file, s.winIni, d, kProgram);
  EXPECT_EQ(*s.file.Get("Applications", "Select"), "-1");
}

// Saving three programs over five rewrites Count and App_1 to App_3 and leaves App_4 and App_5
// alone. Count, not the presence of a key, decides where the list ends.
TEST(SettingsSave, ShrunkListLeavesStaleKeysBehind) {
  Stores s;
  for (int i = 1; i <= 5; ++i)
    s.file.Put("Applications", "App_" + std::to_string(i), "old" + std::to_string(i));
  s.file.Put("Applications", "Count", "5");
  FakeDashboard d;
  d.apps = {"a", "b", "c"};
  SaveSettings(s.file, s.winIni, d, kProgram);
  EXPECT_EQ(*s.file.Get("Applications", "Count"), "3");
  EXPECT_EQ(*s.file.Get("Applications", "App_3"), "c");
  EXPECT_EQ(*s.file.Get("Applications", "App_4"), "old4");
  EXPECT_EQ(*s.file.Get("Applications", "App_5"), "old5");

  // Loading the same file shows that the leftovers do no harm: with Count=3 the old App_4 and
  // App_5 never reach the list.
  FakeDashboard next;
  LoadSettings(s.file, next);
  EXPECT_EQ(next.apps, (std::vector<std::string>{"a", "b", "c"}));
}

// Turning the box on appends the program after a blank, and turning it off takes out the entry
// together with its separating blank. When the line is already right nothing is written, and
// removing the sole entry stores an empty value.
TEST(SettingsSave, RunLineFollowsTheLoadWithWindowsBoxLast) {
  const struct {
    const char* before;  // nullptr: no run key
    int box;
    const char* after;  // nullptr: the desktop's file must not be written
  } cases[] = {
      {nullptr, 0, nullptr},
      {nullptr, 1, kProgram},
      {"C:\\WINDOWS\\CLOCK.EXE", 1, "C:\\WINDOWS\\CLOCK.EXE /usr/games/trelvio"},
      {"/usr/bin/xclock /usr/games/trelvio", 1, nullptr},
      {"/usr/bin/xclock /usr/games/trelvio", 0, "/usr/bin/xclock"},
      {"/usr/games/trelvio", 2, ""},  // a state other than 1 counts as off
  };
  for (const auto& c : cases) {
    Stores s;
    if (c.before) s.winIni.Put("windows", "run", c.before);
    FakeDashboard d;
    d.loadWin = c.box;
    SaveSettings(s.file, s.winIni, d, kProgram);
    // With no expected run line, the last write must still be the settings file's Minimized key,
    // which shows that the desktop's file was left alone.
    if (!c.after) {
      EXPECT_EQ(s.log.back(), "ini:Settings/Minimized=0") << (c.before ? c.before : "-");
      continue;
    }
    // The run line comes last, directly after the last key of the settings file.
    EXPECT_EQ(s.log.back(), std::string("win:windows/run=") + c.after);
    EXPECT_EQ(s.log[s.log.size() - 2], "ini:Settings/Minimized=0");
  }
}

// The settings file's writes reach the disk as one batch, closed before the desktop's file
// is touched, so a save killed half-way leaves the whole old or the whole new file.
TEST(SettingsSave, OneBatchHoldsTheSettingsFileWritesAndEndsBeforeTheRunLine) {
  // Three programs give 2 coordinates, Count, 3 paths, Select and 4 flags, which is 11 writes.
  // Without the 2 coordinates it is 9.
  const struct {
    bool minimized;
    size_t fileWrites;  // a minimised window writes no position
  } cases[] = {{false, 11}, {true, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minimized ? "minimised" : "open");
    Stores s;
    FakeDashboard d;
    d.apps = {"/usr/bin/xclock", "/usr/bin/xeyes", "/usr/bin/xterm"};
    d.minimized = c.minimized;
    d.loadWin = 1;
    SaveSettings(s.file, s.winIni, d, kProgram);
    // The extra write is the run line: the box is on and no run key exists yet, so it has to be
    // written once.
    ASSERT_EQ(s.log.size(), c.fileWrites + 1);
    // One range from 0 to the number of file writes means a single outermost batch opened before
    // the first write and closed after the last, with the run line outside it.
    EXPECT_EQ(s.file.batches, (std::vector<std::pair<size_t, size_t>>{{0, c.fileWrites}}));
    EXPECT_EQ(s.file.OpenBatches(), 0);
    EXPECT_EQ(s.log.back(), std::string("win:windows/run=") + kProgram);
    // The run line is a single write and goes out without a batch of its own.
    EXPECT_TRUE(s.winIni.batches.empty());
  }
}

// Only the left and top edges are stored, here -5 and 700; the right and bottom edges are dropped,
// and a negative coordinate is kept as it is.
TEST(SettingsSave, PositionAloneIsOneBatch) {
  Stores s;
  SavePosition(s.file, win::RECT{-5, 700, 317, 802});
  EXPECT_EQ(s.log, (Log{"ini:Coordinates/X=-5", "ini:Coordinates/Y=700"}));
  EXPECT_EQ(s.file.batches, (std::vector<std::pair<size_t, size_t>>{{0, 2}}));
  EXPECT_EQ(s.file.OpenBatches(), 0);
}

// The 33-character path is repeated 19 times, so the program to remove starts at position 627. A
// read cut at a shorter limit would miss it or lose the entry behind it.
TEST(SettingsSave, LongRunLineIsReadWhole) {
  Stores s;
  std::string line;
  while (line.size() < 600) line += "/opt/some/long/path/to/a/program ";
  line += "/usr/games/trelvio /usr/bin/last";
  s.winIni.Put("windows", "run", line);
  UpdateRunLine(s.winIni, kProgram, false);
  ASSERT_EQ(s.log.size(), 1u);
  EXPECT_EQ(*s.winIni.Get("windows", "run"),
            line.substr(0, line.find("/usr/games")) + "/usr/bin/last");
}

// However long the line, what is written back is the whole line with only the program's
// entry added or taken away: every other entry, the last one too, stays.
TEST(SettingsSave, ALongRunLineLosesNoEntry) {
  // Lines of entries of 15 bytes each, padded to the exact length wanted.
  const auto lineOf = [](size_t length, bool withProgram) {
    std::string line = withProgram ? std::string(kProgram) + " " : "";
    for (int i = 0; line.size() + 15 + 9 <= length; ++i) {
      line += "/opt/p" + std::to_string(100000000 + i).substr(1) + " ";
    }
    line += "/opt/LAST";
    while (line.size() < length) line.insert(line.size() - 9, "x");
    return line;
  };
  for (size_t length : {4094u, 4095u, 4096u, 32766u, 32767u, 32768u, 45000u, 200000u}) {
    for (bool box : {true, false}) {
      Stores s;
      const std::string before = lineOf(length, !box);
      ASSERT_EQ(before.size(), length);
      s.winIni.Put("windows", "run", before);
      UpdateRunLine(s.winIni, kProgram, box);
      const std::string want =
          box ? before + " " + kProgram : before.substr(std::strlen(kProgram) + 1);
      ASSERT_EQ(s.log.size(), 1u) << length << (box ? " on" : " off");
      EXPECT_EQ(*s.winIni.Get("windows", "run"), want) << length << (box ? " on" : " off");
    }
  }
}

// A store whose line never fits the buffer, however large: the line is left as it is,
// and the user is told why.
TEST(SettingsSave, ARunLineTooLongToReadIsLeftAndTold) {
  class Endless : public RecordingStore {
   public:
    using RecordingStore::RecordingStore;
    std::string ReadString(const char*, const char*, const char*, int size) override {
      return std::string(static_cast<size_t>(size - 1), 'x');
    }
  };
  Log log;
  Endless winIni("win", log);
  ::testing::internal::CaptureStderr();
  UpdateRunLine(winIni, kProgram, true);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(log.empty());
  EXPECT_NE(told.find("run line of win.ini is longer than"), std::string::npos) << told;
}

// Paths whose names a read would change (blanks at an end, a pair of quotes around them)
// are stored in quotes, so the program that runs after the next start is the one chosen.
TEST(SettingsRoundTrip, PathsWithBlanksAtTheirEndsComeBackWhole) {
  // "\"\"": a name that is a pair of quotes alone, the shortest a read would change.
  const std::vector<std::string> apps = {"/opt/trailing ", " /opt/leading", "/opt/tab\t",
                                         "\"/opt/quoted\"", "\"", "/opt/in side", "",
                                         "\"\""};
  Stores s;
  FakeDashboard before;
  before.apps = apps;
  SaveSettings(s.file, s.winIni, before, kProgram);
  EXPECT_EQ(*s.file.Get("Applications", "App_1"), "\"/opt/trailing \"");
  EXPECT_EQ(*s.file.Get("Applications", "App_6"), "/opt/in side")
      << "no quotes where none are needed";
  FakeDashboard after;
  LoadSettings(s.file, after);
  EXPECT_EQ(after.apps, apps);
}

// A read drops one pair of quotes around a value; a line that is exactly one quoted path
// must still read back as that quoted path, and go again when the box is off.
TEST(SettingsSave, RunLineOfOneQuotedPathReadsBackAsWritten) {
  // The path contains a blank, and blanks separate the entries of the line, so it has to appear
  // there in quotes.
  const char* const program = "/home/u/My Apps/trelvio";
  const struct {
    const char* before;
    int box;
    const char* readBack;
  } cases[] = {
      {"", 1, "\"/home/u/My Apps/trelvio\""},
      {"/bin/a", 1, "/bin/a \"/home/u/My Apps/trelvio\""},
      {"\"/opt/My Tools/run\" /bin/a", 1, "\"/opt/My Tools/run\" /bin/a \"/home/u/My Apps/trelvio\""},
      {"\"/opt/My Tools/run\" \"/home/u/My Apps/trelvio\"", 0, "\"/opt/My Tools/run\""},
  };
  // In the first row the stored pair of quotes reads as an empty line, and adding the program must
  // read back with the path's own quotes. In the last row, removal leaves one quoted path, which
  // must keep its quotes too.
  for (const auto& c : cases) {
    Stores s;
    // Stored as a save of the line would have stored it.
    s.winIni.Put("windows", "run", std::string("\"") + c.before + "\"");
    UpdateRunLine(s.winIni, program, c.box == 1);
    EXPECT_EQ(s.winIni.ReadString("windows", "run", "", 4096), c.readBack) << c.before;
    // Repeating the same request must change nothing. If the line read back differently from what
    // was meant, this second call would write again and the log would grow to 2.
    UpdateRunLine(s.winIni, program, c.box == 1);
    EXPECT_EQ(s.log.size(), 1u) << "a second save finds the line in order: " << c.before;
  }
  // Starting with no run key at all, switching on and then off must end in an empty line, without
  // stray quotes or blanks.
  Stores s;
  UpdateRunLine(s.winIni, program, true);
  UpdateRunLine(s.winIni, program, false);
  EXPECT_EQ(s.winIni.ReadString("windows", "run", "", 4096), "");
}

// The expected X is half of the width less 122: for 640 that is 518 / 2 = 259, for 1920 it is 1798
// / 2 = 899. Y stays 40 for every width tried.
TEST(SettingsStartup, DefaultsFollowTheScreenWidth) {
  const struct { int width, x; } cases[] = {{640, 259}, {800, 339}, {1024, 451}, {1920, 899}};
  for (const auto& c : cases) {
    Stores s;
    const StartupSettings st = ReadStartupSettings(s.file, c.width);
    EXPECT_EQ(st.x, c.x) << c.width;
    EXPECT_EQ(st.y, 40);
    EXPECT_FALSE(st.startMinimized);
  }
}

// Stored coordinates are returned without fitting them to the screen, so -30 and 5000 come back on
// a width of 640. Only a value of exactly 1 starts the window minimised; text that is no number
// does not.
TEST(SettingsStartup, StoredValuesWinAndOnlyMinimizedOneCounts) {
  const struct {
    const char* minimized;
    bool start;
  } cases[] = {{"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"yes", false}};
  for (const auto& c : cases) {
    Stores s;
    s.file.Put("Coordinates", "X", "-30");
    s.file.Put("Coordinates", "Y", "5000");
    s.file.Put("Settings", "Minimized", c.minimized);
    const StartupSettings st = ReadStartupSettings(s.file, 640);
    EXPECT_EQ(st.x, -30);
    EXPECT_EQ(st.y, 5000);
    EXPECT_EQ(st.startMinimized, c.start) << c.minimized;
  }
}

// A missing Count adds no program and missing flags trigger no call, but the selection is still
// set, to 0. Loading must not write to the store.
TEST(SettingsLoad, EmptyFileLoadsNothingButTheSelection) {
  Stores s;
  FakeDashboard d;
  LoadSettings(s.file, d);
  EXPECT_EQ(d.calls, (Log{"SelectApp 0"}));
  EXPECT_TRUE(s.log.empty());
}

// The programs are added before the selection, so that selection 1 refers to a list already
// filled. The flags follow in the order Size, OnTop, LoadWin.
TEST(SettingsLoad, EverythingInOrder) {
  Stores s;
  s.file.Put("Applications", "Count", "2");
  s.file.Put("Applications", "App_1", "c:\\apps\\edit.exe");
  s.file.Put("Applications", "App_2", "/usr/bin/xclock");
  s.file.Put("Applications", "Select", "1");
  s.file.Put("Settings", "Size", "1");
  s.file.Put("Settings", "OnTop", "1");
  s.file.Put("Settings", "LoadWin", "1");
  FakeDashboard d;
  LoadSettings(s.file, d);
  EXPECT_EQ(d.calls, (Log{"AddApp c:\\apps\\edit.exe", "AddApp /usr/bin/xclock", "SelectApp 1",
                          "ToggleSize", "TickAlwaysOnTop", "TickLoadWithWindows"}));
  EXPECT_EQ(s.file.lastLimit, 140);  // paths are read into 140 characters
}

// Count rules over the keys present: 0 hides existing programs, and text counts as 0. With
// Count=10 the list takes 8 and the full message comes once, although two programs are left over.
// A missing App_3 keeps its place as an empty path, so later programs don't move up, and selection
// 7 is passed on unchecked.
TEST(SettingsLoad, HandEditedFiles) {
  const struct {
    const char* name;
    std::map<std::string, std::string> keys;
    std::vector<std::string> apps;
    int fullMessages;
    int selected;
  } cases[] = {
      {"count 0 with programs present", {{"Count", "0"}, {"App_1", "a"}, {"App_2", "b"}}, {}, 0, 0},
      {"count 10",
       {{"Count", "10"},
        {"App_1", "1"},
        {"App_2", "2"},
        {"App_3", "3"},
        {"App_4", "4"},
        {"App_5", "5"},
        {"App_6", "6"},
        {"App_7", "7"},
        {"App_8", "8"},
        {"App_9", "9"},
        {"App_10", "10"},
        {"Select", "2"}},
       {"1", "2", "3", "4", "5", "6", "7", "8"},
       1,
       2},
      {"count 4, App_3 missing",
       {{"Count", "4"}, {"App_1", "a"}, {"App_2", "b"}, {"App_4", "d"}},
       {"a", "b", "", "d"},
       0,
       0},
      {"selection out of range", {{"Count", "1"}, {"App_1", "a"}, {"Select", "7"}}, {"a"}, 0, 7},
      {"count not a number", {{"Count", "many"}, {"App_1", "a"}}, {}, 0, 0},
  };
  for (const auto& c : cases) {
    Stores s;
    for (const auto& [k, v] : c.keys) s.file.Put("Applications", k, v);
    FakeDashboard d;
    LoadSettings(s.file, d);
    EXPECT_EQ(d.apps, c.apps) << c.name;
    EXPECT_EQ(d.fullMessages, c.fullMessages) << c.name;
    EXPECT_EQ(d.selected, c.selected) << c.name;
  }
}

// Text that is no number and an empty value both count as 0, so they leave the flag off.
TEST(SettingsLoad, AnyNonZeroFlagCounts) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"0", false}, {"1", true}, {"2", true}, {"-1", true}, {"x", false}, {"", false}};
  for (const auto& c : cases) {
    Stores s;
    s.file.Put("Settings", "Size", c.value);
    s.file.Put("Settings", "OnTop", c.value);
    s.file.Put("Settings", "LoadWin", c.value);
    FakeDashboard d;
    LoadSettings(s.file, d);
    EXPECT_EQ(d.maximized, c.on ? 1 : 0) << c.value;
    EXPECT_EQ(d.onTop, c.on ? 1 : 0) << c.value;
    EXPECT_EQ(d.loadWin, c.on ? 1 : 0) << c.value;

    // The next save writes only 0 or 1 whatever the file held.
    SaveSettings(s.file, s.winIni, d, kProgram);
    EXPECT_EQ(*s.file.Get("Settings", "Size"), c.on ? "1" : "0") << c.value;
  }
}

// The position and the minimised flag come back through ReadStartupSettings rather than
// LoadSettings, so the round trip needs both readers.
TEST(SettingsRoundTrip, SaveThenLoadGivesTheSameDashboard) {
  Stores s;
  FakeDashboard before;
  before.apps = {"/usr/bin/xclock", "/usr/bin/xeyes", "c:\\apps\\edit.exe"};
  before.selected = 2;
  before.maximized = 1;
  before.onTop = 1;
  before.loadWin = 1;
  SaveSettings(s.file, s.winIni, before, kProgram);

  FakeDashboard after;
  LoadSettings(s.file, after);
  EXPECT_EQ(after.apps, before.apps);
  EXPECT_EQ(after.selected, 2);
  EXPECT_EQ(after.maximized, 1);
  EXPECT_EQ(after.onTop, 1);
  EXPECT_EQ(after.loadWin, 1);
  const StartupSettings st = ReadStartupSettings(s.file, 640);
  EXPECT_EQ(st.x, 259);
  EXPECT_EQ(st.y, 40);
  EXPECT_FALSE(st.startMinimized);
}

}  // namespace

// Uses the profile store on a real file, because the treatment of quotes and blanks depends on the
// text as it stands in the file.
class SettingsFileTest : public kerneltest::ProfileTest {};

// Blanks around a value go first, then one pair of quotes, so App_3 ends up as empty as App_1.
// Both keep their place in the list, and the blank inside App_2 survives.
TEST_F(SettingsFileTest, AProgramOfJustTwoQuotesLoadsAsAnEmptyPath) {
  Prepare("trelvio.ini",
          "[Applications]\nCount=3\nApp_1=\"\"\nApp_2=\"/opt/My Tools/Clock\"\nApp_3=  \"\"  \n");
  ProfileSettingsStore file("trelvio.ini");
  FakeDashboard d;
  LoadSettings(file, d);
  EXPECT_EQ(d.apps, (std::vector<std::string>{"", "/opt/My Tools/Clock", ""}));
}
