// The executable's entry point: start-up, then the event loop until the program ends.
#include <malloc.h>

#include "app/startup.h"
#include "game/error_report.h"
#include "platform/app.h"
#include "platform/error.h"

int main() {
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
    }
    UnloadForms();
    return status;
}
