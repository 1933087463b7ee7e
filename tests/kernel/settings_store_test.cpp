// The settings store: the profile-backed and the in-memory store answer alike, and the
// memory store keeps the order of writes and reads.
#include <memory>
#include <string>

#include "platform/kernel/settings_store.h"
#include "tests/fixtures/memory_settings_store.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kerneltest::ProfileTest;

// Holds two implementations of the settings interface to one set of expectations, then tests each
// for what it alone offers. The parameter decides which store the fixture builds, and the shared
// cases reach it only through the interface, so they cannot lean on a file or a log. The later
// cases construct a concrete store: the memory one to inspect its access log, the profile one to
// compare file bytes, revisions and batch commits. These seed the profile file first where they
// need existing content.
enum class Kind { Profile, Memory };

class SettingsStoreTest : public ProfileTest, public ::testing::WithParamInterface<Kind> {
 protected:
  // The base set-up runs first, so whatever it prepares is in place before a store is built.
  void SetUp() override {
    ProfileTest::SetUp();
    if (GetParam() == Kind::Profile) {
      store_ = std::make_unique<ProfileSettingsStore>("trelvio.ini");
    } else {
      store_ = std::make_unique<MemorySettingsStore>();
    }
  }
  // Built anew for every test, since the framework makes a fresh fixture object each time; no test
  // sees another's pending batch.
  std::unique_ptr<SettingsStore> store_;
};

TEST_P(SettingsStoreTest, ReadsGiveDefaultsUntilWritten) {
  EXPECT_EQ(store_->ReadInt("Coordinates", "X", 259), 259);
  EXPECT_EQ(store_->ReadString("Applications", "App_1", "", 140), "");
  // A size of 2 just holds the one-character default and its terminator.
  EXPECT_EQ(store_->ReadString("intl", "sTime", ":", 2), ":");
}

