cmake_minimum_required(VERSION 3.25)

# The look check refuses what it should, naming the file and the line
# (run with -DLOOKCHECK=<orvane-lookcheck> -DWORK=<scratch folder>): a screen
# with a style sheet, a hex colour, a numeric QColor (called or declared) and
# an rgba() colour; a comment, an include and a role are let be.

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/src/modules/demo")
file(WRITE "${WORK}/src/modules/demo/Planted.cpp" [=[
#include "ui/Look.h"
// a comment may say #d32f2f
void planted(QWidget *w)
{
    w->setStyleSheet(QStringLiteral("color:red"));
    ui::setLook(w, ui::Look().ink(ui::Role::Danger));
    const QString s = QStringLiteral("background:#1e6fd9");
    p.setPen(QColor(0x12, 0x34, 0x56));
    const QColor kept(0xd0, 0xd0, 0xd0);
    const QString veil = QStringLiteral("rgba(0,0,0,40)");
}
]=])
execute_process(COMMAND "${LOOKCHECK}" "${WORK}" src/modules RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 1)
    message(FATAL_ERROR "The look check let a planted look through (exit ${rc}):\n${err}")
endif()
foreach(line 5 7 8 9 10)
    if(NOT err MATCHES "src/modules/demo/Planted.cpp:${line}:")
        message(FATAL_ERROR "The look check did not name line ${line}:\n${err}")
    endif()
endforeach()
foreach(line 1 2 6)
    if(err MATCHES "src/modules/demo/Planted.cpp:${line}:")
        message(FATAL_ERROR "The look check refused line ${line}, which writes no look:\n${err}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
