#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run (as root). It says so in one
# line; the package manager's own output goes to build/install-deps.log, shown when it fails.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-dev
  libpugixml-dev nlohmann-json3-dev libcli11-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libdeflate-dev libisal-dev
  libasound2-dev
  fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev libplist-dev
  libspng-dev libstb-dev zlib1g-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

build="$(cd "$(dirname "$0")/.." && pwd)/build"
log="$build/install-deps.log"
mkdir -p "$build"
if [ ${#missing[@]} -eq 1 ]; then noun=package; else noun=packages; fi
echo "Installing ${#missing[@]} $noun..."
if ! {
  echo "Installing: ${missing[*]}"
  apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
} >"$log" 2>&1; then
  cat "$log" >&2
  echo "Installing the packages failed; the package manager's output is above and in $log" >&2
  exit 1
fi
