// The frames of a benchmark's timed loop, marked for scripts/frameinstructions: it counts the
// instructions of every thread from each call of timedframebegin to the next of timedframeend, so
// that warm-up frames and the set-up between the library's runs stay out of the figure.
#pragma once

[[gnu::noinline]] inline void timedframebegin() { asm volatile("" ::: "memory"); }
[[gnu::noinline]] inline void timedframeend() { asm volatile("" ::: "memory"); }

template <typename F>
void timedframe(F&& frame) {
  timedframebegin();
  frame();
  timedframeend();
}
