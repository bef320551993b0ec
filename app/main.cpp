// The executable's entry point: start-up, then the event loop until the program ends.
#include <cstdio>
#include <malloc.h>
#include <new>
#include <string>

#include "app/startup.h"
#include "game/error_report.h"
#include "platform/app.h"
#include "platform/environment.h"
#include "platform/error.h"
#include "toolkit/events.h"

namespace {

// What no routine expected (memory running out in the middle of one) still ends the game with a
// message rather than an abort: the error box while it can be shown, else a line on stderr.
void ReportUnexpected(int number, const std::string& description) {
    try {
        ErrorReport(platform::GameError(number, platform::kAppName, description));
    } catch (...) {
        std::fprintf(stderr, "brixelle: %s\n", description.c_str());
    }
}

constexpr int kOutOfMemory = 7;
constexpr int kInternalError = 51;

} // namespace

int main() {
    platform::SettleEnvironment();
    // Window-sized buffers (a decoded picture, a whole window composed) live for a moment only. By
    // default the allocator raises its threshold for handing such blocks back to the system each
    // time one is freed, so later ones stay in the heap for good: 2 MiB of an idle game's memory.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    int status = 0;
    try {
        Main();
        platform::RunEventLoop();
    } catch (const platform::ProgramEnded& ended) {
        status = ended.Status;
    } catch (const platform::GameError& error) {
        // An error no routine caught (a dialog's picture missing, a window the system refused) ends
        // the game, and the player is told why.
        ErrorReport(error);
        status = 1;
    } catch (const std::bad_alloc&) {
        ReportUnexpected(kOutOfMemory, "Out of memory");
        status = 1;
    } catch (const std::exception& error) {
        ReportUnexpected(kInternalError, error.what());
        status = 1;
    }
    UnloadForms();
    return status;
}
