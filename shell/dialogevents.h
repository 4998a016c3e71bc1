// The main form's events by dialog: every dialog that answers its elements registers a handler for
// its number, and the form's single receiver routes each dialog event to it.
#pragma once
#include <cstdint>
#include <functional>

namespace shell {

class Tglapp;

// Handles an event of one dialog: the element (or the event's argument) that raised it.
using TDialogHandler = std::function<void(Tglapp& form, int32_t element)>;

// Gives dialog number dialog its handler; a second registration replaces the first, an empty
// handler removes it.
void registerdialoghandler(int32_t dialog, TDialogHandler handler);
// Runs the handler of dialog; false when the dialog has none.
bool routedialogevent(Tglapp& form, int32_t dialog, int32_t element);

} // namespace shell
