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

# What a library may include is what its build sees: each library compiles against a folder of its
# own in the build tree, build/include/<library>, holding links to the folders of src/ it may use
# (its own and those of the libraries it depends on, directly or through them), so an include of
# any other folder fails to compile. A headless library sees a folder without its ui/; only the ui/
# libraries (kelp_<name>_ui) see ui/ folders, and only they link Qt Widgets.
set(KELP_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)
file(REMOVE_RECURSE ${KELP_INCLUDE_ROOT})

# Everything under src/ and platform/include, for tests, benchmarks and apps, which may include
# what they need.
add_library(kelp_tree_headers INTERFACE)
target_include_directories(kelp_tree_headers INTERFACE ${PROJECT_SOURCE_DIR}/src
    ${PROJECT_SOURCE_DIR}/platform/include)

# The folders (foundation, foundation/ui, ...) library lib may include, from its DEPENDS.
function(_kelp_visible out own)
    set(visible ${own})
    foreach(dep ${ARGN})
        if(TARGET ${dep})
            get_property(more GLOBAL PROPERTY KELP_VISIBLE_${dep})
            list(APPEND visible ${more})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES visible)
    set(${out} ${visible} PARENT_SCOPE)
endfunction()

# Links src/<folder> into root: whole where nothing in it is hidden from the library, else entry
# by entry, leaving out a ui/ the library may not see and the nested folders that are libraries
# of their own (foundation/lang, ...), which are linked where they are visible.
function(_kelp_link_folder root folder visible)
    set(src ${PROJECT_SOURCE_DIR}/src/${folder})
    file(GLOB entries RELATIVE ${src} LIST_DIRECTORIES true ${src}/*)
    set(whole TRUE)
    if(IS_DIRECTORY ${src}/ui AND NOT "${folder}/ui" IN_LIST visible)
        set(whole FALSE)
    endif()
    foreach(entry ${entries})
        if(IS_DIRECTORY ${src}/${entry} AND EXISTS ${src}/${entry}/CMakeLists.txt)
            set(whole FALSE)
        endif()
    endforeach()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(whole)
        file(CREATE_LINK ${src} ${root}/${folder} SYMBOLIC)
        return()
    endif()
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(entry ${entries})
        if(entry STREQUAL "ui" AND NOT "${folder}/ui" IN_LIST visible)
            continue()
        endif()
        if(IS_DIRECTORY ${src}/${entry} AND EXISTS ${src}/${entry}/CMakeLists.txt)
            continue()
        endif()
        if(IS_DIRECTORY ${src}/${entry} OR entry MATCHES "\\.h$")
            file(CREATE_LINK ${src}/${entry} ${root}/${folder}/${entry} SYMBOLIC)
        endif()
    endforeach()
endfunction()

function(_kelp_include_folder lib)
    get_property(visible GLOBAL PROPERTY KELP_VISIBLE_${lib})
    set(root ${KELP_INCLUDE_ROOT}/${lib})
    file(MAKE_DIRECTORY ${root})
    foreach(folder ${visible})
        if(NOT folder MATCHES "/ui$")
            _kelp_link_folder(${root} ${folder} "${visible}")
        endif()
    endforeach()
    if(NOT lib MATCHES "_ui$")
        # Qt's own include folder holds QtWidgets/ beside QtCore/: a headless library's
        # <QtWidgets/...> stops at this header, which every widget header includes first.
        file(CONFIGURE OUTPUT ${root}/QtWidgets/qtwidgetsglobal.h CONTENT
            "#error \"${lib} is headless: widgets belong in its folder's ui/ library\"\n")
    endif()
    target_include_directories(${lib} PRIVATE ${root})
    # moc's output in a folder of the library's own naming rather than Qt's default one, so a build
    # folder made while each folder was one library starts it afresh: a header now moc'ed by the
    # ui library is not also left in the headless library's old moc output.
    set_target_properties(${lib} PROPERTIES
        AUTOGEN_BUILD_DIR ${CMAKE_CURRENT_BINARY_DIR}/${lib}_mocs)
endfunction()

# One static library per subsystem, sources picked up from its folder, and one for its ui/ folder
# (kelp_<name>_ui) when it has one. DEPENDS are the headless library's (the libraries and Qt
# modules its headers expose, all public); PRIVATE_DEPENDS stay inside it (ICU, spdlog, zlib, ...
# never appear in a Kelp header). The ui library depends on the headless one, on Qt Widgets and
# on UI_DEPENDS; UI_SOURCES are the files outside ui/ that it compiles (the start-up wiring that
# installs widgets, the widget files a README lists under "Widgets at the root"). A headless
# library hands its ui library on to whatever links it, for the link only, so tests and programs
# that link a subsystem get its windows too, without their headers.
function(kelp_add_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;UI_DEPENDS;UI_SOURCES" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    # A nested folder with a CMakeLists.txt of its own is a library of its own.
    foreach(f ${srcs})
        file(RELATIVE_PATH rel ${dir} ${f})
        get_filename_component(sub ${rel} DIRECTORY)
        while(sub)
            if(EXISTS ${dir}/${sub}/CMakeLists.txt)
                list(REMOVE_ITEM srcs ${f})
                break()
            endif()
            get_filename_component(sub ${sub} DIRECTORY)
        endwhile()
    endforeach()
    set(ui_srcs)
    foreach(f ${ARG_UI_SOURCES})
        list(APPEND ui_srcs ${dir}/${f})
        # A class goes whole: its header is compiled (moc) with its source.
        string(REGEX REPLACE "\\.cpp$" ".h" header ${f})
        if(NOT header STREQUAL f AND EXISTS ${dir}/${header})
            list(APPEND ui_srcs ${dir}/${header})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES ui_srcs)
    foreach(f ${srcs})
        file(RELATIVE_PATH rel ${dir} ${f})
        if(rel MATCHES "^ui/")
            list(APPEND ui_srcs ${f})
        endif()
    endforeach()
    list(REMOVE_ITEM srcs ${ui_srcs})

    # A nested folder's library is named by its path: foundation/lang makes kelp_foundation_lang.
    string(REPLACE "/" "_" id ${name})
    set(lib kelp_${id})
    set(ui kelp_${id}_ui)
    set(headless_cpp ${srcs})
    list(FILTER headless_cpp INCLUDE REGEX "\\.cpp$")
    if(NOT headless_cpp)
        # Nothing headless to compile (a folder of windows and their wiring): one ui library, which
        # the folder's name stands for.
        list(APPEND ui_srcs ${srcs})
        add_library(${ui} STATIC ${ui_srcs})
        _kelp_visible(visible "${name};${name}/ui" ${ARG_DEPENDS} ${ARG_UI_DEPENDS})
        set_property(GLOBAL PROPERTY KELP_VISIBLE_${ui} ${visible})
        _kelp_include_folder(${ui})
        target_include_directories(${ui} PUBLIC ${PROJECT_SOURCE_DIR}/platform/include)
        target_compile_options(${ui} PRIVATE ${KELP_WARNINGS})
        target_link_libraries(${ui} PUBLIC ${ARG_DEPENDS} ${ARG_UI_DEPENDS} Qt6::Widgets
            PRIVATE ${ARG_PRIVATE_DEPENDS})
        _kelp_unity(${ui} ${KELP_UNITY_BATCH})
        add_library(${lib} INTERFACE)
        target_link_libraries(${lib} INTERFACE ${ui})
        set_property(GLOBAL PROPERTY KELP_VISIBLE_${lib} ${visible})
        return()
    endif()

    add_library(${lib} STATIC ${srcs})
    _kelp_visible(visible ${name} ${ARG_DEPENDS})
    set_property(GLOBAL PROPERTY KELP_VISIBLE_${lib} ${visible})
    _kelp_include_folder(${lib})
    target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/platform/include)
    target_compile_options(${lib} PRIVATE ${KELP_WARNINGS})
    target_link_libraries(${lib} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    _kelp_unity(${lib} ${KELP_UNITY_BATCH})

    if(ui_srcs)
        add_library(${ui} STATIC ${ui_srcs})
        _kelp_visible(visible "${name};${name}/ui" ${lib} ${ARG_UI_DEPENDS})
        set_property(GLOBAL PROPERTY KELP_VISIBLE_${ui} ${visible})
        _kelp_include_folder(${ui})
        target_compile_options(${ui} PRIVATE ${KELP_WARNINGS})
        target_link_libraries(${ui} PUBLIC ${lib} ${ARG_UI_DEPENDS} Qt6::Widgets)
        _kelp_unity(${ui} ${KELP_UNITY_BATCH})
        target_link_libraries(${lib} INTERFACE $<LINK_ONLY:${ui}>)
    endif()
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
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark kelp_tree_headers Qt6::Widgets
        ${ARG_DEPENDS})
    # Benchmarks that reach the stand-ins find them in the build tree, as the tests do.
    target_compile_definitions(bench_${name} PRIVATE KELP_NATIVE_BUILD_DIR="${KELP_NATIVE_BUILD_DIR}"
        KELP_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(bench_${name} kelp_vex_all)
endfunction()
