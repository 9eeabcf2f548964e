#!/usr/bin/env bash
# Installs the Debian packages that building and testing Morvane needs.
# Idempotent: does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libicu-dev libpcre2-dev libpugixml-dev libzip-dev libssl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqscintilla2-qt6-dev
  xvfb xauth xdotool x11-utils
  zip unzip python3 diffutils patch
  strace acl attr e2fsprogs util-linux
)

# The accessibility bus of the session test; without it that test is
# skipped, so a machine that cannot install them still builds and tests.
optional=(dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0)

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_optional < <(missing_of "${optional[@]}")

if ((${#missing[@]} == 0 && ${#missing_optional[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
apt_install() {
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$@"
}
updated=
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  updated=1
  apt_install "${missing[@]}"
fi
if ((${#missing_optional[@]} > 0)); then
  echo "Installing (for the session test): ${missing_optional[*]}"
  if ! { [[ -n $updated ]] || "${sudo_cmd[@]}" apt-get update -qq; } ||
     ! apt_install "${missing_optional[@]}"; then
    echo "install-deps: could not install ${missing_optional[*]}; the session test will be skipped" >&2
  fi
fi
