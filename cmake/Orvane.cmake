# Shared build helpers.

# One interface target carries the Qt modules and warnings every target uses,
# so that all targets share the same flags.
add_library(orvane_qt INTERFACE)
target_link_libraries(orvane_qt INTERFACE
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::DBus Qt6::Network Qt6::WebSockets
    Qt6::Svg Qt6::Pdf Qt6::PdfWidgets Qt6::Charts)
target_compile_definitions(orvane_qt INTERFACE
    QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER
    ORVANE_VERSION="${PROJECT_VERSION}" ORVANE_BUILD_NUMBER="${ORVANE_BUILD_NUMBER}")
target_compile_options(orvane_qt INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(orvane_qt INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
# QtTest and QtHttpServer are taken without their imported targets: Qt6::Test
# adds a per-directory define. Same headers, same library, one define for all.
target_include_directories(orvane_qt INTERFACE
    $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::HttpServer,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(orvane_qt INTERFACE QT_TESTLIB_LIB QT_HTTPSERVER_LIB)

# Build speed. Parsing Qt's headers is most of the cost of a translation unit
# (4-5 s of a 6 s file), and GCC's precompiled header of them is so large that
# loading it costs more than it saves. So libraries are compiled in unity
# batches: a batch of sources shares one parse of the headers. Helpers in
# anonymous namespaces must therefore have names unique within their library.
set(ORVANE_UNITY_BATCH 12 CACHE STRING "Sources per unity batch of a library (0 = no unity build)")

function(orvane_use_unity target)
    if(ORVANE_UNITY_BATCH GREATER 0)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVANE_UNITY_BATCH})
    endif()
endfunction()


# Start-up memory. Of the program's 15 MB of code a start runs some 600 kB,
# spread over all of it: each page it touches (and the kernel's 64 kB of
# neighbours mapped with it) stays resident. With ORVANE_STARTUP_LAYOUT (set
# by the top-level CMakeLists.txt where the linker is lld) every function of
# the program's libraries is compiled into a section of its own, and the
# program is linked with the functions of cmake/startup-functions.txt, those
# a start runs, side by side at the front of its code (app/CMakeLists.txt).
# A function missing from the list still works; it only costs a page.
function(orvane_startup_layout target)
    if(ORVANE_STARTUP_LAYOUT)
        target_compile_options(${target} PRIVATE -ffunction-sections)
    endif()
endfunction()

# orvane_library(name SOURCES ... DEPENDS ...)
function(orvane_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC orvane_qt ${ARG_DEPENDS})
    orvane_use_unity(${name})
    orvane_startup_layout(${name})
endfunction()

# orvane_module(name SOURCES ... [RECORDS ... [RECORDS_DEPENDS ...]] DEPENDS ...)
# A domain module: a static library that registers its routes through
# orvane::<name>::registerModule(), called by the application at start-up.
# RECORDS names the sources (of the module's folder) that other modules may
# use: its records and the arguments of its screens. They are built as the
# records library orvane_<name>_records (on orvane_core and RECORDS_DEPENDS),
# below the module's screens, which link it; another module that opens its
# screens or reads its records links that library, not the whole module.
# orvane_mod_<name> is the whole module. The program links the parts: the
# module's code (orvane_mod_<name>_code) and its registration file
# (<Name>Module.cpp, the object library orvane_mod_<name>_registration), which
# the program's module library (app/) takes together with every other
# module's, so the code that runs at start-up for all modules lies together
# instead of touching a page of each module's code.
function(orvane_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;RECORDS;RECORDS_DEPENDS;DEPENDS" ${ARGN})
    if(ARG_RECORDS)
        list(TRANSFORM ARG_RECORDS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
        orvane_library(orvane_${name}_records SOURCES ${ARG_RECORDS} DEPENDS orvane_core ${ARG_RECORDS_DEPENDS})
        list(REMOVE_ITEM ARG_SOURCES ${ARG_RECORDS})
        list(PREPEND ARG_DEPENDS orvane_${name}_records)
    endif()
    set(registration ${ARG_SOURCES})
    list(FILTER registration INCLUDE REGEX "Module\\.cpp$")
    set(code ${ARG_SOURCES})
    list(FILTER code EXCLUDE REGEX "Module\\.cpp$")
    # A module's code needs the code of the modules it uses, not their
    # registration; the whole module brings the whole modules it uses.
    set(whole ${ARG_DEPENDS})
    list(FILTER whole INCLUDE REGEX "^orvane_mod_[a-z]+$")
    list(TRANSFORM ARG_DEPENDS REPLACE "^orvane_mod_([a-z]+)$" "orvane_mod_\\1_code")
    orvane_library(orvane_mod_${name}_code SOURCES ${code} DEPENDS orvane_ui orvane_core orvane_net orvane_platform ${ARG_DEPENDS})
    add_library(orvane_mod_${name}_registration OBJECT ${registration})
    orvane_startup_layout(orvane_mod_${name}_registration)
    target_link_libraries(orvane_mod_${name}_registration PUBLIC orvane_mod_${name}_code)
    add_library(orvane_mod_${name} STATIC $<TARGET_OBJECTS:orvane_mod_${name}_registration>)
    target_link_libraries(orvane_mod_${name} PUBLIC orvane_mod_${name}_code ${whole})
    set_property(GLOBAL APPEND PROPERTY ORVANE_MODULES ${name})
endfunction()

# The session bus of the D-Bus tests: a bus of each test's own, started by
# dbus-run-session with the test tree's configuration, which names no service
# directory, so the bus starts no program on demand (a notification daemon or
# tray watcher installed on the machine stays out) and the fake servers the
# tests register are the only services on it.
set(ORVANE_TEST_BUS_CONFIG ${PROJECT_SOURCE_DIR}/tests/support/session-bus.conf)
set(ORVANE_TEST_BUS dbus-run-session --config-file=${ORVANE_TEST_BUS_CONFIG} --)
# Every other test has no session bus at all: the address leads nowhere, so
# neither the user's bus (DBUS_SESSION_BUS_ADDRESS of a desktop's terminal)
# nor one started for the display is reached. Nothing of the client talks to
# the system bus; the tests do not reach it either.
set(ORVANE_NO_BUS unix:path=/nonexistent/orvane-tests-have-no-bus)

# orvane_test_suite(name SOURCES ... DEPENDS ... [DBUS_TESTS ...])
# One executable per test folder (tests_<name>). Every tst_*.cpp among the
# sources holds one test class (ORVANE_TEST_MAIN, see tests/support/TestMain.h)
# and becomes a ctest test of its own name, run in a process of its own.
# The files are compiled in unity batches, so helpers in their anonymous
# namespaces need names unique within the folder. Test code is compiled
# without optimisation: it is cheaper to build and its speed does not matter.
# The tests named in DBUS_TESTS run on a private session bus (above).
function(orvane_test_suite name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;DBUS_TESTS" ${ARGN})
    set(target tests_${name})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE orvane_qt orvane_testmain orvane_testsupport ${ARG_DEPENDS} $<TARGET_FILE:Qt6::Test>)
    target_compile_options(${target} PRIVATE -O0)
    if(ORVANE_UNITY_BATCH GREATER 0)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    foreach(src IN LISTS ARG_SOURCES)
        get_filename_component(test ${src} NAME_WE)
        if(NOT test MATCHES "^tst_")
            continue()
        endif()
        set(env QT_QPA_PLATFORM=offscreen ORVANE_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR} DBUS_SYSTEM_BUS_ADDRESS=${ORVANE_NO_BUS})
        if(test IN_LIST ARG_DBUS_TESTS)
            add_test(NAME ${test} COMMAND ${ORVANE_TEST_BUS} $<TARGET_FILE:${target}> ${test})
        else()
            add_test(NAME ${test} COMMAND ${target} ${test})
            list(APPEND env DBUS_SESSION_BUS_ADDRESS=${ORVANE_NO_BUS})
        endif()
        # A build with the sanitizers (scripts/sanitize) runs several times
        # slower: the walks over every page and every long list get the time.
        if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
            set(timeout 1200)
        else()
            set(timeout 300)
        endif()
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout})
    endforeach()
endfunction()

# orvane_bus_isolation_check(name TESTS ...)
# A test that runs the named D-Bus tests once more (through ctest, as they are
# registered) with a notification server "installed" where a session bus
# started the usual way would find it, and fails when it was started or when
# the tests fail. See tests/support/check_bus_isolation.cmake.
function(orvane_bus_isolation_check name)
    cmake_parse_arguments(ARG "" "" "TESTS" ${ARGN})
    list(JOIN ARG_TESTS "|" tests)
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -DTEST_DIR=${CMAKE_CURRENT_BINARY_DIR} -DTESTS=${tests}
                -DCTEST=${CMAKE_CTEST_COMMAND} -P ${PROJECT_SOURCE_DIR}/tests/support/check_bus_isolation.cmake)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
