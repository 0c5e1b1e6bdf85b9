/*
 * Shows the quantities of one purchase order in a table on a card, window-modal through
 * QDialog::open(). The answer is handed in complete, so nothing is requested here. The constructor
 * builds each row twice, as strings in m_rows and as widgets through qtyRow(), which lets rows()
 * report what the card shows. Both the Close button and outside callers go through press().
 */
#include "modules/accounts/DeliveredQuantityDialog.h"

#include "modules/accounts/AccountsWidgets.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::accounts {

namespace {
QString qtyText(const std::optional<QString> &t) { return t.value_or(QString()); }

// "12" with the unit "MT" gives "12 MT". A missing or empty unit gives "12" alone, without a
// trailing space.
QString withUnit(const std::optional<QString> &quantity, const std::optional<QString> &unit)
{
    const QString u = qtyText(unit);
    return u.isEmpty() ? qtyText(quantity) : qtyText(quantity) + QLatin1Char(' ') + u;
}

// Cells are matched to the widths by position, and a fourth cell or later is dropped. Header,
// grade rows and totals come from here, so their columns line up although they sit in different
// parents.
QWidget *qtyRow(const QStringList &cells, bool bold, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *hl = new QHBoxLayout(row);
    hl->setContentsMargins(0, 4, 0, 4);
    hl->setSpacing(0);
    static const int widths[] = {180, 140, 140};
    for (int i = 0; i < cells.size() && i < 3; ++i) {
        ui::AppText::Style s;
        s.fontSize = 14;
        s.weight = bold ? 600 : 400;
        s.align = Qt::AlignCenter;
        auto *t = new ui::AppText(cells.at(i), s, row);
        t->setFixedWidth(widths[i]);
        hl->addWidget(t);
    }
    return row;
}

QWidget *qtyRule(QWidget *parent)
{
    auto *r = new QFrame(parent);
    r->setFixedHeight(1);
    ui::setLook(r, ui::Look().fill(ui::Role::SoftOutline).noBorder());
    return r;
}
} // namespace

// The static open() hides the one inherited from QDialog, so that one is called by its qualified
// name. It returns at once, and the caller gets the dialog while it is on screen.
DeliveredQuantityDialog *DeliveredQuantityDialog::open(QWidget *context, const PoDeliveryDetailsResponse &details)
{
    auto *d = new DeliveredQuantityDialog(context, details);
    d->QDialog::open();
    return d;
}

DeliveredQuantityDialog::DeliveredQuantityDialog(QWidget *window, const PoDeliveryDetailsResponse &details) : ui::OverlayDialog(window)
{
    setObjectName(QStringLiteral("DeliveredQuantityDialog"));
    m_card = new ui::CardFrame(QStringLiteral("deliveryCard"), ui::CardFrame::Shape().noBorderRule(), this);
    setCard(m_card);
    auto *lay = new QVBoxLayout(m_card);
    lay->setContentsMargins(20, 16, 20, 16);
    lay->setSpacing(6);
    ui::AppText::Style ts;
    ts.fontSize = 18;
    ts.weight = 700;
    ts.align = Qt::AlignCenter;
    lay->addWidget(new ui::AppText(QStringLiteral("Order Details"), ts, m_card));
    // The content: 400 by 320, the grade rows scrolling in a band 270 high
    // between the header and the totals. The columns keep their widths (180,
    // 140, 140) and the table scrolls sideways rather than cut a column.
    auto *content = new QScrollArea(m_card);
    content->setObjectName(QStringLiteral("deliveryContent"));
    content->setFrameShape(QFrame::NoFrame);
    content->setFixedSize(400, 320);
    ui::setLook(content, ui::Look(QStringLiteral("QScrollArea")).clear());
    auto *table = new QWidget(content);
    table->setObjectName(QStringLiteral("deliveryTable"));
    table->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(table, ui::Look(QStringLiteral("#deliveryTable")).fill(ui::Role::Card));
    auto *tl = new QVBoxLayout(table);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    // m_rows is appended to in the order the widgets are added: header, grades, total. A row added
    // to only one of the two would make rows() differ from the table.
    m_rows.append({QStringLiteral("Grade"), QStringLiteral("PO Qty"), QStringLiteral("Deliver Qty")});
    tl->addWidget(qtyRow(m_rows.first(), true, table));
    tl->addWidget(qtyRule(table));
    auto *scroll = new QScrollArea(table);
    scroll->setObjectName(QStringLiteral("deliveryBand"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(270);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::setLook(scroll, ui::Look(QStringLiteral("QScrollArea")).clear());
    auto *lines = new QWidget(scroll);
    lines->setObjectName(QStringLiteral("deliveryLines"));
    lines->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(lines, ui::Look(QStringLiteral("#deliveryLines")).fill(ui::Role::Card));
    auto *ll = new QVBoxLayout(lines);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(0);
    for (const delivery::OrderDetail &d : details.order_details) {
        const QStringList cells{qtyText(d.grade_name), withUnit(d.order_quantity, d.casting_unit_name),
                                withUnit(d.delivery_quantity, d.casting_unit_name)};
        m_rows.append(cells);
        ll->addWidget(qtyRow(cells, false, lines));
        ll->addWidget(qtyRule(lines));
    }
    // With few grades the stretch takes the spare height, so the rows stay at the top of the band.
    ll->addStretch();
    scroll->setWidget(lines);
    tl->addWidget(scroll);
    tl->addWidget(qtyRule(table));
    // The totals are the answer's own figures, not a sum of the rows above, and they carry no
    // unit.
    m_rows.append({QStringLiteral("Total"), qtyText(details.order_quantity), qtyText(details.delivery_quantity)});
    tl->addWidget(qtyRow(m_rows.last(), true, table));
    // The columns add up to 460 against a content width of 400, so 60 pixels are reached by
    // scrolling sideways. The outer area does not resize its widget, so the table must have its
    // size before it is handed over.
    table->setFixedWidth(180 + 140 + 140);
    table->adjustSize();
    content->setWidget(table);
    lay->addWidget(content, 0, Qt::AlignHCenter);
    QPushButton *close = dialogButton(QStringLiteral("Close"), m_card, [this] { press(QStringLiteral("Close")); });
    lay->addWidget(close);
    
    windowChanged();
}

bool DeliveredQuantityDialog::press(const QString &caption)
{
    if (caption != QLatin1String("Close"))
        return false;
    close();
    return true;
}

// The card takes its size first, because the centring uses it: a card 440 wide in a window of 1000
// lands at x 280. The constructor calls this last, once the contents are in place.
void DeliveredQuantityDialog::windowChanged()
{
    m_card->adjustSize();
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}

} // namespace orvane::accounts
