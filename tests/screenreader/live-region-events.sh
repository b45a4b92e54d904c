#!/usr/bin/env bash
# Below the screen reader: the page in a browser's window on a private display and
# accessibility bus (orca-session.sh's desktop, with no Orca), played by keyboard, while
# live-region-events.py listens on the bus as a screen reader would. For the hint, a verdict
# and the restart, the browser must raise an accessibility event on the page's live region
# (a child added to it, or text inserted in it) that carries the message: what a screen
# reader hears of the region, it hears through these events.
# Usage: live-region-events.sh chromium|firefox|webkit PAGE.html
# Exits 77 (skipped) when the browser or a helper is not installed.
set -euo pipefail

browser=$1
page=$2
# shellcheck source=orca-session.sh
source "$(dirname "$0")/orca-session.sh"
desktop_session_start
bus_listener_start
start_browser "$browser" "$page"

told() { # TEXT: an event on the live region carrying the text (the log box, named "Дневник",
    # shows a verdict too, and does not count)
    wait_for_event '(children-changed:add|text-changed:insert)\t[^\t]*\t(?!Дневник\t)[^\t]*' "$1" \
        "event on the live region in $browser"
    echo "$browser told: $1"
}
press() { # KEY [FOCUSED]
    xdotool key --clearmodifiers "$1"
    if [ $# -gt 1 ]; then
        wait_for_event focus "$2"
    fi
}

# The page opens with the focus in its log box, once the program has started.
wait_for_event focus "Дневник"
press Tab "Антигона"
# Down with no author is refused: the hint; the focus follows once it has been told.
press Down
told "Първо изберете автор."
wait_for_event focus "Едип цар"
press Tab "Изчисти"
press Tab "Аристофан"
press space
press shift+Tab "Изчисти"
press shift+Tab "Едип цар"
press space
told "Невярно Аристофан:Едип цар"
press Tab "Изчисти"
press space
told "Нов избор. Всички 9 произведения са отново в списъка."
echo "$browser raised an event on the live region for the hint, the verdict and the restart."
