#pragma once
// The application's standard error message: an error that leaves an event
// handler is told to the user in an error message box, and the program
// goes on with what it was doing.

#include <exception>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Shows the error's message in a message box of type mtError with an OK
/// button.
void ShowErrorMessage(const std::exception& error);

}  // namespace tastora

TASTORA_API_END
