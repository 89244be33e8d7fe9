#!/usr/bin/env bash
# Makes 32-bit Windows programs run here, for the x86 tests: Debian's 32-bit Wine (wine32:i386),
# started natively where the kernel runs 32-bit programs, and through qemu-user where it refuses
# them. Exits 0 when a 32-bit Wine runs afterwards; otherwise says why and exits 1.
#
# wine32:i386 needs dpkg's i386 architecture, and apt then upgrades the amd64 packages that must
# match their new i386 twins (libc6 and some 80 others): about 2 minutes and 0.7 GB here. Some
# kernels start no 32-bit program at all ("Exec format error"); there qemu-i386 from
# bookworm-backports runs them once it is registered with binfmt_misc (the qemu of bookworm
# itself cannot: Wine's fixed memory mappings fail under it).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/wine-env.sh

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Adding the i386 architecture to dpkg"
  "${as_root[@]}" dpkg --add-architecture i386
  # The package lists must learn the new architecture even when nothing else is missing.
  "${as_root[@]}" apt-get update -qq
fi
bash scripts/install-deps.sh "${WINE32_PACKAGES[@]}"

if wine32_can_run; then
  echo "32-bit Wine runs here: $(/usr/lib/wine/wine --version)"
  exit 0
fi
echo "32-bit Wine does not start natively ($WINE32_PROBLEM); trying qemu-user"

backports=/etc/apt/sources.list.d/quintrel-bookworm-backports.sources
if ! apt-cache policy 2>/dev/null | grep -q bookworm-backports; then
  "${as_root[@]}" tee "$backports" >/dev/null <<'SOURCES'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  "${as_root[@]}" apt-get update -qq
fi
if [ ! -x /usr/bin/qemu-i386 ]; then
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    -t bookworm-backports "${QEMU_USER_PACKAGES[@]}"
fi

binfmt=/proc/sys/fs/binfmt_misc
[ -e "$binfmt/register" ] || "${as_root[@]}" mount -t binfmt_misc binfmt_misc "$binfmt" || true
if [ ! -e "$binfmt/qemu-i386" ]; then
  rule=/usr/share/qemu/binfmt.d/qemu-i386.conf
  if [ ! -f "$rule" ] || [ ! -e "$binfmt/register" ]; then
    echo "Cannot register qemu-i386 with binfmt_misc (no $rule or no $binfmt)" >&2
    exit 1
  fi
  grep -v '^#' "$rule" | head -n 1 | "${as_root[@]}" tee "$binfmt/register" >/dev/null
fi

if wine32_can_run; then
  echo "32-bit Wine runs here through qemu-i386: $(/usr/lib/wine/wine --version)"
  exit 0
fi
echo "32-bit Wine cannot run here, not even through qemu-i386: $WINE32_PROBLEM" >&2
exit 1