TEST_P(SettingsStoreTest, WrittenTextReadsBackByTheProfileRules) {
  struct Case {
    const char* value;
    int asInt;
    const char* asString;  // with a buffer of 140
  };
  // Numbers stop at the first character that is no digit, so "12abc" gives 12, and text without
  // digits gives 0. 4294967295 is 2^32 - 1, whose 32 bits read as a signed int are -1. One
  // surrounding pair of quotes is dropped before either kind of read, so "\"-3\"" gives -3, while
  // a lone quote stays.
  const Case cases[] = {
      {"259", 259, "259"},      {"-1", -1, "-1"},          {"12abc", 12, "12abc"},
      {"abc", 0, "abc"},        {"4294967295", -1, "4294967295"},
      {"  7  ", 7, "7"},        {"\"q u\"", 0, "q u"},    {"", 0, ""},
      {"\"\"", 0, ""},          {"\"", 0, "\""},          {"\"-3\"", -3, "-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    store_->WriteString("Settings", "Value", c.value);
    // Neither default, 99 here or "d" below, is an expected result, so a key that was not found
    // cannot pass. The changed case of the names checks that lookup ignores it.
    EXPECT_EQ(store_->ReadInt("settings", "VALUE", 99), c.asInt);
    EXPECT_EQ(store_->ReadString("Settings", "value", "d", 140), c.asString);
  }
}

TEST_P(SettingsStoreTest, BufferSizeCountsTheTerminator) {
  store_->WriteString("intl", "s1159", "AM-long");
  // Four places leave three characters beside the terminator, so "AM-long" is cut to "AM-"; the
  // default two lines down is cut the same way.
  EXPECT_EQ(store_->ReadString("intl", "s1159", "", 4), "AM-");
  EXPECT_EQ(store_->ReadString("intl", "s1159", "", 1), "");
  EXPECT_EQ(store_->ReadString("intl", "missing", "default", 4), "def");
}

TEST_P(SettingsStoreTest, NullValueRemovesKeyAndNullKeyTheSection) {
  store_->WriteString("Applications", "App_1", "/a");
  store_->WriteString("Applications", "App_2", "/b");
  // App_2 must outlive this removal, which tells removing a key from removing its section.
  store_->WriteString("Applications", "App_1", nullptr);
  EXPECT_EQ(store_->ReadString("Applications", "App_1", "gone", 140), "gone");
  EXPECT_EQ(store_->ReadString("Applications", "App_2", "gone", 140), "/b");
  store_->WriteString("Applications", nullptr, nullptr);
  EXPECT_EQ(store_->ReadString("Applications", "App_2", "gone", 140), "gone");
}

TEST_P(SettingsStoreTest, ReadsInsideABatchSeeItsWrites) {
  store_->WriteString("Applications", "Count", "5");
  store_->BeginBatch();
  store_->WriteString("Applications", "Count", "3");
  store_->WriteString("Applications", "App_1", " /a ");
  EXPECT_EQ(store_->ReadInt("Applications", "Count", 0), 3);
  EXPECT_EQ(store_->ReadString("Applications", "App_1", "", 140), "/a");
  // Removing the section inside the batch must hide both the 5 written before it and the 3 still
  // pending, so the next read falls back to 9.
  store_->WriteString("Applications", nullptr, nullptr);
  EXPECT_EQ(store_->ReadInt("Applications", "Count", 9), 9);
  EXPECT_TRUE(store_->CommitBatch());
  EXPECT_EQ(store_->ReadInt("Applications", "Count", 9), 9);
}

TEST_P(SettingsStoreTest, RevisionStandsWhileNothingChanges) {
  // Revisions are compared only for being equal or different; nothing here relies on them growing.
  const uint64_t first = store_->Revision();
  store_->ReadString("intl", "sTime", ":", 4);
  EXPECT_EQ(store_->Revision(), first) << "reads change nothing";
  store_->WriteString("intl", "sTime", ".");
  const uint64_t written = store_->Revision();
  EXPECT_NE(written, first);
  EXPECT_EQ(store_->Revision(), written);
  store_->WriteString("intl", nullptr, nullptr);
  EXPECT_NE(store_->Revision(), written) << "a removal is a change too";
}

INSTANTIATE_TEST_SUITE_P(BothStores, SettingsStoreTest,
                         ::testing::Values(Kind::Profile, Kind::Memory),
                         [](const auto& info) {
                           // The text becomes the last part of the test's name, so it must be
                           // unique for each parameter and hold only letters, digits or
                           // underscores.
                           return info.param == Kind::Profile ? "Profile" : "Memory";
                         });

TEST(MemorySettingsStore, RecordsWritesAndReadsInOrder) {
  MemorySettingsStore store;
  // Set seeds a value without entering it in the write log, which the next line checks.
  store.Set("Coordinates", "X", "300");
  EXPECT_TRUE(store.Writes().empty());
  EXPECT_EQ(store.ReadInt("Coordinates", "X", 0), 300);
  store.ReadString("Applications", "App_1", "", 140);
  store.WriteString("Coordinates", "Y", "40");
  store.WriteString("Applications", "Count", "0");
  store.WriteString("Applications", "App_9", nullptr);

  using Access = MemorySettingsStore::Access;
  // A removal is logged with empty text and a true flag, even though App_9 was never stored.
  const std::vector<Access> writes = {{"Coordinates", "Y", "40", false},
                                      {"Applications", "Count", "0", false},
                                      {"Applications", "App_9", "", true}};
  EXPECT_EQ(store.Writes(), writes);
  const std::vector<Access> reads = {{"Coordinates", "X", "", false},
                                     {"Applications", "App_1", "", false}};
  EXPECT_EQ(store.Reads(), reads);
  EXPECT_TRUE(store.Has("coordinates", "y"));
  EXPECT_EQ(store.Value("Coordinates", "Y"), "40");
  store.ClearLog();
  EXPECT_TRUE(store.Writes().empty() && store.Reads().empty());
}

// Another program's edit shows as a change as soon as a read would see it.
TEST_F(ProfileTest, ProfileStoreRevisionMovesWhenTheFileIsEditedOrRemoved) {
  // With no interval between rechecks, an edit made right after a look at the file can be noticed
  // by the next one.
  kernel::ProfileCache::Instance().SetRecheckInterval(0);
  ProfileSettingsStore store("win.ini");
  const uint64_t missing = store.Revision();
  EXPECT_EQ(store.Revision(), missing);
  const std::string path = Prepare("win.ini", "[intl]\niTime=1\n");
  const uint64_t made = store.Revision();
  EXPECT_NE(made, missing);
  EXPECT_EQ(store.Revision(), made);
  // The new text also changes the length, from 15 to 23 bytes, so the edit does not differ by its
  // timestamp alone.
  kerneltest::WriteFile(path, "[intl]\niTime=0\nsTime=.\n");
  const uint64_t edited = store.Revision();
  EXPECT_NE(edited, made);
  std::filesystem::remove(path);
  EXPECT_NE(store.Revision(), edited);
}

TEST_F(ProfileTest, ProfileStoreWritesTheFileInWriteOrder) {
  ProfileSettingsStore store("trelvio.ini");
  store.WriteString("Coordinates", "X", "259");
  store.WriteString("Coordinates", "Y", "40");
  store.WriteString("Applications", "Count", "1");
  store.WriteString("Applications", "App_1", "/home/u/apps/edit");
  store.WriteString("Settings", "Size", "0");
  // A new section is set off by a blank line, except at the top of the file.
  EXPECT_EQ(kerneltest::ReadFile(WindowsDir() + "/trelvio.ini"),
            "[Coordinates]\nX=259\nY=40\n\n[Applications]\nCount=1\nApp_1=/home/u/apps/edit\n"
            "\n[Settings]\nSize=0\n");
}

// The profile store holds a batch's writes back until the outermost commit, then writes
// the file once with the bytes the writes one by one would have given.
TEST_F(ProfileTest, ProfileStoreBatchReachesTheFileAtTheOutermostCommit) {
  const std::string path = WindowsDir() + "/trelvio.ini";
  Prepare("trelvio.ini", "[Coordinates]\nX=1\nY=2\n");
  ProfileSettingsStore store("trelvio.ini");
  store.BeginBatch();
  store.WriteString("Applications", "Count", "1");
  store.BeginBatch();
  store.WriteString("Coordinates", "X", "259");
  store.WriteString("Coordinates", "Y", "40");
  // The inner commit succeeds but only closes its own level; the file must still hold the old
  // bytes below.
  EXPECT_TRUE(store.CommitBatch());
  store.WriteString("Applications", "App_1", "/home/u/apps/edit");
  EXPECT_EQ(kerneltest::ReadFile(path), "[Coordinates]\nX=1\nY=2\n");
  EXPECT_TRUE(store.CommitBatch());
  // X and Y are replaced where they stand, so Coordinates stays first although Applications was
  // written first.
  EXPECT_EQ(kerneltest::ReadFile(path),
            "[Coordinates]\nX=259\nY=40\n\n[Applications]\nCount=1\nApp_1=/home/u/apps/edit\n");
  EXPECT_TRUE(store.CommitBatch());  // no batch open: nothing to do

  // After the batch, writes go straight to the file again.
  store.WriteString("Settings", "Size", "1");
  // Read past the store on purpose: the store would also show a write it was still holding back.
  EXPECT_EQ(win::GetPrivateProfileInt("Settings", "Size", 0, "trelvio.ini"), 1u);
}

TEST_F(ProfileTest, ProfileStoreBatchWithARefusedValueLeavesTheFile) {
  const std::string original = "[Applications]\nCount=2\nApp_1=/a\nApp_2=/b\n";
  const std::string path = Prepare("trelvio.ini", original);
  {
    // The inner block ends the store's life before the last check of the file.
    ProfileSettingsStore store("trelvio.ini");
    store.BeginBatch();
    store.WriteString("Applications", "Count", "1");
    // A line break inside a value would split the entry in two, so it is refused; the valid Count
    // write before it must then be lost as well.
    store.WriteString("Applications", "App_1", "/odd\nname");
    EXPECT_FALSE(store.CommitBatch());
    EXPECT_EQ(kerneltest::ReadFile(path), original);

    // A batch never committed is dropped with the store.
    store.BeginBatch();
    store.WriteString("Applications", "Count", "0");
  }
  EXPECT_EQ(kerneltest::ReadFile(path), original);
}

}  // namespace
