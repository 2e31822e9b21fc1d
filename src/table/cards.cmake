# Card pictures, card animation frames and resource libraries.
include(GNUInstallDirs)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)

list(APPEND ZZ_TABLE_CARD_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CardFrames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardFaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawnBacks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardDrawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZzlContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZibLibrary.cpp)
list(APPEND ZZ_TABLE_LINK PkgConfig::LIBZIP)

# Where the installed program finds the libraries shipped with it.
set(ZZ_INSTALLED_LIBRARY_DIR ${CMAKE_INSTALL_FULL_DATADIR}/zibzib/libraries)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/ZibLibrary.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS ZZ_INSTALLED_LIBRARY_DIR="${ZZ_INSTALLED_LIBRARY_DIR}")
