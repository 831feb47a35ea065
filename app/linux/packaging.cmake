# The Linux edition's packages, made with `cpack -G DEB` and `cpack -G TGZ` in the linux build
# folder: orveler and practice-mine in bin, a menu entry and the icon as a PNG. The version is
# the one in app/version.h.
file(STRINGS ${PROJECT_SOURCE_DIR}/app/version.h ORV_VERSION_LINES REGEX "#define ORV_VERSION_(MAJOR|MINOR|PATCH) ")
foreach(part MAJOR MINOR PATCH)
  string(REGEX MATCH "ORV_VERSION_${part} ([0-9]+)" found "${ORV_VERSION_LINES}")
  set(ORV_VERSION_${part} ${CMAKE_MATCH_1})
endforeach()
set(ORV_PRODUCT_NAME Orveler)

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

set(CPACK_PACKAGE_NAME orveler)
set(CPACK_PACKAGE_VERSION_MAJOR ${ORV_VERSION_MAJOR})
set(CPACK_PACKAGE_VERSION_MINOR ${ORV_VERSION_MINOR})
set(CPACK_PACKAGE_VERSION_PATCH ${ORV_VERSION_PATCH})
set(CPACK_PACKAGE_VERSION ${ORV_VERSION_MAJOR}.${ORV_VERSION_MINOR}.${ORV_VERSION_PATCH})
set(CPACK_PACKAGE_VENDOR "Orveler")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mines a rock in RuneScape and drops the ore, keeping the pickaxes (X11)")
set(CPACK_PACKAGE_CONTACT "Orveler <orveler@example.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # orveler_<version>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# FLTK is linked in; the X libraries are the system's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orveler plays one activity of RuneScape from outside the game client: it mines the same rock\n again and again and drops the ore when the inventory is full, keeping the pickaxes. It sees only\n screen pixels and drives only the mouse and keyboard; CTRL+S stops it. It needs an X11 session.\n practice-mine is a stand-in for the game to rehearse on.")
set(CPACK_PACKAGE_FILE_NAME orveler_${CPACK_PACKAGE_VERSION}_amd64)
set(CPACK_ARCHIVE_FILE_NAME orveler_${CPACK_PACKAGE_VERSION}_amd64)
include(CPack)
