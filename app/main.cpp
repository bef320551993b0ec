// The executable's entry point: start-up, then the event loop until the program ends.
#include "app/startup.h"
#include "game/error_report.h"
#include "platform/app.h"
#include "platform/error.h"

int main() {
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
