// What a backend (the real SDL one or the headless test one) provides to the toolkit: the windows
// themselves, the pointer's shape and the window system's pending input. The backend is chosen at
// link time; the game never sees this header.
#pragma once

namespace platform {
class Form;
}

namespace platform::backend {

void ShowWindow(Form& form);
void HideWindow(Form& form);
void DestroyWindow(Form& form);
void MinimiseWindow(Form& form);
// The hand-shaped pointer, or back to the arrow.
void ShowHandPointer(bool hand);
// Takes the window system's pending input and hands it to the dispatch routines, without waiting.
void PumpNativeEvents();

} // namespace platform::backend
