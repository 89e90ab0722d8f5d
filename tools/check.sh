#!/usr/bin/env bash
# Installs what is missing, builds with the dev preset (sanitizers) and runs every test, then
# fuzzes the property-list reader for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev
bash tools/fuzz.sh 60
