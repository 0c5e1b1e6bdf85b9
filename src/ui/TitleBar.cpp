/*
 * Joins project and tower into a title in capitals, and gives the inherited bar a larger or bolder
 * title by copying its text style, changing size and weight, and setting it back, which keeps the
 * other style fields.
 */
#include "ui/TitleBar.h"

namespace orvane::ui {

QString projectTowerTitle(const QString &projectName, const QString &towerName)
{
    if (towerName.isEmpty())
        return projectName.toUpper();
    return projectName.toUpper() + QStringLiteral(" - ") + towerName.toUpper();
}

TitleBar::TitleBar(const QString &title, QWidget *parent) : ViewerTitleBar(title, parent)
{
    setObjectName(QStringLiteral("TitleBar"));
    AppText::Style s = titleText()->style();
    s.fontSize = 18;
    s.weight = 600;
    titleText()->setStyle(s);
    titleText()->setObjectName(QStringLiteral("titleText"));
}

void TitleBar::setTitle(const QString &title) { titleText()->setText(title); }

} // namespace orvane::ui
