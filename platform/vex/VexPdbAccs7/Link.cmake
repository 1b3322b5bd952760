find_package(SQLite3 REQUIRED)
target_link_libraries(${lib} PRIVATE SQLite::SQLite3)
