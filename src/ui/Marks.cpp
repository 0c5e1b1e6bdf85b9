#include "ui/Marks.h"

#include "ui/Theme.h"

#include <QHash>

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
    // One pixmap per picture and size. Giving the theme's cached pixmap its
    // ratio makes a new copy, and every icon made of a new copy leaves its own
    // scaled pixmaps in Qt's pixmap cache, screen after screen.
    static QHash<QString, QPixmap> cache;
    const QString key = name + QLatin1Char('|') + QString::number(size);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    constexpr qreal dpr = 2.0;
    QPixmap pm = iconPixmap(name, qRound(size * dpr)); // cached by the theme
    pm.setDevicePixelRatio(dpr);
    cache.insert(key, pm);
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
