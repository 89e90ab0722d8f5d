#!/usr/bin/env bash
# The program's command line as a user meets it: --help and -h print the usage and succeed; an
# unknown option is refused by name, with the usage, and fails.
set -uo pipefail
program=$1

status=0
for help in --help -h; do
    output=$("$program" "$help" 2>/dev/null)
    code=$?
    if [ $code -ne 0 ] || ! grep -q -- "--frame-stats  .*[a-z]" <<<"$output"; then
        echo "$help: exit $code, printed:"
        echo "$output"
        status=1
    fi
done

output=$("$program" --bogus 2>&1 >/dev/null)
code=$?
if [ $code -eq 0 ] || ! grep -qx "unknown option --bogus" <<<"$output" || ! grep -q "Usage:" <<<"$output"; then
    echo "--bogus: exit $code, printed:"
    echo "$output"
    status=1
fi

[ $status -eq 0 ] && echo "command line: ok"
exit $status
