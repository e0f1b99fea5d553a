#!/usr/bin/env bash
# Installs what is missing, builds, and opens the bundled example diagram.
source "$(dirname "$0")/scripts/common.sh"

install_missing
build "$ROOT/build"
exec "$ROOT/build/bin/norvane" "$ROOT/examples/university.erd"
