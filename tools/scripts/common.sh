# Shared by the set-up scripts: installs what a fresh Debian 12 machine lacks, then builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgtest-dev libgmock-dev
          libbenchmark-dev libx11-dev fonts-liberation2 xvfb xauth poppler-utils)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build DIR [extra cmake arguments...]
build() {
    local dir="$1"
    shift
    # Warnings stop the build only where asked (continuous integration): a user's newer
    # compiler may warn about what ours does not.
    cmake -S "$ROOT" -B "$dir" -G Ninja \
        -DNORVANE_WARNINGS_AS_ERRORS="${NORVANE_WARNINGS_AS_ERRORS:-OFF}" "$@"
    cmake --build "$dir"
}
