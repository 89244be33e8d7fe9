# The Linux program as a Debian package: `cpack -G DEB` in a build folder (the release build for
# one to hand out) leaves quintrel_<version>_<arch>.deb there, holding what the install rules
# name (the program, its picture, the desktop entry and the icons) under /usr.
set(CPACK_PACKAGE_NAME quintrel)
set(CPACK_PACKAGE_VENDOR "quintrel")
set(CPACK_PACKAGE_CONTACT "quintrel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hotkeys that click at stored screen positions")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "quintrel keeps a table of rows (hotkey, x, y, click kind) in hotkey.txt; every hotkey of "
       "the table becomes a system-wide hotkey that clicks at its rows' screen positions. It also "
       "records clicks into new rows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# dpkg-shlibdeps names the packages of the libraries the program links (Qt 6, X11, the C++
# library). Qt loads its platform plugins at run time, which no link shows: the X11 one must be
# there, the Wayland one serves Wayland sessions; the CJK face draws the Chinese of the windows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-wqy-microhei | fonts-noto-cjk")

include(CPack)
