// A writer killed at any moment leaves the profile file either as it was or as it was
// about to become, never torn.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "tests/kernel/kernel_fixture.h"

namespace {

using kerneltest::ProfileTest;
using kerneltest::ReadFile;

class ProfileCrashTest : public ProfileTest {};

TEST_F(ProfileCrashTest, KilledWriterNeverTearsTheFile) {
  // Large values make each write take long enough to be caught in the middle.
  const std::string a(256 * 1024, 'a');
  const std::string b(256 * 1024, 'b');
  const std::string head = "; kept\n[Applications]\nCount=2\n";
  const std::string withA = head + "Blob=" + a + "\n";
  const std::string withB = head + "Blob=" + b + "\n";
  const std::string path = Prepare("trelvio.ini", withA);

  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delayUs(0, 30000);
  for (int round = 0; round < 25; ++round) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      for (int i = 0;; ++i) {
        win::WritePrivateProfileString("Applications", "Blob", (i % 2 ? a : b).c_str(),
                                       "trelvio.ini");
      }
    }
    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    const std::string now = ReadFile(path);
    ASSERT_TRUE(now == withA || now == withB) << "round " << round << ": " << now.size()
                                              << " bytes";
  }
}

}  // namespace
