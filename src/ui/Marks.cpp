#include "ui/Marks.h"

#include "ui/Theme.h"

namespace orvane::ui {

QString markIconName(Mark mark)
{
    switch (mark) {
    case Mark::Check:
        return QStringLiteral("check-circle");
    case Mark::BlueCheck:
        return QStringLiteral("check-circle-blue");
    case Mark::Circle:
        return QStringLiteral("circle");
    case Mark::Warning:
        break;
    }
    return QStringLiteral("warning");
}

QPixmap picturePixmap(const QString &name, int size)
{
    constexpr qreal dpr = 2.0;
    QPixmap pm = iconPixmap(name, qRound(size * dpr)); // cached by the theme
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QPixmap markPixmap(Mark mark, int size) { return picturePixmap(markIconName(mark), size); }

QIcon markIcon(Mark mark) { return icon(markIconName(mark)); }

QLabel *markLabel(Mark mark, int size, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(markIconName(mark));
    l->setPixmap(markPixmap(mark, size));
    l->setFixedSize(size, size);
    return l;
}

} // namespace orvane::ui
