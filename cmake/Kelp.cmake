# Helpers shared by every target of the project.
include(GoogleTest)

set(KELP_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# CI builds with warnings as errors, so a new warning fails the run instead of scrolling past;
# a developer's or a new user's build only prints them.
option(KELP_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(KELP_WARNINGS_AS_ERRORS)
    list(APPEND KELP_WARNINGS -Werror)
endif()

# Unity (jumbo) builds: a library's or test executable's sources are compiled in batches, so the
# Qt and standard headers are parsed once a batch instead of once a file. File-local names
# (anonymous namespaces, statics, macros) must therefore be unique within a target.
# -DKELP_UNITY=OFF compiles file by file, which finds a missing include quickly.
option(KELP_UNITY "Compile each target's sources in unity batches" ON)
set(KELP_UNITY_BATCH 16 CACHE STRING "Sources per unity batch of a library")
set(KELP_UNITY_TEST_BATCH 12 CACHE STRING "Sources per unity batch of a test executable")

function(_kelp_unity target batch)
    if(KELP_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    endif()
endfunction()

# One static library per subsystem, sources picked up from its folder (ui/ included).
# DEPENDS are public (the libraries and Qt modules its headers expose); PRIVATE_DEPENDS stay
# inside the library (ICU, spdlog, zlib, ... never appear in a Kelp header).
function(kelp_add_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(kelp_${name} STATIC ${srcs})
    target_include_directories(kelp_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src
        ${PROJECT_SOURCE_DIR}/platform/include)
    target_compile_options(kelp_${name} PRIVATE ${KELP_WARNINGS})
    target_link_libraries(kelp_${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    _kelp_unity(kelp_${name} ${KELP_UNITY_BATCH})
endfunction()

# One test executable per subsystem; every *Test.cpp of the folder goes into it. Test code is
# compiled without optimisation: it is parsed far more than it runs, and without fast-math the
# floating-point results are the same as at -O2 (SSE arithmetic either way).
function(kelp_add_test_suite name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(test_${name} ${srcs})
    target_compile_options(test_${name} PRIVATE ${KELP_WARNINGS} ${KELP_TEST_OPT})
    target_link_libraries(test_${name} PRIVATE kelp_testmain kelp_testdisksync ${ARG_DEPENDS})
    _kelp_unity(test_${name} ${KELP_UNITY_TEST_BATCH})
    # The stand-in libraries are loaded by name at run time, so build them before the tests. The
    # test programs load them from the KELP_NATIVE_DIR the caller set, else from this build.
    add_dependencies(test_${name} kelp_vex_all)
    # Listing a program's tests loads Qt and the libraries: 4.7 s at load 120, near the default
    # limit of 5 s, past which the whole program's tests fail to be listed.
    # A wait in a test gives up only when the program stops moving; the time limit is the last
    # resort for a program that keeps busy without ever getting anywhere, far above any test's run
    # on a loaded two-core machine.
    gtest_discover_tests(test_${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES LABELS ${name} TIMEOUT 1800)
endfunction()

# One benchmark binary per area.
function(kelp_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(bench_${name} ${ARG_SOURCES})
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark ${ARG_DEPENDS})
    # Benchmarks that reach the stand-ins find them in the build tree, as the tests do.
    target_compile_definitions(bench_${name} PRIVATE KELP_NATIVE_BUILD_DIR="${KELP_NATIVE_BUILD_DIR}"
        KELP_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(bench_${name} kelp_vex_all)
endfunction()
