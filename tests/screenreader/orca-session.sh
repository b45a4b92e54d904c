# Sourced by the screen reader tests: a private X display with a window manager, a D-Bus
# session and accessibility bus, speech-dispatcher writing what it would say to a file, and a
# real Orca reading the screen; and the means to press keys and check what was spoken.
# Sourcing it runs the test again on a display of its own (xvfb-run starts it once Xvfb takes
# clients) and a session bus of its own (dbus-run-session), in a private home. Nothing is
# polled: each wait is woken by inotifywait as the files it reads change.
# Exits 77 (skipped) when a tool is missing; orca_session_start also when an Orca of this user
# runs already: Orca refuses to start beside it, and it is not ours to stop.
# What the program under test prints goes to "$scratch/program.log".

skip() {
    echo "$*; skipping the screen reader test."
    exit 77
}
need() { # TOOL...
    local tool
    for tool; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps.sh installs it)"
    done
}
another_orca() {
    skip "Another Orca of this user is running already, and Orca will not start beside it"
}

if [ -z "${TARVONA_SCREEN_READER_SCRATCH:-}" ]; then
    need xvfb-run Xvfb xauth dbus-run-session
    # A private home: Orca writes its default settings there and starts without its wizard.
    scratch=$(mktemp -d)
    export TARVONA_SCREEN_READER_SCRATCH=$scratch HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules"
    mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/speech-dispatcher"
    # Without -noreset Xvfb would reset when its first client leaves, and refuse the next one
    # meanwhile. The accessibility bus is started through the session bus on demand. What the
    # bus and the services it starts print goes to a log; the test's own output, as fds 3 and 4.
    trap 'rm -rf "$scratch"' EXIT
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
        sh -c 'dbus-run-session -- "$@" 3>&1 4>&2 >"$TARVONA_SCREEN_READER_SCRATCH/bus.log" 2>&1' sh bash "$0" "$@"
    exit
fi
exec 1>&3 2>&4 3>&- 4>&-
scratch=$TARVONA_SCREEN_READER_SCRATCH

fail() {
    echo "FAIL: $*" >&2
    echo "--- everything spoken:" >&2
    cat "${spoken:-/dev/null}" >&2 || true
    echo "--- the program's output:" >&2
    cat "$scratch/program.log" >&2 || true
    exit 1
}

# True once one of the files named (in the scratch folder, or speech-dispatcher's socket) is
# created or written to, false if none is within the time.
changed() { # "NAME..." MILLISECONDS
    local name left until=$((${EPOCHREALTIME/./} + $2 * 1000)) timeout
    while left=$((until - ${EPOCHREALTIME/./})) && [ "$left" -gt 0 ]; do
        printf -v timeout %d.%06d $((left / 1000000)) $((left % 1000000))
        read -r -u "$watch" -t "$timeout" name || return 1
        [[ " $1 " != *" $name "* ]] || return 0
    done
    return 1
}
# Runs the check until it passes, again whenever one of the files named changes; false if it
# has not passed by the deadline (in SECONDS).
until_passes() { # DEADLINE "NAME..." CHECK...
    local deadline=$1 names=$2
    shift 2
    until "$@"; do
        changed "$names" $(((deadline - SECONDS) * 1000)) || return 1
    done
}

# The desktop a screen reader works in, without it: the display and session bus this test runs
# on, with a window manager. The tools named are needed besides; where one is missing, the
# test is skipped.
desktop_session_start() {
    local line=""
    need xdotool openbox inotifywait "$@"
    # Only what this test started is stopped at its end. Orca ignores SIGTERM while idle.
    trap 'kill -KILL $(jobs -p) "${watcher:-}" 2>/dev/null; wait 2>/dev/null' EXIT
    # The names of the files changed, from once inotifywait watches them, for changed.
    exec {watch}< <(exec inotifywait -m -e create,modify --format %f "$scratch" "$XDG_RUNTIME_DIR/speech-dispatcher" 2>&1)
    watcher=$!
    until [ "$line" = "Watches established." ]; do
        read -r -u "$watch" -t 10 line || fail "inotifywait did not start: $line"
    done
    # A window manager gives the window the focus when it opens, as on a desktop.
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
}

