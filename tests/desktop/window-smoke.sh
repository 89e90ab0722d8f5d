#!/usr/bin/env bash
# The window under a virtual X server: it opens, runs 60 frames, takes a tap on the demo's start
# button and closes itself. Drawn once in software with the full leak check, and once on the
# accelerated renderer without it (Mesa's unloaded driver leaves allocations behind).
set -uo pipefail
program=$1
suppressions=$2

if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing: window smoke test skipped"
    exit 77
fi

status=0
smoke() {
    local name=$1
    shift
    local output
    output=$(env -u SDL_VIDEODRIVER "$@" timeout 120 xvfb-run -a "$program" --frames 60 --tap 621,800 2>&1)
    local code=$?
    local missing=()
    grep -q "window: closed after 60 frames and 1 taps" <<<"$output" || missing+=("60 frames and 1 tap")
    grep -q "demo started" <<<"$output" || missing+=("the tap on the start button")
    if [ $code -ne 0 ] || [ ${#missing[@]} -gt 0 ]; then
        echo "$name: exit $code, missing: ${missing[*]:-nothing}"
        echo "$output"
        status=1
    else
        echo "$name: ok"
    fi
}

smoke software SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
    LSAN_OPTIONS="suppressions=$suppressions"
smoke accelerated ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
exit $status
