// The backend-independent parts of the program's event handling.
#include "platform/app.h"

#include "platform/backend.h"
#include "platform/error.h"
#include "platform/timer.h"
#include "toolkit/events.h"

namespace platform {

void DoEvents() {
    backend::PumpNativeEvents();
    RunPostedEvents();
    Timer::FireDue(NowMs());
}

void MessageBox(const std::string& title, const std::string& text) {
    backend::ShowMessageBox(title, text);
}

void EndProgram(int status) {
    throw ProgramEnded{status};
}

} // namespace platform