# Starts the browser (chromium, firefox or webkit) on the page, in a window of the session's
# display, with its accessibility on as a screen reader turns it on, asking nothing and
# reaching for nothing on the network. Exits 77 (skipped) where the browser is not installed.
start_browser() { # BROWSER PAGE
    local command=()
    case $1 in
    chromium)
        # Chromium would offer to translate the Bulgarian page, in a dialog Orca reads first.
        command=(chromium --no-sandbox --force-renderer-accessibility --user-data-dir="$scratch/profile" --no-first-run
            --disable-gpu --disable-background-networking --disable-component-update --disable-sync --kiosk)
        mkdir -p "$scratch/profile/Default"
        printf '{"translate": {"enabled": false}}\n' >"$scratch/profile/Default/Preferences"
        ;;
    firefox)
        # Firefox must not run headless (any MOZ_HEADLESS at all makes it so), or no one sees
        # its window.
        command=("$(command -v firefox-esr || command -v firefox || echo firefox-esr)" --no-remote --profile "$scratch/profile" --kiosk)
        mkdir -p "$scratch/profile"
        printf 'user_pref("%s", %s);\n' browser.shell.checkDefaultBrowser false \
            browser.startup.homepage_override.mstone '"ignore"' browser.aboutwelcome.enabled false \
            datareporting.policy.dataSubmissionEnabled false toolkit.telemetry.reportingpolicy.firstRun false \
            app.update.disabledForTesting true network.captive-portal-service.enabled false \
            network.connectivity-service.enabled false browser.safebrowsing.malware.enabled false \
            browser.safebrowsing.phishing.enabled false extensions.update.enabled false \
            browser.sessionstore.resume_from_crash false >"$scratch/profile/user.js"
        unset MOZ_HEADLESS
        ;;
    webkit)
        # The MiniBrowser that WebKitGTK ships, in the folder named by the machine's architecture.
        command=("$(find /usr/lib -path '*/webkit2gtk-4.1/MiniBrowser' -print -quit)")
        ;;
    *)
        echo "unknown browser: $1" >&2
        exit 2
        ;;
    esac
    command -v "${command[0]}" >/dev/null 2>&1 || skip "$1 is not installed (scripts/deps.sh web installs it)"
    GNOME_ACCESSIBILITY=1 "${command[@]}" "file://$(realpath "$2")" >"$scratch/program.log" 2>&1 &
}

# Listens on the accessibility bus as a screen reader would (live-region-events.py), into
# $events, for wait_for_event. Exits 77 (skipped) where Python's AT-SPI is not installed.
bus_listener_start() {
    # Debian's own Python, which has GObject's introspection, whatever else is first on the path.
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
        || skip "GObject's AT-SPI for Python is not installed (scripts/deps.sh web installs it)"
    events=$scratch/events.txt
    events_read=0
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/live-region-events.py" >"$events" 2>"$scratch/listener.log" &
    until_passes $((SECONDS + 10)) events.txt grep -qs '^listening$' "$events" \
        || fail "the listener did not start: $(cat "$scratch/listener.log")"
}

# Waits up to 30 s for a line of the listener's that starts with the kind (a Perl pattern)
# and holds the text, after those already read; keeps the lines up to it.
wait_for_event() { # KIND TEXT [WHAT]
    until_passes $((SECONDS + 30)) events.txt event_heard "$1" "$2" || fail "no ${3:-$1} with \"$2\" was raised; the listener heard:
$(tail -n +"$((events_read + 1))" "$events")"
}
event_heard() { # KIND TEXT
    local line
    line=$(tail -n +"$((events_read + 1))" "$events" | grep -n -F -- "$2" | grep -m 1 -P "^\\d+:$1\t" || true)
    [ -n "$line" ] && events_read=$((events_read + ${line%%:*}))
}

orca_session_start() {
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        another_orca
    fi
    desktop_session_start orca speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_generic

    # Speech: the generic module runs a shell command per message; ours appends the text to a
    # file. The sound output is libao's null driver, as there is no sound card. Every language
    # hands its text over in UTF-8, also "c", which newer Orca asks for in the C locale (the
    # module's default would turn Cyrillic into question marks).
    spoken=$scratch/spoken.txt
    : >"$spoken"
    printf 'default_driver=null\n' >"$HOME/.libao"
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
DefaultLanguage "bg"
CONF
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$spoken"
GenericLanguage "bg" "bg" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "c" "c" "utf-8"
AddVoice "bg" "male1" "bg"
AddVoice "en" "male1" "en"
CONF

    speech-dispatcher --run-single --timeout 0 --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
        --log-dir "$scratch" >"$scratch/speechd.out" 2>&1 &
    # Orca gives up on speech for good when the speech server does not answer at its start,
    # which on a busy machine can come before the server listens.
    until_passes $((SECONDS + 30)) speechd.sock test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
        || fail "speech-dispatcher did not start: $(tail -n 5 "$scratch/speech-dispatcher.log" 2>/dev/null)"

    # Asked for with --braille, its debug log shows what its braille display would, for
    # braille_shows; it slows Orca down, so it is kept only where it is read. Orca writes that
    # file through a buffer, which may hold its last lines for as long as Orca is idle; a hook
    # of Python's, for this Orca alone, has it write them line by line.
    local debug=() python=()
    if [ "${1:-}" = --braille ]; then
        local log=$scratch/orca-debug.txt hooks
        debug=(--debug-file="$log")
        python=(PYTHONUSERBASE="$scratch/python")
        hooks=$(env "${python[@]}" python3 -m site --user-site)
        mkdir -p "$hooks"
        cat >"$hooks/usercustomize.py" <<PY
import builtins
_open = builtins.open
def _line_by_line(file, mode="r", buffering=-1, *args, **kwargs):
    if file == "$log":
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)
builtins.open = _line_by_line
PY
    fi
    env "${python[@]}" orca "${debug[@]}" >"$scratch/orca.log" 2>&1 &
    # The program starts once Orca listens, so that Orca sees its window open and follows it.
    wait_for_speech "Screen reader on"
    read_so_far=0
    said=""
}

