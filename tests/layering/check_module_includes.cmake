cmake_minimum_required(VERSION 3.25)

# Checks the includes between modules (run with -DMODULES_DIR=<src/modules>
# -DLIBRARIES=<file>, the file naming the library of every module source as
# "library path" lines).
#
# A module may include from another module:
#  - the header named after that module (modules/sales/Sales.h,
#    modules/rccchecks/RccChecks.h): the typed arguments of its screens;
#  - its exported record headers (modules/<m>/<Name>Records.h);
#  - the plain request and argument structs listed below.
# Screens, dialogs, widgets, services and rules stay inside their module;
# shared ones live in src/ui or src/core.
#
# Those exported headers are a module's lower layer, built as its records
# library orvane_<module>_records (an include of another module's header built
# anywhere else fails), its screens the upper one. So an exported header includes no screen header, not even of
# its own module, and the libraries lean on each other in no cycle: a file of
# one library including a header of another makes the first lean on the
# second. A screen of one module may open a screen of another whose screens
# open the first one's, as long as both include only the other's records
# library, where the arguments of its screens are.

# Plain records and argument structs an owner exports under another name, and
# the plain helpers its exported headers are written with.
set(PLAIN_STRUCTS
    modules/booking/PaymentTermsEntry.h
    modules/dpr/DprVariant.h
    modules/projects/ProjectStructure.h
    modules/rccchecks/ChecklistVariants.h
    modules/rccchecks/StatusVariant.h
    modules/sales/FlatBuyerRequest.h
    modules/schedule/ScheduleDates.h)

if(NOT IS_DIRECTORY "${MODULES_DIR}")
    message(FATAL_ERROR "No modules folder at '${MODULES_DIR}'")
endif()
if(NOT EXISTS "${LIBRARIES}")
    message(FATAL_ERROR "No list of the modules' libraries at '${LIBRARIES}'")
endif()
file(STRINGS "${LIBRARIES}" library_lines)
set(libraries "")
foreach(line IN LISTS library_lines)
    if(line MATCHES "^([^ ]+) links ([^ ]+)$")
        list(APPEND links_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^([^ ]+) (.+)$")
        set(library_of_${CMAKE_MATCH_2} "${CMAKE_MATCH_1}")
        list(APPEND libraries "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(REMOVE_DUPLICATES libraries)

file(GLOB_RECURSE sources RELATIVE "${MODULES_DIR}" "${MODULES_DIR}/*.h" "${MODULES_DIR}/*.cpp")
set(problems "")
set(checked 0)
# Whether modules/<module>/<file> is one of its module's exported headers.
function(exported module file result)
    string(TOLOWER "${file}" lowered)
    if(lowered STREQUAL "${module}.h" OR file MATCHES "^[A-Za-z]+Records\\.(h|cpp)$"
       OR "modules/${module}/${file}" IN_LIST PLAIN_STRUCTS)
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" own "${source}")
    string(REGEX REPLACE "^[^/]+/" "" own_file "${source}")
    exported("${own}" "${own_file}" source_exported)
    set(source_library "${library_of_${source}}")
    file(STRINGS "${MODULES_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*(\"[^/\"]+\"|[\"<]modules/)")
    foreach(line IN LISTS lines)
        if(line MATCHES "modules/([^/\">]+)/([^\">]+)[\">]")
            set(module "${CMAKE_MATCH_1}")
            set(file "${CMAKE_MATCH_2}")
        elseif(line MATCHES "\"([^/\"]+)\"")
            # A header of the same folder, named without it.
            set(module "${own}")
            set(file "${CMAKE_MATCH_1}")
        else()
            continue()
        endif()
        set(header "modules/${module}/${file}")
        exported("${module}" "${file}" header_exported)
        if(source_exported AND NOT header_exported)
            list(APPEND problems "src/modules/${source} (exported) includes the screen header ${header}")
            continue()
        endif()
        set(header_library "${library_of_${module}/${file}}")
        if(source_library AND header_library AND NOT source_library STREQUAL header_library)
            list(APPEND uses_${source_library} "${header_library}")
            if(NOT DEFINED via_${source_library}_${header_library})
                set(via_${source_library}_${header_library} "src/modules/${source} includes ${header}")
            endif()
        endif()
        if(module STREQUAL own)
            continue()
        endif()
        math(EXPR checked "${checked} + 1")
        if(header_library AND NOT header_library STREQUAL "orvane_${module}_records")
            set(problem "src/modules/${source} includes ${header}, which is built in ${header_library}, ")
            string(APPEND problem "not in the records library orvane_${module}_records")
            list(APPEND problems "${problem}")
            continue()
        endif()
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

# Every library links, directly or through the libraries it links, each
# library whose headers its files include (a module's code its records).
foreach(library IN LISTS libraries)
    set(reach ${links_${library}})
    set(seen "")
    while(reach)
        list(POP_FRONT reach next)
        if(next IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${next}")
        list(APPEND reach ${links_${next}})
    endwhile()
    set(used ${uses_${library}})
    list(REMOVE_DUPLICATES used)
    foreach(next IN LISTS used)
        if(NOT next IN_LIST seen)
            list(APPEND problems "${library} does not link ${next}, but ${via_${library}_${next}}")
        endif()
    endforeach()
endforeach()

# A cycle between the libraries: a depth-first walk from every library along
# the libraries its files include.
foreach(library IN LISTS libraries)
    set(state_${library} new)
endforeach()
function(walk library path)
    set(state_${library} open)
    if(DEFINED uses_${library})
        set(used ${uses_${library}})
        list(REMOVE_DUPLICATES used)
        foreach(next IN LISTS used)
            if(state_${next} STREQUAL "open")
                list(FIND path "${next}" at)
                list(SUBLIST path ${at} -1 cycle)
                list(APPEND cycle "${next}")
                list(JOIN cycle " -> " text)
                string(APPEND cycle_found "\n  ${text} (${via_${library}_${next}})")
            elseif(state_${next} STREQUAL "new")
                walk("${next}" "${path};${next}")
            endif()
        endforeach()
    endif()
    set(state_${library} done)
    # The states and the cycles found go back to the caller's scope.
    foreach(l IN LISTS libraries)
        set(state_${l} "${state_${l}}" PARENT_SCOPE)
    endforeach()
    set(state_${library} done PARENT_SCOPE)
    set(cycle_found "${cycle_found}" PARENT_SCOPE)
endfunction()
set(cycle_found "")
foreach(library IN LISTS libraries)
    if(state_${library} STREQUAL "new")
        walk("${library}" "${library}")
    endif()
endforeach()
if(cycle_found)
    list(APPEND problems "libraries that include each other's headers in a cycle:${cycle_found}")
endif()

if(checked EQUAL 0)
    message(FATAL_ERROR "No include between modules was read under '${MODULES_DIR}'")
endif()
if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The modules' layers are crossed (another module's own-named header, its "
                        "...Records.h headers and its plain request structs may be included, and the "
                        "libraries may not include each other in a cycle):\n  ${text}")
endif()
list(LENGTH libraries library_count)
message(STATUS "${checked} includes between modules, all through exported headers; "
               "${library_count} libraries without a cycle")
