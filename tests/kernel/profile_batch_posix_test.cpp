// Batches of profile writes: the file after a batch holds exactly the bytes of the same
// writes made one by one, reads inside the batch see its writes while the file stays as it
// was, and one refused write refuses them all.
#include "platform/kernel/profile_batch.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/autostart.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kerneltest::ProfileTest;
using kerneltest::ReadFile;

// Runs queued profile writes against three yardsticks: the same writes made one by one, the bytes
// the file held before, and what the ordinary profile reads return. A batch takes writes in order,
// answers its own reads from the file plus those writes, and touches the disk only at the commit,
// after which it can be filled again. Tests therefore look at the file twice, before and after the
// commit. Failed commits, from a refused write or a locked folder, must leave the old state whole.
struct Op {
  const char* section;
  const char* key;
  // Null removes the key; with a null key as well, the whole section goes.
  const char* value;
};

// The order of the writes counts: in the third case key k of section A is set to 3 and later to 4,
// so the last one must win.
struct BatchCase {
  const char* name;
  const char* before;  // null: no file
  std::vector<Op> ops;
};

class ProfileBatchTest : public ProfileTest {
 protected:
  std::string PathOf(const std::string& name) const { return WindowsDir() + "/" + name; }
  // The old file goes first, so a null leaves no file even when the round before made one.
  void PrepareOrRemove(const std::string& name, const char* bytes) {
    std::filesystem::remove(PathOf(name));
    if (bytes != nullptr) Prepare(name, bytes);
  }
};

TEST_F(ProfileBatchTest, BatchGivesTheBytesOfTheSameWritesOneByOne) {
  // No case spells out its result: separate.ini, written one by one, is the reference. The second
  // case lowers Count from 5 to 3 without removing App_4 and App_5, so those lines are compared
  // too.
  const BatchCase cases[] = {
      {"a dashboard save into no file",
       nullptr,
       {{"Coordinates", "X", "259"},
        {"Coordinates", "Y", "40"},
        {"Applications", "Count", "2"},
        {"Applications", "App_1", "c:\\apps\\edit.exe"},
        {"Applications", "App_2", "/usr/bin/xclock"},
        {"Applications", "Select", "1"},
        {"Settings", "Size", "0"},
        {"Settings", "OnTop", "1"},
        {"Settings", "LoadWin", "0"},
        {"Settings", "Minimized", "0"}}},
      {"a shrinking list in a CRLF file with comments and other sections",
       "; kept\r\n[Applications]\r\nCount=5\r\nApp_1=/a\r\nApp_2=/b\r\nApp_3=/c\r\n"
       "App_4=/d\r\nApp_5=/e\r\n; end of list\r\n\r\n[Other]\r\nk = v\r\n",
       {{"Applications", "Count", "3"},
        {"Applications", "App_1", "/x"},
        {"Applications", "App_2", "/y"},
        {"Applications", "App_3", "/c"},
        {"Applications", "Select", "-1"},
        {"Settings", "Size", "1"}}},
      {"removals, a re-made section, one key twice and other spellings",
       "[A]\nk=1\nold=2\n\n[B]\nx=1\n[b]\ny=2\n",
       {{"A", "old", nullptr},
        {"b", nullptr, nullptr},
        {" a ", "K", "3"},
        {"B", "z", "new"},
        {"A", "k", "4"},
        {nullptr, nullptr, nullptr},
        {"A", "missing", nullptr}}},
      {"a file without a final line end", "[A]\nk=1", {{"A", "m", "2"}, {"C", "n", "3"}}},
      {"writes that change nothing", "[A]\nk=1\n", {{"A", "k", "1"}, {"A", "gone", nullptr}}},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    PrepareOrRemove("separate.ini", c.before);
    PrepareOrRemove("batched.ini", c.before);
    // Taken before any write, so that a needless rewrite with equal bytes can still be told.
    const auto before = kernel::StatIdentity(PathOf("batched.ini"));

    for (const Op& op : c.ops) {
      win::WritePrivateProfileString(op.section, op.key, op.value, "separate.ini");
    }
    kernel::ProfileBatch batch("batched.ini");
    for (const Op& op : c.ops) EXPECT_EQ(batch.Write(op.section, op.key, op.value), win::TRUE);
    // A missing file is expected to read as empty text here, which is why existence is compared
    // separately after the commit.
    EXPECT_EQ(ReadFile(PathOf("batched.ini")), c.before == nullptr ? "" : c.before);
    EXPECT_EQ(batch.Commit(), win::TRUE);

    EXPECT_EQ(std::filesystem::exists(PathOf("batched.ini")),
              std::filesystem::exists(PathOf("separate.ini")));
    EXPECT_EQ(ReadFile(PathOf("batched.ini")), ReadFile(PathOf("separate.ini")));
    if (ReadFile(PathOf("batched.ini")) == (c.before == nullptr ? "" : c.before)) {
      // An unchanged file is not rewritten.
      EXPECT_EQ(kernel::StatIdentity(PathOf("batched.ini")), before);
    }
  }
}

