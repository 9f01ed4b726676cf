#!/bin/sh
# Stand-in for the power-line modem and capture tools in the archive the
# program unpacks at start; the simulated platform answers for the real ones.
echo "$(basename "$0"): stand-in, nothing done" >&2
exit 0
