/*
 * Defines the module base and a fallback program module built on its first use.
 */
#include "platform/owl/module.h"

TModule* GlobalModule = nullptr;

TModule::TModule(const char* name, win::HINSTANCE instance)
    : Name(name ? name : ""), Instance(instance) {}

TModule& ProgramModule() {
  static TModule program("Program", win::kProgramInstance);
  return program;
}
