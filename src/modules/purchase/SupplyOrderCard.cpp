/*
 * Shows one purchase order as a card of label, dash and value rows that can be tapped as a whole.
 * The constructor builds the rows once from a fixed list of labels, and bind() then fills them
 * from an order, so the same widgets can be bound again to another order. The label text is also
 * the key under which row widgets are stored and found again, by bind() and by valueOf(), which
 * reads back what a row shows. Taps and the two buttons emit signals carrying the row number of
 * the latest bind().
 */
#include "modules/purchase/SupplyOrderCard.h"

#include "modules/purchase/SupplyRules.h"
#include "ui/FlowLayout.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::purchase {

namespace {
// The order here is the order of the rows in the grid. The strings are also compared in the
// constructor and used as map keys in bind() and valueOf(), so a changed label must be changed
// there too: bind() dereferences the looked-up widget without a null check.
const QStringList &cardLabels()
{
    static const QStringList labels = {QStringLiteral("P.O. No."),          QStringLiteral("P.O. Created Date"),
                                       QStringLiteral("P.O. Status"),       QStringLiteral("Booking Type"),
                                       QStringLiteral("Status Delivery"),   QStringLiteral("Vendor Name"),
                                       QStringLiteral("Project Name"),      QStringLiteral("Slab No"),
                                       QStringLiteral("Requirement Date"),  QStringLiteral("Requested By"),
                                       QStringLiteral("Verified By"),       QStringLiteral("Checked By"),
                                       QStringLiteral("Received By"),       QStringLiteral("PO Quantity"),
                                       QStringLiteral("Delivered Quantity"), QStringLiteral("Grades")};
    return labels;
}

ui::AppText *cardText(QWidget *parent, int weight = 400, bool wrap = true)
{
    ui::AppText::Style s;
    s.fontSize = 15;
    s.weight = weight;
    s.wrap = wrap;
    return new ui::AppText(QString(), s, parent);
}

// Shared by the constructor and bind(), so a card that was blanked gets back exactly the frame it
// started with.
ui::CardFrame::Shape supplyCardShape() { return ui::CardFrame::Shape().outlined(ui::Role::LedgerRowBorder); }

// There is no default case, so the compiler can warn when a new tone is not handled. Waiting
// leaves the switch and shares the final return with any value outside the enumerators.
ui::Role toneRole(StatusTone tone)
{
    switch (tone) {
    case StatusTone::Done:
        return ui::Role::OrderDone;
    case StatusTone::Cancelled:
        return ui::Role::OrderOpen;
    case StatusTone::Waiting:
        break;
    }
    return ui::Role::OrderWaiting;
}

// Sets text and look together, so a box bound again keeps neither the wording nor the colour of
// the previous order.
void paintBox(QLabel *box, const StatusBox &s)
{
    box->setText(s.text);
    ui::setLook(box, ui::Look(QStringLiteral("QLabel")).fill(toneRole(s.tone)).ink(s.textColor).font(s.fontSize, ui::Theme::Weight::Bold).radius(4).padding(3, 10));
}
} // namespace

