# Qt's image readers (TIFF, BMP, JPEG, PNG) live in Qt Gui.
target_link_libraries(${lib} PRIVATE Qt6::Gui)
# The RIP-and-print forms load the print library beside this one.
target_link_libraries(${lib} PRIVATE ${CMAKE_DL_LIBS})
# Colour matching through ICC profiles (Debian liblcms2-dev); its header stays in the .cpp files.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)
target_link_libraries(${lib} PRIVATE PkgConfig::LCMS2)
