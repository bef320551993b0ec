// The backend-independent parts of the program's side of the window system.
#include "platform/app.h"

#include "platform/backend.h"
#include "platform/error.h"

namespace platform {

void MessageBox(const std::string& title, const std::string& text) {
    backend::ShowMessageBox(title, text);
}

void EndProgram(int status) {
    throw ProgramEnded{status};
}

} // namespace platform