TEST_F(ProfileBatchTest, ReadsInsideTheBatchSeeItsWritesAndTheFileWaitsForTheCommit) {
  const std::string original = "[Applications]\nCount=5\nApp_1=/old\n[Settings]\nSize=1\n";
  const std::string path = Prepare("trelvio.ini", original);
  kernel::ProfileBatch batch("trelvio.ini");
  batch.Write("Applications", "Count", "3");
  EXPECT_EQ(batch.ReadInt("applications", "COUNT", 0), 3u);
  // The read above must not freeze the batch's view. Reading this value back gives /new two, 8
  // characters without blanks and quotes, while the file later receives the text exactly as
  // passed.
  batch.Write("Applications", "App_2", "  \"/new two\"  ");  // after the first read
  batch.Write("Settings", nullptr, nullptr);

  char buffer[140];
  EXPECT_EQ(batch.ReadString("Applications", "App_2", "", buffer, sizeof buffer), 8);
  EXPECT_STREQ(buffer, "/new two");
  // A size of 4 leaves room for three characters and the terminator, so /old is cut to /ol.
  EXPECT_EQ(batch.ReadString("Applications", "App_1", "", buffer, 4), 3);
  EXPECT_STREQ(buffer, "/ol");
  // The section was removed in the batch, so the default 7 comes back and not the 1 still in the
  // file.
  EXPECT_EQ(batch.ReadInt("Settings", "Size", 7), 7u);
  // Three names of five characters, each with its NUL, make 18; the extra NUL that ends the list
  // is not counted. The explicit lengths keep the comparison from stopping at the first NUL.
  const int listed = batch.ReadString("Applications", nullptr, "", buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(listed)),
            std::string("Count\0App_1\0App_2\0", 18));

  // Nothing has reached the file or the other readers yet.
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_EQ(win::GetPrivateProfileInt("Applications", "Count", 0, "trelvio.ini"), 5u);

  EXPECT_EQ(batch.Commit(), win::TRUE);
  EXPECT_TRUE(batch.Empty());
  EXPECT_EQ(win::GetPrivateProfileInt("Applications", "Count", 0, "trelvio.ini"), 3u);
  EXPECT_EQ(win::GetPrivateProfileInt("Settings", "Size", 0, "trelvio.ini"), 0u);
  EXPECT_EQ(ReadFile(path), "[Applications]\nCount=3\nApp_1=/old\nApp_2=  \"/new two\"  \n");
}

