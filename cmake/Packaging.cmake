# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: cpack -G DEB in the build folder. Package dependencies
# come from the linked libraries (dpkg-shlibdeps) plus the data packages the
# program reads at run time.
if(ZZ_HEADLESS_ONLY)
  return()
endif()

set(ZZ_PLAYERS_GROUP zibzib CACHE STRING "Group whose members share the machine-wide best list")

# The maintainer: ZZ_MAINTAINER="Name <address>", or Debian's DEBFULLNAME and
# DEBEMAIL, or the git identity of the checkout, or the author of the commit
# built, or the building user.
if(NOT ZZ_MAINTAINER)
  if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    find_program(ZZ_GIT git)
    if(ZZ_GIT)
      execute_process(COMMAND ${ZZ_GIT} -C ${PROJECT_SOURCE_DIR} config user.name
        OUTPUT_VARIABLE git_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      execute_process(COMMAND ${ZZ_GIT} -C ${PROJECT_SOURCE_DIR} config user.email
        OUTPUT_VARIABLE git_email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT (git_name AND git_email) AND ZZ_GIT)
      # A clone without an identity of its own: the author of the commit built.
      execute_process(COMMAND ${ZZ_GIT} -C ${PROJECT_SOURCE_DIR} log -1 --format=%an
        OUTPUT_VARIABLE git_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      execute_process(COMMAND ${ZZ_GIT} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ae
        OUTPUT_VARIABLE git_email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(git_name AND git_email)
      set(maintainer "${git_name} <${git_email}>")
    else()
      execute_process(COMMAND id -un OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
      cmake_host_system_information(RESULT host QUERY FQDN)
      set(maintainer "${user} <${user}@${host}>")
    endif()
  endif()
  set(ZZ_MAINTAINER "${maintainer}" CACHE STRING "Maintainer of the package, \"Name <address>\"")
endif()
set(ZZ_DEBIAN_REVISION 1 CACHE STRING "Debian revision of the package")

# Debian's documentation of the package: the machine-readable copyright and the changelog.
set(package_doc ${CMAKE_BINARY_DIR}/debian/doc)
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog.in ${package_doc}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${package_doc}/changelog.Debian.gz
  COMMAND gzip -9nkf ${package_doc}/changelog.Debian
  DEPENDS ${package_doc}/changelog.Debian
  VERBATIM)
add_custom_target(zz_package_doc ALL DEPENDS ${package_doc}/changelog.Debian.gz)
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${package_doc}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zibzib)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zibzib)
set(package_scripts ${CMAKE_BINARY_DIR}/debian)
foreach(script postinst postrm)
  configure_file(${PROJECT_SOURCE_DIR}/data/debian/${script}.in ${package_scripts}/${script} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zibzib)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "traditional German shedding card game with 32 cards")
set(CPACK_PACKAGE_DESCRIPTION "Zib Zib is the German card game in which whoever is first to lay all
cards on the discard pile wins. Two to four seats play: you, computer
players of two strengths, or people at other machines over TCP. Every
special card is configurable; the program keeps a best list shared by
the members of the group zibzib. The user interface is German.")
set(CPACK_PACKAGE_CONTACT "${ZZ_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZZ_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_LICENSE GPL-3+)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The standard card pictures and the German voice are data, which shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "kdegames-card-data-kf5, espeak-ng-data")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${package_scripts}/postinst ${package_scripts}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
