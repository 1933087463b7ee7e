// The executable's entry: the personality's loader, then the program's WinMain.
#include "app/settings_transfer.h"
#include "app/trelvio_app.h"
#include "app/trelvio_wnd.h"
#include "app/win_main.h"
#include "platform/loader/loader.h"

namespace {

constexpr loader::Program kTrelvio{
    WinMain, kMainTitle,
    "a small dashboard: free memory and resources on a dial, the time of day,\n"
    "and a launcher for up to eight programs dropped onto it.\n",
    kSettingsFile, TIMER_SAMPLE_MS};

}  // namespace

int main(int argc, char** argv) { return loader::Run(argc, argv, kTrelvio); }
