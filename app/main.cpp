// The executable's entry: the personality's loader, then the program's WinMain.
#include "app/win_main.h"
#include "platform/loader/loader.h"

int main(int argc, char** argv) { return loader::Run(argc, argv, WinMain); }
