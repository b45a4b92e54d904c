#!/usr/bin/env bash
# Prints the CMake configure preset our builds take (CMakePresets.json): "ci" where CI runs
# (CI=true), whose builds fail on a warning in our own code, and "dev" everywhere else.
if [ "${CI:-}" = "true" ]; then
    echo ci
else
    echo dev
fi
