cmake_minimum_required(VERSION 3.25)

# Checks that every request of src/modules and src/shell goes through an
# operation declaration (run with -DSOURCE_DIR=<src>).
#
# An operation is declared once, in its owner's records header
# (inline constexpr Op<Answer> kName{"ws-name", {policy}}), and the request
# road and the senders take that declaration. This fails, naming the file and
# the line, on:
#  - an operation name written as a string where a request is sent
#    (RequestRoad::post/upload, formSender, multipartSender, postOperation,
#    postMultipart);
#  - a send by an operation's name alone (a ...ByName form): a variant table
#    holds the declared operations, not their names.

if(NOT IS_DIRECTORY "${SOURCE_DIR}/modules")
    message(FATAL_ERROR "No modules folder under '${SOURCE_DIR}'")
endif()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/modules/*.h" "${SOURCE_DIR}/modules/*.cpp" "${SOURCE_DIR}/shell/*.h" "${SOURCE_DIR}/shell/*.cpp")
set(problems "")
set(checked 0)
set(byName "")
# A call that sends a request, up to the argument that names its operation.
set(sendCall "(formSender|multipartSender|postOperation|postMultipart)[ \t]*\\(")
set(roadCall "RequestRoad::(post|upload)[ \t]*(<[^(]*>)?[ \t]*\\([^,]*,")
set(literal "^[ \t]*([^,()]*\\?[ \t]*)?(QStringLiteral[ \t]*\\(|QLatin1String[ \t]*\\(|u?\")")
foreach(source IN LISTS sources)
    # One list element a line: the characters a CMake list reads as its own
    # (semicolons, brackets) are stood in for first.
    file(READ "${SOURCE_DIR}/${source}" content)
    string(REPLACE ";" "<semicolon>" content "${content}")
    string(REPLACE "[" "<open>" content "${content}")
    string(REPLACE "]" "<close>" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    list(LENGTH lines count)
    set(index 0)
    set(usesByName FALSE)
    while(index LESS count)
        list(GET lines ${index} line)
        math(EXPR number "${index} + 1")
        if(line MATCHES "ByName[ \t]*(<[^(]*>)?[ \t]*\\(" AND NOT line MATCHES "^[ \t]*//")
            set(usesByName TRUE)
        endif()
        if(line MATCHES "(formSender|multipartSender|postOperation|postMultipart|RequestRoad::post|RequestRoad::upload)"
           AND NOT line MATCHES "^[ \t]*//")
            # The call with the two lines after it: its first arguments.
            set(window "${line}")
            foreach(more 1 2)
                math(EXPR next "${index} + ${more}")
                if(next LESS count)
                    list(GET lines ${next} following)
                    string(APPEND window " ${following}")
                endif()
            endforeach()
            math(EXPR checked "${checked} + 1")
            set(rest "")
            if(window MATCHES "${sendCall}(.*)$")
                set(rest "${CMAKE_MATCH_2}")
            elseif(window MATCHES "${roadCall}(.*)$")
                set(rest "${CMAKE_MATCH_3}")
            endif()
            if(rest MATCHES "${literal}")
                list(APPEND problems "src/${source}:${number}: an operation name written at the call (declare it in its records header)")
            endif()
        endif()
        math(EXPR index "${index} + 1")
    endwhile()
    if(usesByName)
        list(APPEND byName "${source}")
    endif()
endforeach()

foreach(source IN LISTS byName)
    list(APPEND problems "src/${source}: sends by an operation name instead of its declaration")
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "No request was read under '${SOURCE_DIR}'")
endif()
if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "A request that does not go through its operation's declaration:\n  ${text}")
endif()
message(STATUS "${checked} requests read, no operation name written at a call")
