# FLTK 1.3 linked statically (Debian's libfltk1.3-dev ships libfltk.a), with the X libraries it
# draws through linked dynamically: orv_fltk_toolkit.
find_library(ORV_FLTK_STATIC_LIBRARY NAMES libfltk.a REQUIRED)
find_path(ORV_FLTK_INCLUDE_DIR FL/Fl.H REQUIRED)
find_package(X11 REQUIRED)
find_package(Threads REQUIRED)
find_package(Fontconfig REQUIRED)

add_library(orv_fltk_toolkit INTERFACE)
target_include_directories(orv_fltk_toolkit SYSTEM INTERFACE ${ORV_FLTK_INCLUDE_DIR})
# What `fltk-config --ldstaticflags` names, in its order.
target_link_libraries(orv_fltk_toolkit INTERFACE
  ${ORV_FLTK_STATIC_LIBRARY}
  X11::Xrender X11::Xcursor X11::Xfixes X11::Xext X11::Xft Fontconfig::Fontconfig X11::Xinerama
  Threads::Threads m X11::X11 ${CMAKE_DL_LIBS})
