# Qt's image readers (TIFF, BMP, JPEG, PNG) live in Qt Gui.
target_link_libraries(${lib} PRIVATE Qt6::Gui)
# The RIP-and-print forms load the print library beside this one.
target_link_libraries(${lib} PRIVATE ${CMAKE_DL_LIBS})
