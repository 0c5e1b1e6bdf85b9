# Keeps the D-Bus tests independent of the notification server a machine has
# installed. A desktop's notification daemon (dunst, mako, xfce4-notifyd, a
# shell's notifier) installs a D-Bus service file that a session bus started
# the usual way reads and starts on the first call for
# org.freedesktop.Notifications: a test that expects no server, or the fake
# one, then meets the real daemon.
#
# This puts such a file where a usual session bus looks (XDG_DATA_HOME and
# XDG_DATA_DIRS), whose program only writes a mark file, and then
#  1. shows that a usual session bus (dbus-run-session without the tests'
#     configuration) does offer it, so that the check proves something;
#  2. runs the D-Bus tests once more through ctest, exactly as they are
#     registered, with that file in place;
#  3. fails when they fail or when the mark file was written.
#
# cmake -DTEST_DIR=<build folder of the tests> -DTESTS=<name|name...> -DCTEST=<ctest> -P check_bus_isolation.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var TEST_DIR TESTS CTEST)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

string(RANDOM LENGTH 10 tag)
set(root "${TEST_DIR}/bus-isolation-${tag}")
set(mark "${root}/started")
set(service "[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/sh -c \"echo started >> '${mark}'\"\n")
file(WRITE "${root}/data-home/dbus-1/services/org.freedesktop.Notifications.service" "${service}")
file(WRITE "${root}/data-dirs/dbus-1/services/org.freedesktop.Notifications.service" "${service}")
set(installed
    "XDG_DATA_HOME=${root}/data-home"
    "XDG_DATA_DIRS=${root}/data-dirs:/usr/local/share:/usr/share")

function(finish status text)
    file(REMOVE_RECURSE "${root}")
    if(status)
        message(FATAL_ERROR "${text}")
    endif()
    message(STATUS "${text}")
endfunction()

# 1. A session bus started the usual way can start the fake server.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${installed}
            dbus-run-session -- dbus-send --session --print-reply --dest=org.freedesktop.DBus
            /org/freedesktop/DBus org.freedesktop.DBus.ListActivatableNames
    RESULT_VARIABLE rc OUTPUT_VARIABLE names ERROR_VARIABLE names)
if(NOT rc EQUAL 0 OR NOT names MATCHES "\"org\\.freedesktop\\.Notifications\"")
    finish(1 "a usual session bus does not offer the installed notification server, so this check proves nothing:\n${names}")
endif()

# 2. The D-Bus tests, as ctest runs them, with that server installed.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${installed}
            ${CTEST} --test-dir "${TEST_DIR}" --output-on-failure -R "^(${TESTS})$"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REPLACE "|" ";" named "${TESTS}")
list(LENGTH named count)
if(NOT out MATCHES "tests failed out of ${count}\n")
    finish(1 "ctest did not run the ${count} tests ${TESTS}:\n${out}")
endif()
if(EXISTS "${mark}")
    finish(1 "the D-Bus tests started the notification server installed on the machine:\n${out}")
endif()
if(NOT rc EQUAL 0)
    finish(1 "the D-Bus tests failed with a notification server installed on the machine:\n${out}")
endif()
finish(0 "${TESTS}: passed; the installed notification server was not started")
