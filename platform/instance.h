// One running program per user folder, and the signals with which a session ends the program.
#pragma once
#include <functional>
#include <string>

namespace platform {

// Claims the user folder for this process: a lock file held with flock plus a local socket on which
// this instance hears later starts. When a live process holds the claim already, asks it to restore
// and raise its window and answers true (this start should end). A claim left by a crashed process
// never blocks: the kernel drops its lock with it.
bool isalreadyrunning(const std::string& folder);
// Gives the claim up (the end of the process does it as well).
void releaseinstance();

// SIGTERM, SIGINT and SIGHUP no longer end the process at once: the first one calls handler on the
// main thread, from the application's message handling. A second signal ends the process at once.
// Must be called before any thread is started (the signals are blocked in every thread).
void setterminatehandler(std::function<void()> handler);

// Called by the application for every message it handles: delivers a pending raise request (to the
// main form) and a pending terminate request.
void deliverinstancerequests();

// The start-up measure: the first frame has been shown. Writes the monotonic clock in nanoseconds
// as one decimal line to the file descriptor named by DEZOD_FIRSTFRAME_FD (set by the start-up
// benchmarks), once, and closes it; nothing otherwise.
void reportfirstframe();

} // namespace platform
