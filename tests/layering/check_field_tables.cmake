cmake_minimum_required(VERSION 3.25)

# Checks that no field table of five or more fields is written twice in the
# record headers of the modules (run with -DMODULES_DIR=<src/modules>): a
# server record has one owner, whose record the other modules use through its
# records header. Two tables are the same when they read the same keys with
# the same rules in the same order, whatever their members are called. Small
# tables (an id and a name, an answer's error code, message and list) recur
# in records that have nothing else in common and are not compared.

if(NOT IS_DIRECTORY "${MODULES_DIR}")
    message(FATAL_ERROR "No modules folder at '${MODULES_DIR}'")
endif()

set(smallest 5)
file(GLOB headers RELATIVE "${MODULES_DIR}" "${MODULES_DIR}/*/*Records.h")
set(problems "")
set(tables 0)
foreach(header IN LISTS headers)
    file(READ "${MODULES_DIR}/${header}" text)
    # Brackets and semicolons mean lists to CMake; a table has neither.
    string(REPLACE "[" "<" text "${text}")
    string(REPLACE "]" ">" text "${text}")
    string(REGEX MATCHALL "return std::tuple{[^;]*};" found "${text}")
    foreach(table IN LISTS found)
        string(REGEX REPLACE "[ \t\r\n]" "" table "${table}")
        string(REGEX REPLACE "&[A-Za-z_:]+::[A-Za-z_0-9]+" "" table "${table}")
        string(REGEX MATCHALL "field\\(" entries "${table}")
        list(LENGTH entries count)
        if(count LESS smallest)
            continue()
        endif()
        math(EXPR tables "${tables} + 1")
        string(MD5 key "${table}")
        string(REGEX MATCH "field\\(\"[^\"]*\"" first "${table}")
        string(REGEX REPLACE "field\\(" "" first "${first}")
        if(DEFINED seen_${key})
            list(APPEND problems "src/modules/${header}: the table of ${count} fields from ${first} is written in ${seen_${key}} too")
        else()
            set(seen_${key} "src/modules/${header}")
        endif()
    endforeach()
endforeach()

if(tables EQUAL 0)
    message(FATAL_ERROR "No field table was read under '${MODULES_DIR}'")
endif()
if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "A field table is written twice (use the owner's record through its records header):\n  ${text}")
endif()
message(STATUS "${tables} field tables of ${smallest} or more fields, each written once")
