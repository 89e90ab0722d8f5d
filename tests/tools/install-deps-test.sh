#!/usr/bin/env bash
# tools/install-deps.sh on a stand-in package manager that prints a screenful: one line shows while
# it installs, its output is kept in the log under build/, and shown when the install fails.
set -uo pipefail
source_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A tree of its own, so the log of a real install in the source tree is left alone.
mkdir -p "$work/tree/tools" "$work/bin"
cp "$source_dir/tools/install-deps.sh" "$work/tree/tools/"

# Every package is missing but cmake (or all of them are installed, with ALL_INSTALLED).
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
if [ -n "${ALL_INSTALLED:-}" ] || [ "${!#}" = cmake ]; then printf 'install ok installed'; fi
STUB
# Records each call, and the packages it was asked to install one a line; fails with APT_FAILS.
cat >"$work/bin/apt-get" <<STUB
#!/usr/bin/env bash
echo "\$*" >>"$work/apt-calls"
if [ "\$1" = install ]; then
  for a in "\${@:2}"; do [[ \$a == -* ]] || echo "\$a"; done >>"$work/installed"
fi
for i in \$(seq 300); do echo "Unpacking package-\$i ..."; done
if [ -n "\${APT_FAILS:-}" ] && [ "\$1" = install ]; then
  echo "E: Unable to locate package pretend-missing" >&2
  exit 100
fi
STUB
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"

status=0
fail() {
  echo "$1"
  echo "--- its output:"
  echo "$output"
  status=1
}
install() {
  : >"$work/apt-calls"
  : >"$work/installed"
  rm -rf "$work/tree/build"
  output=$(env PATH="$work/bin:$PATH" "$@" bash "$work/tree/tools/install-deps.sh" 2>&1)
  code=$?
}
log="$work/tree/build/install-deps.log"

install
installed=$(wc -l <"$work/installed")
if [ $code -ne 0 ]; then fail "an install that works exits $code"; fi
if ! [[ $output =~ ^Installing\ ([0-9]+)\ packages?\.\.\.$ ]]; then
  fail "an install that works shows more or other than one line"
elif [ "${BASH_REMATCH[1]}" -ne "$installed" ] || [ "$installed" -lt 1 ]; then
  fail "the line says ${BASH_REMATCH[1]} packages, $installed were installed"
fi
grep -qx cmake "$work/installed" && fail "cmake, installed already, was installed again"
grep -q "Unpacking package-300" "$log" 2>/dev/null || fail "the package manager's output is not in the log"

install APT_FAILS=1
if [ $code -eq 0 ]; then fail "a failed install exits 0"; fi
grep -q "E: Unable to locate package pretend-missing" <<<"$output" || fail "a failed install hides the error"
grep -q "Unpacking package-1 " <<<"$output" || fail "a failed install hides the log"
grep -q "$log" <<<"$output" || fail "a failed install does not name its log"

install ALL_INSTALLED=1
if [ $code -ne 0 ] || [ -n "$output" ] || [ -s "$work/apt-calls" ]; then
  fail "with nothing missing it exits $code, prints or calls apt-get"
fi

[ $status -eq 0 ] && echo "install-deps: ok"
exit $status
