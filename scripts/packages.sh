# Debian packages by purpose; sourced by the other scripts.
# shellcheck disable=SC2034
# libc-l10n: the C library's messages in other languages, for the tests of error texts.
BUILD_PACKAGES=(cmake ninja-build g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libabsl-dev
  libc-l10n)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The Linux program: Qt 6 Widgets, the X11 libraries, XKB keysyms, the Wayland client library
# with wayland-scanner and xdg-output (the monitors' scales in Wayland sessions), PipeWire (where
# the cursor is in Wayland sessions), GIO (GNOME's custom shortcuts through GSettings) with GNOME's
# media-keys schemas for its test, a CJK face that looks like 微软雅黑.
PROGRAM_PACKAGES=(qt6-base-dev qt6-qpa-plugins libgl-dev libx11-dev libxtst-dev libxi-dev
  libxrandr-dev libxkbcommon-dev libwayland-dev wayland-protocols libpipewire-0.3-dev
  libglib2.0-dev
  gnome-settings-daemon-common fonts-wqy-microhei)
# Running it without a desktop, and the end-to-end tests: a virtual X server, xdotool, setxkbmap.
DISPLAY_PACKAGES=(xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick)
# The Windows program and its tests: MinGW-w64 (posix thread model) for x64 and x86, Wine to run
# the tests, GoogleTest's sources to build it for Windows, zip to pack the .exe.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 googletest zip)
# The 32-bit Wine for the x86 tests (scripts/install-wine32.sh), and, on kernels that start no
# 32-bit program, the emulator that runs it (from bookworm-backports).
WINE32_PACKAGES=(wine32:i386)
QEMU_USER_PACKAGES=(qemu-user)
# The Wayland test rig (scripts/wayland-session.sh) and its tools: KWin on a virtual output, the
# desktop portal with KDE's backend, PipeWire (with WirePlumber, which links a program's stream
# to a screen cast) for the screen casts RemoteDesktop starts, where the cursor is read too, Qt's
# Wayland platform for Qt 6 (the program, the probe) and Qt 5 (KDE's portal backend), KWin's
# fake-input protocol, kscreen-doctor for the outputs' scales and positions.
# The GNOME rig (scripts/gnome-session.sh): mutter with its remote desktop, GNOME's portal backend,
# dconf behind GSettings (and gsettings, to read the custom shortcuts back), GNOME's settings
# schemas. The sway rig (scripts/sway-session.sh): sway, a wlroots desktop without a
# remote-desktop portal.
WAYLAND_PACKAGES=(kwin-wayland xwayland xdg-desktop-portal xdg-desktop-portal-kde pipewire
  wireplumber qt6-wayland qtwayland5 plasma-wayland-protocols libkf5screen-bin
  mutter xdg-desktop-portal-gnome dconf-service dconf-gsettings-backend libglib2.0-bin
  gnome-settings-daemon-common sway)
# The Debian package (cpack -G DEB): dpkg-shlibdeps names the packages of the linked libraries,
# file tells CPack which installed files are programs; lintian, appstreamcli, desktop-file-validate
# and groff (man for lintian) check what it holds.
PACKAGING_PACKAGES=(dpkg-dev file lintian appstream desktop-file-utils groff-base man-db)
