# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in a build folder (scripts/package does it all).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quervale)
set(CPACK_PACKAGE_VENDOR "Quervale contributors")
# The Maintainer field: a name and an address, as Debian asks for.
set(CPACK_PACKAGE_CONTACT "Quervale contributors <quervale@example.org>"
    CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Quervale builds a plane truss from nodes, members, point loads, hinges and
rollers on a grid, solves it by the method of joints, and reports the support
reactions and the axial force in every member. Models are kept in plain text
save files (.qvf). The package holds the desktop program, the command-line
tool quervale-cli, and example trusses with their expected reports.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# dpkg-shlibdeps names the Qt 6, C++ and C runtime packages the programs link against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Debian's machine-readable copyright file: the project's own files and the libraries the
# programs take in.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${QUERVALE_DOCDIR})
include(CPack)
