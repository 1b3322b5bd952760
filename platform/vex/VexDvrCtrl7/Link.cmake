target_link_libraries(${lib} PRIVATE kelp_regstore)
