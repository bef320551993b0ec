// The program's entry routine and the end of its windows.
#pragma once

// Shows the splash, loads the main window, closes the splash and shows the main window.
void Main();
// Discards every window; the program's last step, and a test's clean-up.
void UnloadForms();
