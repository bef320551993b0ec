// The one error report of the program: a message box titled "Error" with the error's number, its
// source and its description.
#pragma once

#include <memory>

#include "platform/app.h"
#include "platform/error.h"

void ErrorReport(const platform::GameError& error);

// Builds a window that is opened during play. A picture of it missing or broken is an incomplete
// installation: the error box names the file, then the program ends, as at start-up.
template <typename Window> std::unique_ptr<Window> CreateWindowOrEnd() {
    try {
        return std::make_unique<Window>();
    } catch (const platform::GameError& error) {
        ErrorReport(error);
        platform::EndProgram(1);
    }
}
