# The Linux edition's packages, made with `cpack -G DEB` and `cpack -G TGZ` in the linux build
# folder: orveler and practice-mine in bin, their manual pages, a menu entry, the icon as a PNG,
# and in share/doc the README, the copyright and the package's changelog. The version is the one
# in app/version.h, which must be the project's. The .deb passes lintian with no errors or
# warnings (tests/x11/test_deb.sh).
file(STRINGS ${PROJECT_SOURCE_DIR}/app/version.h ORV_VERSION_LINES REGEX "#define ORV_VERSION_(MAJOR|MINOR|PATCH) ")
foreach(part MAJOR MINOR PATCH)
  string(REGEX MATCH "ORV_VERSION_${part} ([0-9]+)" found "${ORV_VERSION_LINES}")
  set(ORV_VERSION_${part} ${CMAKE_MATCH_1})
endforeach()
set(ORV_PRODUCT_NAME Orveler)
set(ORV_VERSION ${ORV_VERSION_MAJOR}.${ORV_VERSION_MINOR}.${ORV_VERSION_PATCH})
if(NOT ORV_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "app/version.h says ${ORV_VERSION}, the project is ${PROJECT_VERSION}")
endif()
# The package's own revision of that version: a package made again from the same version takes
# the next one, and a new changelog entry with it.
set(ORV_DEBIAN_REVISION 1)
set(ORV_DEBIAN_VERSION ${ORV_VERSION}-${ORV_DEBIAN_REVISION})

add_executable(orveler_write_icon_png ${CMAKE_CURRENT_SOURCE_DIR}/linux/write_icon_png.cpp)
target_link_libraries(orveler_write_icon_png PRIVATE orveler_fltk_widgets)
set(ORV_ICON_PNG ${CMAKE_CURRENT_BINARY_DIR}/orveler.png)
add_custom_command(OUTPUT ${ORV_ICON_PNG} COMMAND orveler_write_icon_png ${ORV_ICON_PNG}
                   DEPENDS orveler_write_icon_png COMMENT "Writing the icon as a PNG" VERBATIM)
add_custom_target(orveler_icon_png ALL DEPENDS ${ORV_ICON_PNG})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/linux/orveler.desktop.in ${CMAKE_CURRENT_BINARY_DIR}/orveler.desktop @ONLY)

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orveler.desktop DESTINATION share/applications)
install(FILES ${ORV_ICON_PNG} DESTINATION share/icons/hicolor/32x32/apps)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/orveler)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/linux/copyright DESTINATION share/doc/orveler)
# The one lintian tag that does not apply, with the reason beside it in the file.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/linux/lintian-overrides DESTINATION share/lintian/overrides
        RENAME orveler)

# Manual pages and the changelog go in compressed as Debian wants them: gzip at its best
# compression (-9) and without the name and time of the file (-n), so that the same sources
# make the same package.
function(orv_install_gzipped source installed destination)
  set(plain ${CMAKE_CURRENT_BINARY_DIR}/${installed})
  configure_file(${source} ${plain} @ONLY)
  add_custom_command(OUTPUT ${plain}.gz COMMAND gzip -9n -f -k ${plain} DEPENDS ${plain}
                     COMMENT "Compressing ${installed}" VERBATIM)
  add_custom_target(orv_gzip_${installed} ALL DEPENDS ${plain}.gz)
  install(FILES ${plain}.gz DESTINATION ${destination})
endfunction()
orv_install_gzipped(${CMAKE_CURRENT_SOURCE_DIR}/linux/man/orveler.1 orveler.1 share/man/man1)
orv_install_gzipped(${CMAKE_CURRENT_SOURCE_DIR}/linux/man/practice-mine.1 practice-mine.1 share/man/man1)
orv_install_gzipped(${CMAKE_CURRENT_SOURCE_DIR}/linux/changelog.in changelog.Debian share/doc/orveler)

set(CPACK_PACKAGE_NAME orveler)
set(CPACK_PACKAGE_VERSION_MAJOR ${ORV_VERSION_MAJOR})
set(CPACK_PACKAGE_VERSION_MINOR ${ORV_VERSION_MINOR})
set(CPACK_PACKAGE_VERSION_PATCH ${ORV_VERSION_PATCH})
set(CPACK_PACKAGE_VERSION ${ORV_VERSION_MAJOR}.${ORV_VERSION_MINOR}.${ORV_VERSION_PATCH})
set(CPACK_PACKAGE_VENDOR "Orveler")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mines a rock in RuneScape and drops the ore, keeping the pickaxes")
set(CPACK_PACKAGE_CONTACT "Orveler <orveler@example.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # orveler_<version>-<revision>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ORV_DEBIAN_REVISION})
# A tool that plays a game, not a game: Debian's games section is for games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Files 0644, programs and folders 0755, the control files as dpkg's own tools make them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# FLTK is linked in; the X libraries are the system's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The extended description, lines of at most 80 characters (CPack indents each by one).
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orveler plays one activity of RuneScape from outside the game client: it\n"
    "mines the same rock again and again and drops the ore when the inventory is\n"
    "full, keeping the pickaxes. It sees only screen pixels and drives only the\n"
    "mouse and keyboard; CTRL+S stops it. It needs an X11 session, or a Wayland\n"
    "session with a game that runs under XWayland.\n"
    "practice-mine is a stand-in for the game to rehearse on.")
set(CPACK_PACKAGE_FILE_NAME orveler_${CPACK_PACKAGE_VERSION}_amd64)
set(CPACK_ARCHIVE_FILE_NAME orveler_${CPACK_PACKAGE_VERSION}_amd64)
include(CPack)
