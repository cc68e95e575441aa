# Shared by the scripts: install missing Debian packages, configure and build a tree.
set -euo pipefail

VESK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Build and test jobs: every core unless VESK_JOBS says otherwise (a shared machine).
JOBS="${VESK_JOBS:-$(nproc 2>/dev/null || echo 2)}"

say() { printf '==> %s\n' "$*"; }

# install_packages LIST...: apt-get only the packages of the lists that are absent.
install_packages() {
    local missing=() pkg
    for list in "$@"; do
        while read -r pkg; do
            pkg="${pkg%%#*}"; pkg="${pkg// /}"
            [ -z "$pkg" ] && continue
            dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || missing+=("$pkg")
        done < "$list"
    done
    if [ ${#missing[@]} -eq 0 ]; then
        say "all packages present"
        return
    fi
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    say "installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_tree DIR CMAKE-ARGS...: configure a tree under build/.
configure_tree() {
    local dir="$VESK_ROOT/build/$1"; shift
    mkdir -p "$VESK_ROOT/build"
    say "configuring $dir"
    cmake -S "$VESK_ROOT" -B "$dir" -G Ninja "$@" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
}

# build_tree DIR CMAKE-ARGS...: configure and build a whole tree under build/.
build_tree() {
    configure_tree "$@"
    say "building $VESK_ROOT/build/$1"
    cmake --build "$VESK_ROOT/build/$1" -j "$JOBS"
}
