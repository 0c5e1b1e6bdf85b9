cmake_minimum_required(VERSION 3.25)

# Compares the declared operations with the demo backend's answers (run with
# -DSOURCE_DIR=<src> -DFIXTURES_DIR=<tools/demo-backend/fixtures>), so the
# demo, the door walks and the page walk answer every operation the client
# sends. Fails, naming the operation:
#  - for a declared operation (Op<Answer> kName{"ws-..."} or
#    Operation kName{"ws-..."} in src) without a fixture <module>/<name>.json;
#  - for a fixture of a ws- operation that is neither declared nor named
#    anywhere else in src (an operation still sent by name): an answer to
#    nothing the client asks.

foreach(dir IN ITEMS "${SOURCE_DIR}/modules" "${FIXTURES_DIR}")
    if(NOT IS_DIRECTORY "${dir}")
        message(FATAL_ERROR "No folder at '${dir}'")
    endif()
endforeach()

file(GLOB_RECURSE headers "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(declared "")
set(named "")
set(patterns "")
foreach(source IN LISTS headers)
    file(READ "${source}" content)
    string(REPLACE ";" "," content "${content}")
    string(REGEX MATCHALL "(Op<[^{}=]*>|Operation)[ \t]+k[A-Za-z0-9_]+[ \t]*{\"[^\"]+\"" found "${content}")
    foreach(declaration IN LISTS found)
        string(REGEX REPLACE ".*{\"([^\"]+)\"$" "\\1" name "${declaration}")
        list(APPEND declared "${name}")
    endforeach()
    string(REGEX MATCHALL "\"ws-[A-Za-z0-9_%-]+\"" quoted "${content}")
    foreach(q IN LISTS quoted)
        string(REPLACE "\"" "" q "${q}")
        list(APPEND named "${q}")
        # A name built from a pattern ("ws-project-%1-check"): any word in its place.
        if(q MATCHES "%[0-9]")
            string(REGEX REPLACE "%[0-9]" "[a-z]+" q "${q}")
            list(APPEND patterns "^${q}$")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES declared)
list(REMOVE_DUPLICATES named)

file(GLOB_RECURSE fixtureFiles RELATIVE "${FIXTURES_DIR}" "${FIXTURES_DIR}/*.json")
set(fixtures "")
foreach(f IN LISTS fixtureFiles)
    get_filename_component(name "${f}" NAME_WE)
    list(APPEND fixtures "${name}")
endforeach()

set(problems "")
foreach(name IN LISTS declared)
    if(NOT name IN_LIST fixtures)
        list(APPEND problems "${name} is declared but the demo backend has no answer for it (add <module>/${name}.json)")
    endif()
endforeach()
foreach(name IN LISTS fixtures)
    set(sent FALSE)
    if(name IN_LIST named)
        set(sent TRUE)
    endif()
    foreach(pattern IN LISTS patterns)
        if(name MATCHES "${pattern}")
            set(sent TRUE)
        endif()
    endforeach()
    if(name MATCHES "^ws-" AND NOT sent)
        list(APPEND problems "${name} has a demo answer but the client never sends it")
    endif()
endforeach()

list(LENGTH declared count)
if(count LESS 100)
    message(FATAL_ERROR "Only ${count} operation declarations were read under '${SOURCE_DIR}'")
endif()
if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The declared operations and the demo's answers differ:\n  ${text}")
endif()
message(STATUS "${count} declared operations, each with a demo answer")