SupplyOrderCard::SupplyOrderCard(QWidget *parent) : ui::TapFrame(parent)
{
    setObjectName(QStringLiteral("supplyOrderCard"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the card's fill and border could be missing.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::CardFrame::look(QStringLiteral("supplyOrderCard"), supplyCardShape()));
    // m_row is read when the tap happens, not when the handler is set, so the signal follows later
    // bind() calls. The button handlers below work the same way.
    setOnTap([this] { Q_EMIT openOrder(m_row); });
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // All content sits in this one child, so bind() can hide it in a single call while the card
    // itself stays in the list.
    m_body = new QWidget(this);
    outer->addWidget(m_body);
    auto *bl = new QHBoxLayout(m_body);
    bl->setContentsMargins(18, 12, 12, 12);
    bl->setSpacing(8);
    auto *gridHost = new QWidget(m_body);
    m_grid = new QGridLayout(gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(6);
    // Column 0 holds the label, column 1 the dash and column 2 the value, which takes the spare
    // width.
    m_grid->setColumnMinimumWidth(0, 170);
    m_grid->setColumnStretch(2, 1);
    bl->addWidget(gridHost, 1);
    auto *arrow = new QLabel(m_body);
    arrow->setObjectName(QStringLiteral("cardArrow"));
    arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 26, Qt::black));
    bl->addWidget(arrow, 0, Qt::AlignVCenter);

    const QStringList &labels = cardLabels();
    for (int i = 0; i < labels.size(); ++i) {
        const QString &label = labels.at(i);
        auto *value = new QWidget(gridHost);
        auto *vl = new QHBoxLayout(value);
        vl->setContentsMargins(0, 0, 0, 0);
        vl->setSpacing(8);
        // Stays null for P.O. Status, Status Delivery and Verified By. Their widgets are kept in
        // members instead of m_values, so bind() and valueOf() treat them separately.
        ui::AppText *text = nullptr;
        if (label == QLatin1String("P.O. No.")) {
            text = cardText(value, 700, false);
            vl->addWidget(text);
            m_star = new QLabel(QStringLiteral("★"), value);
            m_star->setObjectName(QStringLiteral("starMark"));
            ui::setLook(m_star, ui::Look().ink(ui::Role::StarMark).font(14));
            vl->addWidget(m_star);
            vl->addStretch();
        } else if (label == QLatin1String("P.O. Status")) {
            m_poState = stateBox(value);
            vl->addWidget(m_poState);
            vl->addStretch();
            m_grn = new ui::PrimaryButton(QStringLiteral("VIEW GRN"), value, {},
                                          ui::ButtonShape().tall(30).plainWidth().corners(5).pad(0, 14).caption(0, ui::Theme::Weight::SemiBold));
            m_grn->setObjectName(QStringLiteral("viewGrn"));
            connect(m_grn, &QPushButton::clicked, this, [this] { Q_EMIT openGrn(m_row); });
            vl->addWidget(m_grn);
        } else if (label == QLatin1String("Status Delivery")) {
            // The delivery date goes under the box when the card is too narrow for both.
            delete vl;
            // A widget holds one layout at a time, so the row layout had to be deleted before this
            // one could take its place. vl must not be used again in this branch.
            auto *flow = new ui::FlowLayout(value, 8, 4);
            flow->setContentsMargins(0, 0, 0, 0);
            m_delivery = stateBox(value);
            flow->addWidget(m_delivery);
            m_deliveredOn = cardText(value, 400, false);
            flow->addWidget(m_deliveredOn);
        } else if (label == QLatin1String("Vendor Name")) {
            text = cardText(value, 700, true); // a long name wraps rather than being cut
            vl->addWidget(text);
            m_phone = new QToolButton(value);
            m_phone->setObjectName(QStringLiteral("vendorContacts"));
            m_phone->setToolTip(QStringLiteral("Vendor contacts"));
            m_phone->setCursor(Qt::PointingHandCursor);
            m_phone->setIcon(ui::icon(QStringLiteral("phone"), Qt::white));
            m_phone->setIconSize(QSize(16, 16));
            m_phone->setFixedSize(28, 28);
            ui::setLook(m_phone, ui::toolButtonLook(ui::ButtonShape().toolButton().roles(ui::Role::Primary, ui::Role::OnPrimary).corners(14).pad(-1, -1)));
            connect(m_phone, &QToolButton::clicked, this, [this] { Q_EMIT openContacts(m_row); });
            vl->addWidget(m_phone);
            vl->addStretch();
        } else if (label == QLatin1String("Verified By")) {
            m_verified = ui::plainLabel(QString(), value);
            m_verified->setObjectName(QStringLiteral("verifiedBy"));
            vl->addWidget(m_verified);
            vl->addStretch();
        } else {
            const bool slab = label == QLatin1String("Slab No");
            text = cardText(value, 400, !slab);
            if (slab)
                ui::markElides(text); // the slab's name stays on one line, cut with "…"
            vl->addWidget(text, 1);
        }
        if (text)
            m_values.insert(label, text);
        addRow(label, value, i);
    }
}

QLabel *SupplyOrderCard::stateBox(QWidget *parent)
{
    auto *box = ui::plainLabel(QString(), parent);
    return box;
}

// Stores the three widgets of a row under related keys, for example "Checked By", "Checked
// By#label" and "Checked By#dash", so that bind() can hide a whole row. m_grid must already be set
// on its host widget, which becomes the parent of the label and dash.
ui::AppText *SupplyOrderCard::addRow(const QString &label, QWidget *value, int row)
{
    ui::AppText::Style ls;
    ls.fontSize = 15;
    ls.weight = 600;
    auto *l = new ui::AppText(label, ls, m_grid->parentWidget());
    auto *dash = new ui::AppText(QStringLiteral("-"), ls, m_grid->parentWidget());
    m_grid->addWidget(l, row, 0, Qt::AlignVCenter);
    m_grid->addWidget(dash, row, 1, Qt::AlignVCenter);
    m_grid->addWidget(value, row, 2);
    m_rowWidgets.insert(label, value);
    m_rowWidgets.insert(label + QStringLiteral("#label"), l);
    m_rowWidgets.insert(label + QStringLiteral("#dash"), dash);
    return l;
}

void SupplyOrderCard::bind(const RccBookingHistory &order, int row)
{
    // Set before the early return below, so the row number is current even for an order that is
    // not drawn.
    m_row = row;
    // An order without lines keeps its place in the list but shows nothing.
    const bool drawn = !order.order_details.isEmpty();
    m_body->setVisible(drawn);
    ui::setLook(this, drawn ? ui::CardFrame::look(QStringLiteral("supplyOrderCard"), supplyCardShape())
                            : ui::Look(QStringLiteral("#supplyOrderCard")).clear().noBorder());
    // The handler is set on each bind because a card blanked for one order may later show another
    // that has lines.
    setOnTap(drawn ? std::function<void()>([this] { Q_EMIT openOrder(m_row); }) : std::function<void()>());
    if (!drawn)
        return;
    // A missing value becomes an empty string, so an absent flag compares unequal to "1" and its
    // mark or button stays hidden.
    const auto text = [](const std::optional<QString> &t) { return t.value_or(QString()); };
    m_values.value(QStringLiteral("P.O. No."))->setText(text(order.po_no));
    m_star->setVisible(text(order.is_star_marked) == QLatin1String("1"));
    m_values.value(QStringLiteral("P.O. Created Date"))->setText(text(order.po_created_at));
    paintBox(m_poState, orderStateBox(order.po_status));
    m_grn->setVisible(text(order.grn_active) == QLatin1String("1"));
    m_values.value(QStringLiteral("Booking Type"))->setText(text(order.grade_name));
    paintBox(m_delivery, deliveryStateBox(order.order_status));
    const bool delivered = text(order.order_status) == QLatin1String("2");
    // With status "2" and the date "05 May" this gives "( 05 May )"; with other statuses the text
    // is emptied and the label hidden.
    m_deliveredOn->setText(delivered ? QStringLiteral("( ") + text(order.order_deliver_date) + QStringLiteral(" )") : QString());
    m_deliveredOn->setVisible(delivered);
    m_values.value(QStringLiteral("Vendor Name"))->setText(text(order.vender_name));
    m_values.value(QStringLiteral("Project Name"))->setText(text(order.project_name));
    m_values.value(QStringLiteral("Slab No"))->setText(text(order.slab_name));
    m_values.value(QStringLiteral("Requirement Date"))->setText(requirementDateText(order.casting_date));
    m_values.value(QStringLiteral("Requested By"))->setText(text(order.raised_by));
    // Kept beside the label because valueOf() returns it for Verified By.
    m_verifiedText = text(order.po_approve_by);
    m_verified->setText(m_verifiedText);
    // An empty name or the "---" placeholder is drawn as plain text, a real name as a filled
    // badge. Both branches set a full look, since the label may still carry the other one from an
    // earlier order.
    if (m_verifiedText.isEmpty() || m_verifiedText == QLatin1String("---"))
        ui::setLook(m_verified, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Ink).font(15, ui::Theme::Weight::Regular).clear());
    else
        ui::setLook(m_verified, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::OnPrimary).font(15, ui::Theme::Weight::Bold).fill(ui::Role::OrderVerifier)
                                    .radius(4).padding(2, 10));
    const QString checkedBy = text(order.po_checked_by);
    const bool checked = !checkedBy.isEmpty();
    // The empty suffix addresses the value widget itself. Value, label and dash are switched
    // together, otherwise a lone label or dash would remain.
    for (const QString &suffix : {QString(), QStringLiteral("#label"), QStringLiteral("#dash")})
        m_rowWidgets.value(QStringLiteral("Checked By") + suffix)->setVisible(checked);
    const QString checkedDate = text(order.po_checked_by_date);
    // "Site lead" with the date "05 May" reads "Site lead  (05 May)"; without a date the name
    // stands alone.
    m_values.value(QStringLiteral("Checked By"))->setText(checkedDate.isEmpty() ? checkedBy : checkedBy + QStringLiteral("  (") + checkedDate + QStringLiteral(")"));
    // This row takes checked_by, while the Checked By row above takes po_checked_by. The two
    // fields are easy to swap by mistake.
    m_values.value(QStringLiteral("Received By"))->setText(text(order.checked_by));
    // This row and the two after it are derived from the same order lines, which cannot be empty
    // here because of the early return above.
    m_values.value(QStringLiteral("PO Quantity"))->setText(quantityLinesText(order.order_details, LineQuantity::Ordered));
    m_values.value(QStringLiteral("Delivered Quantity"))->setText(quantityLinesText(order.order_details, LineQuantity::Delivered));
    m_values.value(QStringLiteral("Grades"))->setText(gradesText(order.order_details));
}

// Rows without an entry in m_values are answered first, each from its own member. An unknown label
// finds a null pointer in the map and yields an empty string.
QString SupplyOrderCard::valueOf(const QString &label) const
{
    if (label == QLatin1String("P.O. Status"))
        return m_poState->text();
    // isVisibleTo(this) asks whether the date would show if the card did, so the answer also holds
    // while the card is not on screen.
    if (label == QLatin1String("Status Delivery"))
        return m_deliveredOn->isVisibleTo(this) ? m_delivery->text() + QLatin1Char(' ') + m_deliveredOn->text() : m_delivery->text();
    if (label == QLatin1String("Verified By"))
        return m_verifiedText;
    if (label == QLatin1String("Checked By") && !m_rowWidgets.value(label)->isVisibleTo(this))
        return QString();
    // Reads the full text because the Slab No row may be drawn cut short.
    if (auto *t = m_values.value(label))
        return t->fullText();
    return QString();
}

bool SupplyOrderCard::showsStar() const { return m_star->isVisibleTo(this); }

} // namespace orvane::purchase
