cmake_minimum_required(VERSION 3.25)

# Checks the includes between modules (run with -DMODULES_DIR=<src/modules>).
#
# A module may include from another module:
#  - the header named after that module (modules/sales/Sales.h,
#    modules/rccchecks/RccChecks.h): the typed arguments of its screens;
#  - its exported record headers (modules/<m>/<Name>Records.h);
#  - the plain request and argument structs listed below.
# Screens, dialogs, widgets, services and rules stay inside their module;
# shared ones live in src/ui or src/core.

# Plain records and argument structs an owner exports under another name.
set(PLAIN_STRUCTS
    modules/booking/PaymentTermsEntry.h
    modules/projects/ProjectStructure.h
    modules/sales/FlatBuyerRequest.h)

if(NOT IS_DIRECTORY "${MODULES_DIR}")
    message(FATAL_ERROR "No modules folder at '${MODULES_DIR}'")
endif()

file(GLOB_RECURSE sources RELATIVE "${MODULES_DIR}" "${MODULES_DIR}/*.h" "${MODULES_DIR}/*.cpp")
set(problems "")
set(checked 0)
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" own "${source}")
    file(STRINGS "${MODULES_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]modules/")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "modules/([^/\">]+)/([^\">]+)[\">]")
            continue()
        endif()
        set(module "${CMAKE_MATCH_1}")
        set(file "${CMAKE_MATCH_2}")
        set(header "modules/${module}/${file}")
        if(module STREQUAL own)
            continue()
        endif()
        math(EXPR checked "${checked} + 1")
        string(TOLOWER "${file}" lowered)
        if(lowered STREQUAL "${module}.h")
            continue()
        endif()
        if(file MATCHES "^[A-Za-z]+Records\\.h$")
            continue()
        endif()
        if(header IN_LIST PLAIN_STRUCTS)
            continue()
        endif()
        list(APPEND problems "src/modules/${source} includes ${header}")
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "No include between modules was read under '${MODULES_DIR}'")
endif()
if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "A module includes another module's inner header (only its own-named header, "
                        "its ...Records.h headers and its plain request structs may be shared):\n  ${text}")
endif()
message(STATUS "${checked} includes between modules, all through exported headers")
