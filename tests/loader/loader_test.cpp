// The loader answers its own options before the program runs, in the program's words.
#include "platform/loader/loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/test_env.h"

namespace {

// RunLoader sets this to 0 before each run, so 0 afterwards proves that the loader returned
// without entering the program.
int winMainCalls = 0;

int CountingWinMain(win::HINSTANCE, win::HINSTANCE, const char*, int) {
  ++winMainCalls;
  return 0;
}

// The title and ini name differ from "Trelvio 3.10" and "trelvio.ini", which the help test
// requires to be absent, so text not taken from this record would be noticed.
const loader::Program kProgram{CountingWinMain, "Gadget 2.5",
                               "a test program of two lines:\nthe second one.\n",
                               "gadget.ini", 1000};

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Runs the loader on args as a command line and collects its exit code and both output streams.
// "trelvio" goes in first as argv[0], so {"--scale", "0"} arrives as three arguments.
Outcome RunLoader(std::vector<std::string> args) {
  args.insert(args.begin(), "trelvio");
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must not grow or change from here until
  // Run returns.
  for (std::string& a : args) argv.push_back(a.data());
  winMainCalls = 0;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = loader::Run(static_cast<int>(argv.size()), argv.data(), kProgram);
  // Fetching the text also ends the capture; gtest allows one capture per stream at a time, so
  // both must be fetched before the next run.
  std::string out = testing::internal::GetCapturedStdout();
  return Outcome{code, out, testing::internal::GetCapturedStderr()};
}

TEST(Loader, VersionIsTheProgramsTitle) {
  const Outcome o = RunLoader({"--version"});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out, "Gadget 2.5\n");
  EXPECT_EQ(winMainCalls, 0);
}

TEST(Loader, HelpSaysWhatTheProgramIsAndWhereItsSettingsLive) {
  const std::string home = testenv::MakeTempFolder("trelvio-loader");
  testenv::SetEnv(testenv::kConfigHome, home);
  const Outcome o = RunLoader({"--help"});
  // Unset before the checks, so the temporary folder does not stay configured for later tests.
  testenv::UnsetEnv(testenv::kConfigHome);
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(winMainCalls, 0);
  EXPECT_NE(o.out.find("Usage: trelvio [--scale N] [--snapshot FILE.png]\n"), std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("\nGadget 2.5, a test program of two lines:\nthe second one.\n\n"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("/gadget.ini; desktop-wide settings: "), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("Trelvio 3.10"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("trelvio.ini"), std::string::npos) << o.out;
}

// Options the loader cannot take end it before the program starts.
TEST(Loader, RefusedOptionsNeverReachTheProgram) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // 0 and 9 are whole numbers but still refused, as out of range. In the last case a good --scale
  // 2 does not hide the missing file name after it.
  const Case cases[] = {
      {{"--snapshot"}, "--snapshot needs a file name"},
      {{"--scale"}, "--scale needs a whole number"},
      {{"--scale", "0"}, "--scale needs a whole number"},
      {{"--scale", "9"}, "--scale needs a whole number"},
      {{"--scale", "2", "--snapshot"}, "--snapshot needs a file name"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunLoader(c.args);
    EXPECT_EQ(o.code, 2) << c.args.back();
    EXPECT_EQ(winMainCalls, 0) << c.args.back();
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

}  // namespace
