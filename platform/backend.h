// What a backend (the real SDL one or the headless test one) provides to the shared platform code
// below the toolkit. The backend is chosen at link time; the game never sees this header.
#pragma once

#include <string>

namespace platform::backend {

void ShowMessageBox(const std::string& title, const std::string& text);

} // namespace platform::backend
