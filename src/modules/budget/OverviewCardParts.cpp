/*
 * Makes the styled texts, bullets, panels, rules and headings that the overview cards are put
 * together from. The functions keep no state: they build new widgets under the given parent and
 * leave placing them in a layout to the caller.
 */
#include "modules/budget/OverviewCardParts.h"

#include "ui/kit/CardFrame.h"
#include "ui/kit/WholeText.h"

namespace orvane::budget::overview {

ui::AppText::Style cardStyle(qreal size, const QColor &color, int weight, Qt::Alignment align)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.color = color;
    s.weight = weight;
    s.align = align;
    return s;
}

ui::AppText::Style cardStyle(qreal size, ui::Role role, int weight, Qt::Alignment align)
{
    // Resolves the role at once, so the style holds a plain colour and not the role.
    return cardStyle(size, ui::Theme::color(role), weight, align);
}

ui::AppText *cardText(const QString &text, const ui::AppText::Style &style, QWidget *parent, const QString &name)
{
    auto *t = new ui::AppText(text, style, parent);
    if (!name.isEmpty())
        t->setObjectName(name);
    return t;
}

ui::AppText *cardWords(const QString &text, const ui::AppText::Style &style, QWidget *parent, const QString &name)
{
    ui::AppText *t = cardText(text, style, parent, name);
    ui::keepWordsWhole(t);
    return t;
}

ui::RunText *cardBullet(const QString &bullet, const QList<ui::RunText::Run> &runs, QWidget *parent)
{
    // The bullet joins the first run and so takes that run's style; with no runs it is not drawn.
    // The indent is the bullet's own width as measured by the finished line, which puts wrapped
    // lines under the text.
    QList<ui::RunText::Run> all = runs;
    if (!all.isEmpty())
        all.first().text.prepend(bullet);
    auto *line = new ui::RunText(all, parent);
    line->setHangingIndent(line->advanceOf(bullet));
    return line;
}

QFrame *cardPanel(QWidget *parent, int radius)
{
    auto *f = new ui::CardFrame(QStringLiteral("cardPanel"),
                                ui::CardFrame::Shape().corners(radius).filled(ui::Role::OverviewPanel).noBorder(), parent);
    f->setAttribute(Qt::WA_StyledBackground);
    return f;
}

QFrame *cardRule(QWidget *parent, int width, bool vertical, int length)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QStringLiteral("cardRule"));
    f->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(f, ui::Look(QStringLiteral("#cardRule")).fill(ui::Role::OverviewRule));
    // A vertical rule ignores width and a horizontal one ignores length. The defaults give 60 by
    // 1, vertical gives 1 by 44, and width 0 fixes only the height so that the layout can stretch
    // it.
    if (vertical)
        f->setFixedSize(1, length);
    else if (width > 0)
        f->setFixedSize(width, 1);
    else
        f->setFixedHeight(1);
    return f;
}

QWidget *cardHeading(const QString &text, qreal size, QWidget *parent, bool centred, int weight)
{
    return ui::markerHeading(text, cardStyle(size, Qt::white, weight), parent, centred);
}

} // namespace orvane::budget::overview
