// KERNEL of the personality: profiles (INI files), free memory and resources, program
// start, time of day, the working directory and the program's module.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"

namespace win {

// The program's own module; resources are looked up in it.
constexpr HINSTANCE kProgramInstance = 1;

// ---- Profiles ----
// A bare file name lives in the Windows directory (GetWindowsDirectory); a name with a
// '/' is used as given. WIN.INI is "win.ini" there. The integer reads give 32 bits, so a
// stored "-1" reads back as -1 when taken as an int. Parsed files are cached: our own
// writes show at once, an edit by another program within 20 ms.
DWORD GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);
int GetPrivateProfileString(const char* section, const char* key, const char* def,
                            char* buffer, int size, const char* file);
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);
int GetProfileString(const char* section, const char* key, const char* def, char* buffer,
                     int size);
BOOL WriteProfileString(const char* section, const char* key, const char* value);

// $XDG_CONFIG_HOME/trelvio (default ~/.config/trelvio), without a trailing '/'.
// Placed anew only when the variables that place it have changed since the last call on
// this thread: profile reads ask for it every second.
const std::string& GetWindowsDirectory();

// ---- Memory and resources ----
// Free bytes (MemAvailable), 64-bit: today's machines have more than 2 GiB free.
// (Free system resources are USER's: GetFreeSystemResources in user.h.)
uint64_t GetFreeSpace(UINT flags);

// ---- Programs ----
// Returns > 31 on success, 2 when the file is not there, 11 when it is no program.
UINT WinExec(const char* cmdLine, UINT show);

// ---- Time and place ----
struct TimeOfDay {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  int millisecond = 0;  // 0..999: how far into its second the clock is
};
// The local time of day.
TimeOfDay GetTimeOfDay();
// The working directory as getcwd gives it.
std::string GetCurrentDirectory();
// The running executable's own path (/proc/self/exe).
std::string GetModulePath();

}  // namespace win

// Seams for tests: fixed sources of the figures and of the time of day.
namespace kernel {
struct SystemSample {
  uint64_t freeBytes = 0;
  unsigned freeResourcesPercent = 0;
};
// Replaces the /proc sampler, and with it every pool of GetFreeSystemResources; an empty
// function restores them.
void SetSampler(SystemSample (*sampler)());
void SetTimeOfDaySource(win::TimeOfDay (*source)());
}  // namespace kernel
