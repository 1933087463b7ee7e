// "Load with Windows" on Windows: the run line's programs become values of ours under the
// user's Run key, values for programs no longer listed go, and nobody else's are touched.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/kernel/autostart.h"
#include "platform/kernel/win32_api.h"

namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Every value of the Run key, name to text.
std::map<std::string, std::string> RunValues() {
  std::map<std::string, std::string> out;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return out;
  for (DWORD i = 0;; ++i) {
    char name[256], data[1024];
    DWORD nameLength = sizeof name, dataLength = sizeof data, type = 0;
    if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data),
                      &dataLength) != ERROR_SUCCESS)
      break;
    out[std::string(name, nameLength)] = type == REG_SZ ? std::string(data) : "?";
  }
  RegCloseKey(key);
  return out;
}

void SetForeign(const char* name, const char* value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                 static_cast<DWORD>(std::char_traits<char>::length(value) + 1));
  RegCloseKey(key);
}

TEST(RunLineWin32, MirrorsTheLineIntoTheRunKey) {
  SetForeign("Someone Else", "C:\\other.exe");
  ASSERT_TRUE(kernel::MirrorRunLine("c:/apps/clock.exe c:/apps/notes.exe", nullptr));
  auto values = RunValues();
  const std::string clock = kernel::AutostartFileName("c:/apps/clock.exe");
  const std::string notes = kernel::AutostartFileName("c:/apps/notes.exe");
  EXPECT_NE(clock, notes);
  EXPECT_EQ(values[clock], "\"c:\\apps\\clock.exe\"");
  EXPECT_EQ(values[notes], "\"c:\\apps\\notes.exe\"");

  // A program gone from the line loses its value; the resolver names the file on disk.
  ASSERT_TRUE(kernel::MirrorRunLine("c:/apps/clock.exe", [](const std::string& entry) {
    return std::string("C:/Apps/Clock.exe");
  }));
  values = RunValues();
  EXPECT_EQ(values.count(notes), 0u);
  EXPECT_EQ(values[clock], "\"C:\\Apps\\Clock.exe\"");
  EXPECT_EQ(values["Someone Else"], "C:\\other.exe");

  ASSERT_TRUE(kernel::MirrorRunLine("", nullptr));
  values = RunValues();
  EXPECT_EQ(values.count(clock), 0u);
  EXPECT_EQ(values["Someone Else"], "C:\\other.exe");
}

TEST(RunLineWin32, AQuotedPathWithBlanksIsOneProgram) {
  const std::string line = "\"c:/Program Files/Tools/clock.exe\" c:/apps/notes.exe";
  ASSERT_TRUE(kernel::MirrorRunLine(line, nullptr));
  auto values = RunValues();
  const std::string clock = kernel::AutostartFileName("\"c:/Program Files/Tools/clock.exe\"");
  EXPECT_EQ(values[clock], "\"c:\\Program Files\\Tools\\clock.exe\"");
  EXPECT_EQ(values[kernel::AutostartFileName("c:/apps/notes.exe")], "\"c:\\apps\\notes.exe\"");
  // Nothing for the pieces a split at the blank would make.
  EXPECT_EQ(values.count(kernel::AutostartFileName("\"c:/Program")), 0u);
  ASSERT_TRUE(kernel::MirrorRunLine("", nullptr));
}

}  // namespace
