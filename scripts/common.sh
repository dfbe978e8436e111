# Shared by ./run and ./test.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs whatever packages.txt lists and the machine lacks.
install_packages() {
    local wanted missing=() package sudo=()
    mapfile -t wanted < <(grep -vE '^(#|$)' "$root/packages.txt")
    if ! grep -qsx 'VERSION_CODENAME=bookworm' /etc/os-release; then
        echo "This is not Debian 12, so nothing is installed for you. The build needs: ${wanted[*]}" >&2
        return
    fi
    for package in "${wanted[@]}"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing: ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" >/dev/null
    ninja --quiet -C "$root/build/$preset" "$@" >&2
}
