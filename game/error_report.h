// The one error report of the program: a message box titled "Error" with the error's number, its
// source and its description.
#pragma once

#include "platform/error.h"

void ErrorReport(const platform::GameError& error);
