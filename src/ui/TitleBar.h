#pragma once

// The black title bar of a module screen: a white back arrow at the left, the
// title centred on the bar in white (18 px, semi-bold), room for icon actions
// at the right. The viewers' bar with a bolder title.
//
// Used by the checklist, slab status, report, issue and module screens:
//
//     auto *bar = new TitleBar(projectTowerTitle(projectName, towerName), this);
//     connect(bar, &TitleBar::backClicked, this, [this] { Navigator::instance().popPage(this); });

#include "ui/kit/Kit.h"

#include <QString>

namespace orvane::ui {

// "PROJECT - TOWER" in capitals; the project alone when the tower is empty.
QString projectTowerTitle(const QString &projectName, const QString &towerName);

class TitleBar : public ViewerTitleBar {
    Q_OBJECT
public:
    explicit TitleBar(const QString &title, QWidget *parent = nullptr);
    void setTitle(const QString &title);
};

} // namespace orvane::ui
