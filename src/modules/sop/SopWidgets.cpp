/*
 * Provides the page frame and the table pieces the SOP screens are built from. A page stacks a
 * title bar over an empty body layout that subclasses fill, and the back arrow goes through
 * close(), which pops the page from the navigator. The free functions return new widgets that
 * belong to the given parent or, when it is null, to whatever later takes them in. sopButton()
 * builds on sopListButton() and adds the look that one leaves to its list.
 */
#include "modules/sop/SopWidgets.h"

#include "ui/Navigator.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace orvane::sop {

SopPage::SopPage(const QString &objectName, const QString &projectName, const QString &towerName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    // The selector is the object name set above, which keeps the fill off the child widgets.
    // Renaming the page later would make it lose its background.
    ui::setLook(this, ui::Look(QLatin1Char('#') + objectName).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new ui::TitleBar(ui::projectTowerTitle(projectName, towerName), this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { close(); });
    lay->addWidget(m_bar);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    // The stretch gives the body all the height left under the bar.
    lay->addLayout(m_body, 1);
}

void SopPage::close() { ui::Navigator::instance().popPage(this); }

QToolButton *SopPage::addTextAction(const QString &text)
{
    QToolButton *b = m_bar->addAction(QString(), text);
    // The text-only style draws the button's own text, so it is set here as well as passed to
    // addAction().
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui::setLook(b, ui::BarButton::look(ui::BarButton::defaultShape()
                                           .toolButton()
                                           .corners(14)
                                           .pad(4, 14)
                                           .caption(ui::Theme::Size::Body, ui::Theme::Weight::SemiBold)
                                           .hover(ui::Role::DarkBarHover)));
    return b;
}

ui::AppText *sopText(const QString &text, QWidget *parent, qreal size, int weight, Qt::Alignment align, const QColor &color)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.align = align;
    s.color = color;
    return new ui::AppText(text, s, parent);
}

QFrame *sopRule(QWidget *parent, const QColor &color)
{
    auto *f = new QFrame(parent);
    f->setFixedHeight(1);
    // The fill is the line itself; a border would take up the single pixel of height.
    ui::setLook(f, ui::Look().fill(color).noBorder());
    return f;
}

QPushButton *sopBlackBar(const QString &text, QWidget *parent)
{
    auto *b = new ui::PrimaryButton(text, parent, {},
                                    ui::ButtonShape().tall(48).corners(0).pad(0, 0).text(ui::Theme::Size::Field,
                                                                                         ui::Theme::Weight::SemiBold));
    b->setObjectName(QStringLiteral("sopBar"));
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could press
    // it.
    b->setAutoDefault(false);
    return b;
}

namespace {
QList<ui::Look> sopButtonLook()
{
    return ui::OutlinedButton::look(ui::ButtonShape()
                                        .corners(6)
                                        .pad(4, 12)
                                        .hover(ui::Role::Tint)
                                        .whenDisabled(std::nullopt, ui::Role::FaintInk, ui::Role::SoftOutline)
                                        .caption(ui::Theme::Size::Body, ui::Theme::Weight::SemiBold));
}
} // namespace

QPushButton *sopButton(const QString &text, QWidget *parent)
{
    QPushButton *b = sopListButton(text, parent);
    ui::setLook(b, sopButtonLook());
    return b;
}

QPushButton *sopListButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // A default name; callers that need to find a particular button set their own, as SopRow does
    // with "viewPdf".
    b->setObjectName(QStringLiteral("sopButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

void styleSopListButtons(QWidget *list) { ui::setLook(list, sopButtonLook()); }

QWidget *sopTableRow(const QList<QWidget *> &cells, QWidget *parent, bool header)
{
    auto *row = new QWidget(parent);
    row->setObjectName(header ? QStringLiteral("sopHeaderRow") : QStringLiteral("sopRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    // Each selector matches only the object name set above for the same flag, so name and look
    // must change together.
    ui::setLook(row, header ? ui::Look(QStringLiteral("#sopHeaderRow"))
                                  .fill(ui::Role::SoftTint)
                                  .border(QStringLiteral("bottom"), 1, ui::Role::Primary)
                            : ui::Look(QStringLiteral("#sopRow"))
                                  .fill(ui::Role::Surface)
                                  .border(QStringLiteral("bottom"), 1, ui::Role::Divider));
    auto *l = new QHBoxLayout(row);
    // A row 660 pixels wide with three cells keeps 660 - 40 for the margins - 20 for the two gaps
    // = 600, or 200 a cell, unless some content needs more.
    l->setContentsMargins(20, 10, 20, 10);
    l->setSpacing(10);
    for (QWidget *c : cells) {
        auto *cell = new QWidget(row);
        auto *cl = new QHBoxLayout(cell);
        cl->setContentsMargins(0, 0, 0, 0);
        // The row takes ownership here, whether the content came with another parent or with none.
        // The wrapper holds the stretch, so the columns stay equal whatever kind of widget is
        // inside.
        c->setParent(cell);
        cl->addWidget(c);
        l->addWidget(cell, 1);
    }
    return row;
}

} // namespace orvane::sop
