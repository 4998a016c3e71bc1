// The exception log errors.txt: reports of every exception that reaches the application.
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

} // namespace shell
