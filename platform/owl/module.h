// A module: the instance whose resources a window loads. The program has one, its own
// executable (win::kProgramInstance); the application object is that module.
#pragma once

#include <string>

#include "platform/win.h"

class TModule {
 public:
  explicit TModule(const char* name = nullptr, win::HINSTANCE instance = win::kProgramInstance);
  virtual ~TModule() = default;
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;

  win::HINSTANCE GetInstance() const { return Instance; }
  const char* GetName() const { return Name.c_str(); }

  // The module's resources; a missing one gives 0.
  win::HICON LoadIcon(const char* name) const { return win::LoadIcon(Instance, name); }
  win::HCURSOR LoadCursor(const char* name) const { return win::LoadCursor(Instance, name); }
  win::HBITMAP LoadBitmap(const char* name) const { return win::LoadBitmap(Instance, name); }

 private:
  std::string Name;
  win::HINSTANCE Instance;
};

// The program's own module, used by windows constructed without one while no
// application object exists (and by the application object's absence in tests).
TModule& ProgramModule();

// The framework's global module pointer: the application object while one exists,
// otherwise ProgramModule().
extern TModule* GlobalModule;