# Waits until the text has been spoken, for up to 30 s.
wait_for_speech() {
    until_passes $((SECONDS + 30)) "spoken.txt orca.log" spoken_or_another_orca "$1" \
        || fail "\"$1\" was never spoken; Orca's log: $(tail -n 20 "$scratch/orca.log")"
}
spoken_or_another_orca() { # TEXT
    ! grep -qs "already running" "$scratch/orca.log" || another_orca
    grep -q -F -- "$1" "$spoken"
}

# Speech has gone quiet when nothing was added to it for this long.
quiet_ms=${TARVONA_QUIET_MS:-1000}
# Waits until nothing has been added to the speech for quiet_ms, up to the deadline (in
# SECONDS); quiet_at is then how much had been spoken.
wait_for_quiet() {
    while changed spoken.txt "$quiet_ms"; do
        [ "$SECONDS" -lt "$1" ] || fail "speech did not go quiet"
    done
    quiet_at=$(stat -c %s "$spoken")
}

# Presses a key, waits until each given text has been spoken after it and then until speech
# has gone quiet (for up to 30 s in all), and keeps what was said meanwhile in $said.
press() {
    local key=$1 text deadline=$((SECONDS + 30))
    shift
    xdotool key --clearmodifiers "$key"
    for text in "$@"; do
        until_passes "$deadline" spoken.txt spoken_after_press "$text" || {
            said=$(tail -c +"$((read_so_far + 1))" "$spoken")
            fail "after $key, \"$text\" was not spoken within 30 s"
        }
    done
    wait_for_quiet "$deadline"
    said=$(tail -c +"$((read_so_far + 1))" "$spoken" | head -c "$((quiet_at - read_so_far))")
    read_so_far=$quiet_at
    printf '[%s] %s\n' "$key" "$(tr '\n' '|' <<<"$said")"
}
spoken_after_press() { # TEXT (grep reads all, never leaving tail a closed pipe)
    tail -c +"$((read_so_far + 1))" "$spoken" | grep -F -- "$1" >/dev/null
}

# Orca's braille line shows the text, now or within 8 s: a message Orca flashes on the line
# (Orca 43 flashes the status line's notification, with nothing on it) stays there for up to
# 5 s before the line shows the focus again.
braille_shows() {
    until_passes $((SECONDS + 8)) orca-debug.txt braille_line_shows "$1" \
        || fail "Orca's braille line does not show \"$1\" within 8 s: $braille_line"
}
braille_line_shows() { # TEXT
    braille_line=$(tac "$scratch/orca-debug.txt" | grep -a -m 1 "BRAILLE LINE:" || true)
    grep -q -F -- "$1" <<<"$braille_line"
}

# The text must not have been spoken after the last key press.
not_heard() {
    ! grep -q -F -- "$1" <<<"$said" || fail "after this key press, \"$1\" was spoken"
}
# The text must have been the first thing spoken after the last key press.
heard_first() {
    head -n 1 <<<"$said" | grep -q -F -- "$1" || fail "after this key press, \"$1\" was not spoken first"
}
# Both texts must have been spoken after the last key press, the first before the second.
heard_before() {
    local first second
    first=$(grep -n -F -m 1 -- "$1" <<<"$said" | cut -d: -f1)
    second=$(grep -n -F -m 1 -- "$2" <<<"$said" | cut -d: -f1)
    [ -n "$first" ] && [ -n "$second" ] && [ "$first" -lt "$second" ] \
        || fail "after this key press, \"$1\" was not spoken before \"$2\""
}
