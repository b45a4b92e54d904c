#!/usr/bin/env bash
# A blind pupil's game in the browser, played by keyboard alone: Chromium or Firefox shows the
# page on a private X display, and Orca reads it, speaking through speech-dispatcher into a
# file (the desktop test's setup, orca-session.sh). After each key press the test waits for
# what it expects to hear and for speech to go quiet, and checks our texts in what was said.
# Usage: orca-reads-the-page.sh chromium|firefox|webkit PAGE.html
# Exits 77 (skipped) when Orca, the browser or their helpers are not installed, or when an
# Orca of this user runs already.
set -euo pipefail

browser=$1
page=$2
# shellcheck source=orca-session.sh
source "$(dirname "$0")/orca-session.sh"

if [ "$browser" = webkit ]; then
    # Orca reads WebKitGTK with a script of its own, older than its web script, which presents
    # no live region at all: the hint, the verdicts and the restart are not heard there, with
    # any page. What it does read is checked, and its debug log names the script.
    orca_session_start --braille
    start_browser webkit "$page"
    wait_for_speech "tarvona.example Тарвона"
    wait_for_quiet $((SECONDS + 30))
    read_so_far=$quiet_at
    press Tab "Тарвона - произведения" "List with 9 items" "Антигона"
    press Down "Едип цар"
    press Down "Електра"
    press Tab "Изчисти"
    press shift+Tab "Тарвона - произведения" "Електра"
    script=$(grep -a -o -m 1 'orca\.scripts\.[A-Za-z_.]*WebKit[A-Za-z_.]*' "$scratch/orca-debug.txt" || true)
    [ -n "$script" ] || fail "Orca's debug log names no WebKit script of its own"
    echo "Orca read the list in WebKitGTK, with its script $script, which presents no live region."
    exit 0
fi

orca_session_start
bus_listener_start
start_browser "$browser" "$page"
# The page opens with the focus in its log box, a field Orca works in focus mode. Orca 48 says
# nothing of that first focus in Chromium: it comes while the document is still loading, and
# Orca's web script hands it on, as outside the document, to its default script, which finds
# the focus there already and keeps quiet (its debug log shows both). So the test learns from
# the accessibility bus itself that the page has started.
wait_for_event focus "Дневник"
if [ "$browser" = firefox ]; then
    wait_for_speech "Focus mode"
fi
wait_for_quiet $((SECONDS + 30))
read_so_far=$quiet_at

# The page opens with the focus in the log box. Tab enters the work list: its name, the
# number of works and the work under the cursor are spoken, and nothing is picked.
press Tab "Тарвона - произведения" "List with 9 items" "Антигона"
not_heard "Първо изберете автор"
# Down with no author picked is refused: the hint, then the work the cursor moved to.
press Down "Първо изберете автор" "Едип цар"
heard_before "Първо изберете автор" "Едип цар"
# From the list on to the button and into the group of authors, at its first. Orca reads the
# group in browse mode, where an arrow key moves both Firefox and Orca's own caret, which then
# at times lands one author further; so the pupil switches to focus mode (Orca+A), where the
# arrow keys are Firefox's alone. The browser moves from author to author, Space picks the
# one named, and the pupil goes back into the list, where the work named is the one the
# cursor is on.
pick_author() { # AUTHORS_DOWN_TO_THE_ONE_PICKED... WORK_UNDER_THE_CURSOR
    local names=("$@")
    press Tab "Изчисти"
    press Tab "Аристофан"
    press Insert+a "Focus mode"
    for name in "${names[@]:0:$#-1}"; do
        press Down "$name"
    done
    press space
    press shift+Tab "Изчисти"
    press shift+Tab "${names[-1]}"
}
pick_author "Еврипид" "Есхил" "Омир" "Софокъл" "Едип цар"
# Space answers the work under the cursor, rightly. The verdict comes before the work that
# takes its place.
not_heard "Антигона"
press space "Вярно Софокъл:Едип цар" "Електра"
heard_before "Вярно Софокъл:Едип цар" "Електра"
# "where am I" gives the work's place among the works left.
press KP_Enter "2 of 8"
pick_author "Еврипид" "Есхил" "Омир" "Електра"
# Down moves to "Жените в народното събрание" and answers it, wrongly: the verdict first,
# then the next work.
press Down "Невярно Омир:Жените в народното събрание" "Илиада"
heard_before "Невярно Омир:Жените в народното събрание" "Илиада"
# A work picked with no author chosen: the hint, then the work under the cursor.
press Down "Първо изберете автор" "Медея"
heard_before "Първо изберете автор" "Медея"
not_heard "Вярно"
press Tab "Изчисти"
press space "Нов избор" "Всички 9 произведения са отново в списъка"
echo "Orca read every verdict, hint and restart of the page."
