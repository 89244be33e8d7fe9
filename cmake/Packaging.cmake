# The Linux program as a Debian package: `cpack -G DEB` in a build folder (the release build for
# one to hand out) leaves quintrel_<version>_<arch>.deb there, holding what the install rules
# name (the program, its picture, the desktop entry, the AppStream metadata, the icons, the manual
# page, the copyright and the changelog) under /usr. lintian finds nothing to say about it at
# error or warning level; scripts/test-package.sh holds it to that.
set(CPACK_PACKAGE_NAME quintrel)
set(CPACK_PACKAGE_VENDOR "quintrel")
# Debian wants "Name <address>" here (it becomes the Maintainer field).
set(CPACK_PACKAGE_CONTACT "quintrel developers <quintrel@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hotkeys that click at stored screen positions")
# Each line becomes a line of the package's long description, which must fit a terminal of 80
# columns; the empty line separates paragraphs.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "quintrel keeps a table of rows (hotkey, x, y, click kind) in hotkey.txt in\n"
       "the current folder. Every hotkey of the table becomes a system-wide hotkey\n"
       "that clicks at its rows' screen positions, in table order. Rows are added\n"
       "by typing a key combination or by recording clicks made on the desktop,\n"
       "and are edited in place.\n"
       "\n"
       "It works in X11 sessions, and in Wayland sessions through the XDG desktop\n"
       "portals (global shortcuts and remote desktop). The list file is the same\n"
       "as the Windows program's: code page 936 with CR LF line ends.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders the install makes on its way get the same modes whatever the umask of whoever builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The control archive's files get the modes dpkg gives them itself (0644), not the build's.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps names the packages of the libraries the program links (Qt 6, X11, the C++
# library). Qt loads its platform plugins at run time, which no link shows: the X11 one must be
# there, the Wayland one serves Wayland sessions; the CJK face draws the Chinese of the windows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-wqy-microhei | fonts-noto-cjk")

# The manual page and the changelog are kept compressed, as Debian keeps them: at the highest
# level, and without the file name and time gzip would otherwise store, so that the same sources
# give the same package.
include(GNUInstallDirs)
find_program(QUINTREL_GZIP gzip REQUIRED)
set(quintrel_manual_page ${CMAKE_CURRENT_BINARY_DIR}/quintrel.1.gz)
set(quintrel_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${quintrel_manual_page}
  COMMAND ${QUINTREL_GZIP} -9nc ${PROJECT_SOURCE_DIR}/doc/quintrel.1 > ${quintrel_manual_page}
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/quintrel.1 VERBATIM)
add_custom_command(OUTPUT ${quintrel_changelog}
  COMMAND ${QUINTREL_GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${quintrel_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(quintrel_compressed_docs ALL
                  DEPENDS ${quintrel_manual_page} ${quintrel_changelog})
install(FILES ${quintrel_manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# /usr/share/doc/quintrel: the machine-readable copyright file and the Debian changelog, whose
# newest entry is the project's version (scripts/check-package.sh holds them in step).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${quintrel_changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
