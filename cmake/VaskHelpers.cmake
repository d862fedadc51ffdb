# Compile settings shared by every target of our own.
function(vask_own_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    # Qt leaves the file, function and line out of log messages in release builds; the log pattern
    # prints them.
    target_compile_definitions(${target} PRIVATE
        QT_MESSAGELOGCONTEXT
        QT_NO_CAST_FROM_BYTEARRAY
        QT_NO_URL_CAST_FROM_STRING
        QT_STRICTLY_DEFINED_BOOLEANS)
endfunction()

# A static library made of every .cpp under the given folders (relative to the caller), less the
# EXCLUDE_DIRS, which belong to a target of their own, and the EXCLUDE_FILES. A folder whose parts
# have not arrived yet gives an interface library with the same links, so its users build.
function(vask_add_library target)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE_DIRS;EXCLUDE_FILES;SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;INCLUDES" ${ARGN})
    set(sources ${ARG_SOURCES})
    # Normalised folders ("." gives no "/./" in the paths), so that an excluded folder matches.
    foreach(dir IN LISTS ARG_DIRS)
        get_filename_component(base "${dir}" ABSOLUTE)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${base}/*.cpp" "${base}/*.h" "${base}/*.qrc")
        list(APPEND sources ${found})
    endforeach()
    foreach(dir IN LISTS ARG_EXCLUDE_DIRS)
        get_filename_component(base "${dir}" ABSOLUTE)
        list(FILTER sources EXCLUDE REGEX "^${base}/")
    endforeach()
    foreach(file IN LISTS ARG_EXCLUDE_FILES)
        list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    endforeach()
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.(cpp|qrc)$")
    if(NOT compiled)
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARG_PUBLIC_LIBS})
        target_include_directories(${target} INTERFACE ${ARG_INCLUDES})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    # Automatic moc re-runs only when a header it scanned before changes, so a header added since
    # the last build would never be mocced. When the target's source list changes, its moc stamp
    # goes, and the next build runs moc again.
    set(source_list "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
    string(JOIN "\n" source_lines ${sources})
    set(old_lines "")
    if(EXISTS "${source_list}")
        file(READ "${source_list}" old_lines)
    endif()
    if(NOT old_lines STREQUAL source_lines)
        file(WRITE "${source_list}" "${source_lines}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    endif()
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    target_include_directories(${target} PUBLIC ${ARG_INCLUDES})
    vask_own_target(${target})
    # Compiled in batches of sources: a sanitized build spends most of its time generating the same
    # inline Qt and template code in every file, which a batch generates once.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${VASK_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# The sanitizers' options of every test. The runtime splits its options at spaces and colons, so
# the suppressions file's path is quoted, with a quote mark the path does not hold.
set(lumo_suppressions_quote "\"")
if(PROJECT_SOURCE_DIR MATCHES "\"")
    set(lumo_suppressions_quote "'")
endif()
set(LUMO_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
    "LSAN_OPTIONS=suppressions=${lumo_suppressions_quote}${PROJECT_SOURCE_DIR}/tests/lsan.supp${lumo_suppressions_quote}:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# Adds a test whose command (the arguments after the name) runs in an empty home folder of its
# own, cleared before every run, with a runtime folder of its own outside the build tree
# (cmake/run_in_empty_home.sh), only the project's fonts (tests/fonts.conf: the same pixels on any
# machine) and the sanitizers' options. Qt's xcb plugin loads no GL integration, as in the program
# itself: nothing here draws with OpenGL, and some Mesa drivers leak when they are unloaded at exit,
# which would fail a test on one machine and not on another. Sets LUMO_TEST_HOME in the caller to
# the folder.
function(lumo_add_isolated_test name)
    set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
    add_test(NAME ${name} COMMAND sh "${PROJECT_SOURCE_DIR}/cmake/run_in_empty_home.sh" "${home}" ${ARGN})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "HOME=${home};FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/fonts.conf;LANG=C.UTF-8;LC_ALL=C.UTF-8;${LUMO_SANITIZER_ENVIRONMENT};QT_XCB_GL_INTEGRATION=none"
        )
    set(LUMO_TEST_HOME "${home}" PARENT_SCOPE)
endfunction()

# The code of a test is compiled unoptimised in a sanitized build: optimising it takes longer than
# the test runs, and the sanitizers see it as well. Its precompiled header must be built alike.
function(lumo_test_code_options target)
    if(VASK_SANITIZE)
        target_compile_options(${target} PRIVATE -O0)
    endif()
endfunction()

# One Qt Test class, run by CTest offscreen in an empty home folder with its own data folders, or
# with X11 on the xcb platform under a virtual X server (xvfb-run), for what needs a real window
# system. The classes of one test folder share one executable, tests_<folder>, whose first argument
# names the class ("tests_formats tst_xdts_json"): linking a sanitized executable per class cost
# minutes. ALONE gives the class an executable of its own, named after it, for a class whose file
# is compiled unlike the others. OTHER_FONTS names a fontconfig file of tests/ with which the class
# runs once more, as the test <name>_<file's base name>: what a machine with other fonts draws.
# Sets LUMO_TEST_TARGET in the caller to the executable's target.
function(lumo_add_test name)
    cmake_parse_arguments(ARG "X11;ALONE" "TIMEOUT;OTHER_FONTS" "SOURCES;LIBS" ${ARGN})
    if(ARG_ALONE)
        set(target ${name})
        set(run_args "")
    else()
        get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
        set(target tests_${folder})
        set(run_args ${name})
    endif()
    if(NOT TARGET ${target})
        add_executable(${target})
        target_link_libraries(${target} PRIVATE lumo_test_common Qt5::Test)
        vask_own_target(${target})
        lumo_test_code_options(${target})
        target_precompile_headers(${target} REUSE_FROM lumo_test_common)
        # Loading the precompiled header costs seconds; moc's file of a test is nearly always empty.
        set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp" PROPERTIES
            SKIP_PRECOMPILE_HEADERS ON)
    endif()
    target_sources(${target} PRIVATE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(tests ${name})
    if(ARG_OTHER_FONTS)
        get_filename_component(fonts "${ARG_OTHER_FONTS}" NAME_WE)
        string(REPLACE "-" "_" fonts "${fonts}")
        list(APPEND tests ${name}_${fonts})
    endif()
    foreach(test IN LISTS tests)
        if(ARG_X11)
            find_program(XVFB_RUN xvfb-run REQUIRED)
            lumo_add_isolated_test(${test} ${XVFB_RUN} -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:${target}> ${run_args})
            set(platform xcb)
        else()
            lumo_add_isolated_test(${test} $<TARGET_FILE:${target}> ${run_args})
            set(platform offscreen)
        endif()
        set(home "${LUMO_TEST_HOME}")
        set_tests_properties(${test} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
        # Its own temporary folder too: the program's temp folder is named after the application, so
        # tests running side by side (or in two build trees) would share it.
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
            "QT_QPA_PLATFORM=${platform};XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config;XDG_CACHE_HOME=${home}/cache;TMPDIR=${home}/tmp;QT_FATAL_WARNINGS=0")
    endforeach()
    if(ARG_OTHER_FONTS)
        # The later setting of the variable is the one the test sees.
        set_property(TEST ${name}_${fonts} APPEND PROPERTY ENVIRONMENT
            "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/${ARG_OTHER_FONTS}")
    endif()
    set(LUMO_TEST_TARGET ${target} PARENT_SCOPE)
endfunction()
