// The executable's entry point: start-up, then the event loop until the program ends.
#include <cstdio>

#include "app/startup.h"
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
        std::fprintf(stderr, "brixelle: %s\n", error.what());
        status = 1;
    }
    UnloadForms();
    return status;
}
