/*
 * Hands the command line to the shell and returns its result.
 */
#include "shell/entry.h"

int main(int argc, char** argv) { return shell::programentry(argc, argv); }