TEST_F(ProfileBatchTest, OneRefusedWriteRefusesTheWholeBatch) {
  // Names or values that would change how the file is parsed, and values with no section to go to.
  // Key k=1 with value 1, for example, would make the line k=1=1, which reads back as key k with
  // value 1=1.
  const Op refused[] = {
      {"Apps]", "k", "1"},          {"Apps\n", "k", "1"},  {"Apps", "k=1", "1"},
      {"Apps", " [k", "1"},         {"Apps", ";k", "1"},   {"Apps", "k\r", "1"},
      {"Apps", "k", "1\n[Forged]"}, {nullptr, "k", "1"},   {nullptr, nullptr, "1"},
  };
  const std::string original = "[Applications]\r\nCount=5\r\n";
  // The cast gives both list elements one type, which the loop needs to deduce the list.
  for (const char* before : {original.c_str(), static_cast<const char*>(nullptr)}) {
    for (const Op& bad : refused) {
      SCOPED_TRACE(std::string(before ? "existing file, " : "no file, ") +
                   (bad.section ? bad.section : "(null)") + " / " + (bad.key ? bad.key : "-"));
      PrepareOrRemove("trelvio.ini", before);
      // With no file at the start, this is the check that the refused commit made none.
      const auto identity = kernel::StatIdentity(PathOf("trelvio.ini"));
      kernel::ProfileBatch batch("trelvio.ini");
      EXPECT_EQ(batch.Write("Applications", "Count", "3"), win::TRUE);
      EXPECT_EQ(batch.Write(bad.section, bad.key, bad.value), win::FALSE);
      // Write answers for its own arguments alone: a good write after a bad one still returns
      // TRUE, and only Refused and Commit tell that the batch is lost.
      EXPECT_EQ(batch.Write("Applications", "App_1", "/x"), win::TRUE);
      EXPECT_TRUE(batch.Refused());
      EXPECT_EQ(batch.Commit(), win::FALSE);
      EXPECT_EQ(kernel::StatIdentity(PathOf("trelvio.ini")), identity);
      if (before != nullptr) {
        EXPECT_EQ(ReadFile(PathOf("trelvio.ini")), original);
      }

      // The refusal ends with the commit: the next batch starts clean.
      EXPECT_FALSE(batch.Refused());
      // Count is 4 here, not 3, so a leftover of the refused batch could not pass for this write.
      EXPECT_EQ(batch.Write("Applications", "Count", "4"), win::TRUE);
      EXPECT_EQ(batch.Commit(), win::TRUE);
      EXPECT_EQ(win::GetPrivateProfileInt("Applications", "Count", 0, "trelvio.ini"), 4u);
    }
  }
}

TEST_F(ProfileBatchTest, AFolderThatCannotBeWrittenKeepsTheOldFileWhole) {
  const std::string original = "[A]\nk=1\n";
  const std::string path = LockedProfile(original);
  // The checks run in an unprivileged child, so they are joined into the one result it hands back.
  // The read after the failed commit must give the old 1, not the 2 that was queued.
  EXPECT_TRUE(kerneltest::HoldsUnprivileged([&] {
    kernel::ProfileBatch batch(path);
    batch.Write("A", "k", "2");
    batch.Write("B", "m", "3");
    return batch.Commit() == win::FALSE &&
           win::GetPrivateProfileInt("A", "k", 0, path.c_str()) == 1;
  }));
  EXPECT_EQ(ReadFile(path), original);
  // The one entry is the profile itself.
  EXPECT_EQ(LockedFolderEntries(), 1);  // no temporary file left behind
}

TEST_F(ProfileBatchTest, RunLineReachesTheAutostartEntriesAtTheCommit) {
  const std::string entry =
      kernel::AutostartDirectory() + "/" + kernel::AutostartFileName("/opt/tools/clock");
  kernel::ProfileBatch batch("WIN.INI");
  batch.Write("windows", "run", "/opt/tools/clock");
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_EQ(batch.Commit(), win::TRUE);
  EXPECT_TRUE(std::filesystem::exists(entry));

  // The same batch object is used again, with the names in another case. An empty run line takes
  // the entry away, even with an unrelated write in the same batch.
  batch.Write("Windows", "RUN", "");
  batch.Write("intl", "sTime", ":");
  EXPECT_EQ(batch.Commit(), win::TRUE);
  EXPECT_FALSE(std::filesystem::exists(entry));
}

}  // namespace
