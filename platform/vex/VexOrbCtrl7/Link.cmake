# Qt's image readers (TIFF, BMP, JPEG, PNG) live in Qt Gui.
target_link_libraries(${lib} PRIVATE Qt6::Gui)
