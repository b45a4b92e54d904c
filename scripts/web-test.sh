#!/usr/bin/env bash
# Runs the browser tests against the built page: the drill played with real input in headless
# Chromium and Firefox, and in WebKitGTK (Safari's engine) on a private display, and in the
# old Chromium builds 80, 88 and 92; and the model-based random test in Chromium against the
# engine's own form (built natively here, in build-web-replay/).
# Then a listener on the accessibility bus checks that each engine raises an event for each
# message of the page's live region (tests/screenreader/live-region-events.sh), and a real
# Orca reads the page in Chromium and Firefox, and as far as it can in WebKitGTK
# (tests/screenreader/orca-reads-the-page.sh); with --screen-reader-only, only Orca.
# Usage: scripts/web-test.sh [--screen-reader-only] [PATH_TO_tarvona.html]
#   (default build-web/tarvona.html)
#   TARVONA_WEB_SEED=N repeats a random run; TARVONA_WEB_STEPS=N sets its length (10000).
set -euo pipefail
cd "$(dirname "$0")/.."

screen_reader_only=false
if [ "${1:-}" = --screen-reader-only ]; then
    screen_reader_only=true
    shift
fi
page=${1:-build-web/tarvona.html}
if [ ! -f "$page" ]; then
    echo "error: no page at $page (scripts/web.sh builds it)" >&2
    exit 1
fi

scripts/deps.sh web

browser_tests() {
    # The test driver exactly as the lockfile pins it, and the old Chromium builds inside their
    # packages; nothing is downloaded, and no package's install script runs.
    (cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)

    cmake -S . -B build-web-replay --preset "$(scripts/preset.sh)" -DTARVONA_WINDOW=OFF >/dev/null
    cmake --build build-web-replay -j "$(nproc)" --target tarvona_model_replay >/dev/null

    TARVONA_HTML=$(realpath "$page") TARVONA_MODEL_REPLAY=$(realpath build-web-replay/tests/web/tarvona_model_replay) \
        node --test --test-reporter=tap tests/web/drill.test.js tests/web/random.test.js tests/web/old-browsers.test.js
}
if [ "$screen_reader_only" = false ]; then
    echo "== The page in Chromium, Firefox and WebKitGTK"
    browser_tests
fi

# A test that is skipped (77: a tool missing, another Orca running) fails CI, not a developer.
status=0
run_screen_reader_test() { # SCRIPT ARGUMENTS...
    local result=0
    bash "$@" || result=$?
    if [ "$result" -ne 0 ] && { [ "$result" -ne 77 ] || [ "${CI:-}" = "true" ]; }; then
        status=1
    fi
}

if [ "$screen_reader_only" = false ]; then
    echo "== The live region's accessibility events in Chromium, Firefox and WebKitGTK"
    for browser in chromium firefox webkit; do
        run_screen_reader_test tests/screenreader/live-region-events.sh "$browser" "$page"
    done
fi

# Orca 43 reads WebKitGTK with its own old script, which the test checks as far as it goes;
# with Orca 48, MiniBrowser's page crashes as soon as the work list is read
# (docs/accessibility.md), so Orca 48 reads the page in Chromium and Firefox only.
browsers=(chromium firefox)
if [ "$(orca --version 2>/dev/null | grep -o '[0-9]*' | head -n 1)" = 43 ]; then
    browsers+=(webkit)
fi
for browser in "${browsers[@]}"; do
    echo "== Orca reads the page in $browser"
    run_screen_reader_test tests/screenreader/orca-reads-the-page.sh "$browser" "$page"
done
exit "$status"
