// The exception log errors.txt: reports of every exception that reaches the application, with the
// call stack recorded where it was thrown, and the last words of a crashing program.
#pragma once
#include <exception>
#include <string>

namespace shell {

// Remembers the log path and creates the file when missing; logging stays off when it cannot be.
void setlogfile(const std::string& path);
bool logenabled();
// Records the current call stack as pending debug information, unless some is pending already.
void capturestack();
// Appends the report to the log and answers the text for the error dialog (empty for socket errors).
std::string reportexception(const std::exception& e, const std::string& additional);
// The class name the report gives for an exception.
std::string exceptionclass(const std::exception& e);

// One return address as the report names it: "Module <file> <function>+0x<offset> Find error: <8 hex
// digits>", the digits being the offset into the module; empty for an address no module holds.
std::string describeaddress(const void* address);

// SIGSEGV, SIGFPE, SIGABRT, SIGBUS and SIGILL append a report with the crashing stack to the log, then
// end the program with the signal as before. Idempotent.
void installcrashhandlers();

} // namespace shell
