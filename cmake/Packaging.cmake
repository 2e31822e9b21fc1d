# The Debian package: cpack -G DEB in the build folder. Package dependencies
# come from the linked libraries (dpkg-shlibdeps) plus the data packages the
# program reads at run time.
if(ZZ_HEADLESS_ONLY)
  return()
endif()

set(ZZ_PLAYERS_GROUP zibzib CACHE STRING "Group whose members share the machine-wide best list")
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
set(CPACK_PACKAGE_CONTACT "Zib Zib <zibzib@example.org>")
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
