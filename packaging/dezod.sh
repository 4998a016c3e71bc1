#!/bin/sh
# Starts the installed program, which keeps its data beside it, from wherever it is called.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/dezod/dezod" "$@"
