#!/usr/bin/env bash
# Installs what is missing, builds the game program alone in release and starts it. The build's
# output goes to build/release/play-build.log; only its errors and one line of progress show.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
log=build/release/play-build.log
mkdir -p build/release

show_failure() {
  echo
  grep -v '^\[[0-9]*/[0-9]*\] ' "$log" || true
  echo "The build failed; its whole output is in $log" >&2
  exit 1
}

printf 'Configuring the release build...'
cmake --preset release >"$log" 2>&1 || show_failure
printf '\rBuilding the game (release)...   '
# Ninja's "[done/total]" lines become one line of progress.
set +o pipefail
cmake --build --preset release --target quorvendale 2>&1 | tee -a "$log" |
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      printf '\rBuilding the game (release): %s/%s' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    fi
  done
status=${PIPESTATUS[0]}
set -o pipefail
[ "$status" -eq 0 ] || show_failure
printf '\rThe game is built: build/release/desktop/quorvendale%20s\n' ''
exec build/release/desktop/quorvendale "$@"
