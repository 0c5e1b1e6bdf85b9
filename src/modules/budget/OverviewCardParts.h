#pragma once

// Small building blocks of the project overview's module cards: the text
// styles, the dark-grey panels and the grey rules (the accent colours are
// the theme's Overview roles).

#include "ui/OverviewCard.h"
#include "ui/kit/Kit.h"
#include "ui/kit/RunText.h"

#include <QColor>
#include <QFrame>
#include <QString>

namespace orvane::budget::overview {

ui::AppText::Style cardStyle(qreal size, const QColor &color = Qt::white, int weight = 400,
                             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// The same in one of the theme's colours (the Overview roles).
ui::AppText::Style cardStyle(qreal size, ui::Role role, int weight = 400, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
ui::AppText *cardText(const QString &text, const ui::AppText::Style &style, QWidget *parent, const QString &name = {});
// A text that wraps between words, never inside one, where its card is too
// narrow for it on one line.
ui::AppText *cardWords(const QString &text, const ui::AppText::Style &style, QWidget *parent, const QString &name = {});
// A bulleted line of runs ("•  " and a name in white, an amount in red) that
// wraps between words, its further lines under the text after the bullet.
ui::RunText *cardBullet(const QString &bullet, const QList<ui::RunText::Run> &runs, QWidget *parent);
// A dark-grey panel with rounded corners.
QFrame *cardPanel(QWidget *parent, int radius = 10);
// A short grey line between two values.
QFrame *cardRule(QWidget *parent, int width = 60, bool vertical = false, int length = 44);
// The heading row of a card: marker and text, white.
QWidget *cardHeading(const QString &text, qreal size, QWidget *parent, bool centred = true, int weight = 600);

} // namespace orvane::budget::overview
