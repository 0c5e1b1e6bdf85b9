# Shared build helpers.

# One interface target carries the Qt modules and warnings every target uses,
# so that all targets share the same flags and can reuse one precompiled header.
add_library(orvane_qt INTERFACE)
target_link_libraries(orvane_qt INTERFACE
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::WebSockets Qt6::Pdf Qt6::PdfWidgets
    Qt6::Charts Qt6::Svg Qt6::SvgWidgets Qt6::DBus)
target_compile_definitions(orvane_qt INTERFACE
    QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER
    ORVANE_VERSION="${PROJECT_VERSION}" ORVANE_BUILD_NUMBER="${ORVANE_BUILD_NUMBER}")
target_compile_options(orvane_qt INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(orvane_qt INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
# QtTest and QtHttpServer are taken without their imported targets: Qt6::Test
# adds a per-directory define that would make every target's precompiled
# header different. Same headers, same library, one define for all.
target_include_directories(orvane_qt INTERFACE
    $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::HttpServer,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(orvane_qt INTERFACE QT_TESTLIB_LIB QT_HTTPSERVER_LIB)

# The precompiled header is built once and reused by every other target.
add_library(orvane_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(orvane_pch PUBLIC orvane_qt)
target_precompile_headers(orvane_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

function(orvane_use_pch target)
    target_precompile_headers(${target} REUSE_FROM orvane_pch)
endfunction()

# orvane_library(name SOURCES ... DEPENDS ...)
function(orvane_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC orvane_qt ${ARG_DEPENDS})
    orvane_use_pch(${name})
endfunction()

# orvane_module(name SOURCES ... DEPENDS ...)
# A domain module: a static library that registers its routes through
# orvane::<name>::registerModule(), called by the application at start-up.
function(orvane_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    orvane_library(orvane_mod_${name} SOURCES ${ARG_SOURCES} DEPENDS orvane_ui orvane_core orvane_net orvane_platform ${ARG_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY ORVANE_MODULES ${name})
endfunction()

# orvane_test(name SOURCES ... DEPENDS ... [DBUS])
function(orvane_test name)
    cmake_parse_arguments(ARG "DBUS" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE orvane_qt orvane_testsupport ${ARG_DEPENDS} $<TARGET_FILE:Qt6::Test>)
    orvane_use_pch(${name})
    if(ARG_DBUS)
        add_test(NAME ${name} COMMAND dbus-run-session -- $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVANE_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        TIMEOUT 300)
endfunction()
