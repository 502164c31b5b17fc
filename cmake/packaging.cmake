# The Debian package pelix3-decoder_<version>_<arch>.deb, made by CPack from
# the install rules: cpack -G DEB in a build folder. Its dependencies are
# computed by dpkg-shlibdeps from the programs' libraries.

# The permissions of folders the install makes (mkdir still applies the
# umask: project.sh runs with 022 so that a package never carries folders only
# root may enter).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

# The package's copyright and changelog are installed from data/.
set(PELIX3_PACKAGE_NAME pelix3-decoder)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PELIX3_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "telemetry decoder for the satellite Pelix-3")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop tool for the operators of the small satellite Pelix-3. It opens
logs of received downlink frames, cuts 110 telemetry channels out of each
frame, calibrates them into engineering values, shows them frame by frame,
plots any channel's history and exports the frames to CSV or a report.

The package also holds pelix3-export, which writes the same exports from
scripts without a window.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PELIX3_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
