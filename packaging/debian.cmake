# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package made by `cpack -G DEB` in the build folder: protarion_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME protarion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Protarion developers")
set(CPACK_PACKAGE_CONTACT "${PROTARION_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animation of the proton-proton chain in a star")
set(CPACK_PACKAGE_DESCRIPTION [=[
Protarion animates hydrogen burning in a star, the proton-proton chain, as
thousands of coloured particles in a box: two protons form deuterium,
deuterium and a proton form helium-3, and two helium-3 nuclei merge into
helium-4. Stars flash and sounds play at every reaction, gauges show the
number of each species, and a chart plots hydrogen and helium-4 over time.

The package also holds protarion-sim, which runs the same simulation without a
window and writes its counts as CSV and its frames as PNG pictures, for
scripts and lessons.]=])
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# Libraries from the binaries themselves; the fonts the window maps its faces to are read by
# name at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-urw-base35")
# GNOME and KDE sessions default to Wayland: with Qt's Wayland plugin the window runs there
# natively instead of through Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# Installed files as Debian wants them: stripped binaries, root-owned, 0755 folders.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

include(CPack)
