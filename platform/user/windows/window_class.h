// Registered window classes.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace user {

struct WindowClass {
  std::string name;
  win::ATOM atom = 0;
  win::WNDCLASS wc;  // name pointers cleared; see name and menuName
  std::string menuName;
};

// The class named so (case-insensitive, or by atom), or null.
const WindowClass* FindClass(const char* name);
// Forgets the classes registered with an instance other than 0.
void ForgetProgramClasses();

}  // namespace user
