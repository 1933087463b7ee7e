// The folder a path lies in, made anew or cut down in place.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/atomic_file.h"

namespace {

TEST(FolderOf, CutInPlaceAgreesWithTheCopyAndStopsAtItsOwnFolder) {
  const struct {
    const char* path;
    const char* folder;
    // False only for "/" and ".", which are their own folders, so a caller that keeps cutting
    // upwards can tell where to stop.
    bool moves;  // whether cutting changes it
  } cases[] = {
      {"/home/u/.config/trelvio/win.ini", "/home/u/.config/trelvio", true},
      {"/win.ini", "/", true},
      {"/", "/", false},
      {"win.ini", ".", true},
      {".", ".", false},
      {"a/", "a", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kernel::FolderOf(c.path), c.folder) << c.path;
    std::string cut = c.path;
    EXPECT_EQ(kernel::CutToFolder(cut), c.moves) << c.path;
    EXPECT_EQ(cut, c.folder) << c.path;
    EXPECT_TRUE(kernel::IsFolderOf(c.folder, c.path)) << c.path;
  }
  // A shared prefix is not enough: "/home/u" also begins "/home/uv". The next check shows that
  // only the direct folder counts, not one further up.
  EXPECT_FALSE(kernel::IsFolderOf("/home/u", "/home/uv/win.ini"));
  EXPECT_FALSE(kernel::IsFolderOf("/home", "/home/u/win.ini"));
  EXPECT_FALSE(kernel::IsFolderOf(".", "/win.ini"));
}

}  // namespace
