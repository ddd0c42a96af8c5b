#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, and only what is missing.
# Safe to run again: it checks before it installs.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates python3
  libwebkit2gtk-4.1-dev libgtk-3-dev libsoup-3.0-dev
  nlohmann-json3-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev libminizip-dev libsodium-dev
  libpulse-dev libx11-dev
  pulseaudio pulseaudio-utils sox libbenchmark-dev
  libgtest-dev libgmock-dev googletest minisign
  g++-mingw-w64-x86-64-posix wine64
  clang libclang-rt-14-dev
  xvfb xauth x11-utils libxtst-dev openbox imagemagick webkit2gtk-driver chromium dbus-x11 dbus-daemon
  xcompmgr
  libxml2-utils poppler-utils unzip zip
  desktop-file-utils librsvg2-common libgdk-pixbuf-2.0-dev
  dosfstools
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# One query for the whole list: asked one by one, it took seconds on every run.
# dpkg-query fails for packages it has never heard of, which on a fresh machine is most of them.
installed=$({ dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true; } |
  awk '$NF == "installed" && $(NF-1) == "ok" { print $1 }' | sed 's/:.*//')
missing=()
for package in "${packages[@]}"; do
  grep -qx "$package" <<<"$installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Node.js 20.19 or newer builds the front end. Debian's own nodejs is older, so an
# existing newer installation is kept and only a missing one comes from apt.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  "${sudo_cmd[@]}" apt-get install -y -qq nodejs npm
fi
if ! node -e 'const [a,b]=process.versions.node.split(".").map(Number); process.exit(a>20||(a===20&&b>=19)?0:1)'; then
  echo "setup: Node.js $(node --version) is too old; install Node.js 20.19 or newer" >&2
  exit 1
fi

# npm ci only when the lockfile changed since the last install.
stamp=node_modules/.setup-stamp
if [ ! -f "$stamp" ] || [ package-lock.json -nt "$stamp" ]; then
  echo "setup: npm ci"
  npm ci --no-audit --no-fund
  touch "$stamp"
fi
