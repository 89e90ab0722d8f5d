#!/usr/bin/env bash
# The window under a virtual X server: it opens, runs 300 frames (splash, title), takes a tap on the
# title's start button halfway, shows the save slots and closes itself. Drawn once in software with the full leak check, and once on the
# accelerated renderer without it (Mesa's unloaded driver leaves allocations behind).
set -uo pipefail
program=$1
suppressions=$2

if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing: window smoke test skipped"
    exit 77
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

status=0
smoke() {
    local name=$1
    shift
    local output
    output=$(env -u SDL_VIDEODRIVER "$@" timeout 120 xvfb-run -a "$program" --data-dir "$data" --frames 300 --tap 621,457 2>&1)
    local code=$?
    local missing=()
    grep -q "window: closed after 300 frames and 1 taps" <<<"$output" || missing+=("300 frames and 1 tap")
    grep -q "ImgList.size() = 14" <<<"$output" || missing+=("the save slots after the tap on start")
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
