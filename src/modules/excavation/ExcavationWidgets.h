#pragma once

// Small pieces the excavation screens are made of: texts, the black box
// button, the thin rules, the slab heading and the module's own pictures.

#include "ui/kit/Kit.h"

#include <QColor>
#include <QIcon>
#include <QString>

class QFrame;
class QPushButton;

namespace orvane::excavation {

ui::AppText *text(const QString &value, qreal size, QWidget *parent, int weight = 400, const QColor &color = Qt::black,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A black box with a white caption.
QPushButton *blackBox(const QString &caption, QWidget *parent, int height = 44);
// White caption in a white-bordered box with curved corners (on the black title bar).
QPushButton *titleBarButton(const QString &caption, QWidget *parent);
QFrame *rule(QWidget *parent, const QColor &color = Qt::black, bool vertical = false);
// The slab number followed by " - Excavation", centred, with a black rule under it.
QWidget *slabHeading(const QString &slabNo, QWidget *parent, QWidget *leading = nullptr);
// Paints the widget's background white (the content of a scroll area).
void whiteBackground(QWidget *w);
// "filter-sort", "add-circle", "rmc", "steel", "cement".
QIcon art(const QString &name);

} // namespace orvane::excavation
