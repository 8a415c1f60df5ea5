# What the scripts share: the place of the checkout, and installing packages. Sourced, never run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev libvterm-dev fonts-dejavu-core
                xdg-utils)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth openbox xdotool xclip x11-xkb-utils git make procps
               xterm vim less bsdextrautils python3-minimal)
fuzz_packages=(clang libclang-rt-dev llvm dpkg-dev)

# install_missing PACKAGE...
install_missing() {
    if ! command -v dpkg-query >/dev/null; then
        echo "Not Debian or Ubuntu: make sure that you have the equivalents of $*" >&2
        return
    fi
    local package missing=() as_root=()
    for package; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing missing packages: ${missing[*]}" >&2
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "There is no sudo here. As root, run: apt-get install ${missing[*]}" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
