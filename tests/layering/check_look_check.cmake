cmake_minimum_required(VERSION 3.25)

# The look check refuses what it should, naming the file and the line
# (run with -DLOOKCHECK=<orvane-lookcheck> -DWORK=<scratch folder>): a screen
# with a style sheet, a hex colour, a numeric QColor (called or declared), an
# rgba() colour, a button look written by hand and a themed style sheet outside
# the kit; a comment, an include, a role and the kit's own looks are let be.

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
    ui::setLook(b, ui::Look(QStringLiteral("QPushButton")).fill(ui::Role::Primary));
    ui::setLook(t, ui::Look( QStringLiteral("QToolButton:hover")).fill(ui::Role::Hover));
    ui::setLook(b, ui::PrimaryButton::look(ui::ButtonShape().corners(6)));
    ui::setThemedStyle(w, QStringLiteral("color:@ink;"));
}
]=])
file(MAKE_DIRECTORY "${WORK}/src/ui/kit" "${WORK}/src/shell")
file(WRITE "${WORK}/src/ui/kit/Planted.cpp" [=[
void planted(QWidget *w)
{
    setThemedStyle(w, QStringLiteral("QPushButton{background:@primary;}"));
    setLook(w, Look(QStringLiteral("QPushButton")).fill(Role::Primary));
}
]=])
file(WRITE "${WORK}/src/shell/Planted.cpp" [=[
void planted(QWidget *w)
{
    ui::setThemedStyle(w, QStringLiteral("QPushButton{background:@primary;}"));
    ui::setLook(w, ui::Look(QStringLiteral("QPushButton")).fill(ui::Role::Primary));
}
]=])
execute_process(COMMAND "${LOOKCHECK}" "${WORK}" src/modules src/ui src/shell RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 1)
    message(FATAL_ERROR "The look check let a planted look through (exit ${rc}):\n${err}")
endif()
foreach(place modules/demo/Planted.cpp:5 modules/demo/Planted.cpp:7 modules/demo/Planted.cpp:8
              modules/demo/Planted.cpp:9 modules/demo/Planted.cpp:10 modules/demo/Planted.cpp:11
              modules/demo/Planted.cpp:12 modules/demo/Planted.cpp:14 shell/Planted.cpp:3)
    if(NOT err MATCHES "src/${place}:[^0-9]")
        message(FATAL_ERROR "The look check did not name src/${place}:\n${err}")
    endif()
endforeach()
# A comment, an include, a role, the kit's own look for a screen's button; the
# kit writing its controls' looks; a button look outside the screens.
foreach(place modules/demo/Planted.cpp:1: modules/demo/Planted.cpp:2: modules/demo/Planted.cpp:6:
              modules/demo/Planted.cpp:13: ui/kit/Planted.cpp: shell/Planted.cpp:4:)
    if(err MATCHES "src/${place}")
        message(FATAL_ERROR "The look check refused src/${place}, which it should let be:\n${err}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
