# short_visit.sh PROGRAM: on the current X display, logs in as ann, picks the first site and exits.
set -euo pipefail

"$1" &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT

# There is no window manager to hand out the focus. A search fails when a window closes under it.
focus() {
    window=$(timeout 60 bash -c 'until xdotool search --sync --onlyvisible --name "$0"; do sleep 0.1; done' "$1" | tail -n 1)
    xdotool windowfocus --sync "$window"
}

focus ' - Login$'
xdotool type 'ann'
xdotool key Tab
xdotool type 'secret'
xdotool key Return

focus 'Logged in as `ann`'
xdotool mousemove --window "$window" 40 60 click 1
focus '^Select Site$'
xdotool key Return
timeout 60 bash -c 'while xdotool search --onlyvisible --name "^Select Site$" >/dev/null; do sleep 0.1; done'

focus 'Logged in as `ann`'
xdotool key alt+f x
timeout 60 tail --pid=$program -f /dev/null
wait $program
