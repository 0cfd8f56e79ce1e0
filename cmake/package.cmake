# `make package`: a Debian package of the install tree (CPack DEB), its dependencies
# read from the shared libraries the programs link (dpkg-shlibdeps). Included by the
# top-level CMakeLists.txt after cmake/install.cmake.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_CONTACT ${VANTREL_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch image converter with resize, watermarks and profiles")
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vantrel converts whole folders of pictures in one go, phone photos in
HEIC, AVIF and JPEG XL included: thirteen output formats (JPEG, BMP, PNG,
PDF, TGA, TIFF, GIF, PSD, PCX, ICO, WebP, AVIF, JPEG XL) with their encoder
options, and edits on a live preview: resize, crop, rotation, colour
correction, borders, image and text watermarks and renaming by wildcards.
Settings are kept as named profiles, which the file manager's actions and
the command-line converter vantrel-cli use too.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VANTREL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Native Wayland windows; without it the window runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
