/*
 * Builds and fills one row of the work-order list. The constructor lays out a fixed set of
 * labelled lines and records each in m_lines; bind() later finds them by label and sets texts and
 * visibility from the record, the status flag and the mask flag. Since a card is reused for other
 * orders, bind() also stores the row's index, and the signals send whatever index is current when
 * the user clicks. The mouse handlers turn a left press and release inside the card into opened().
 */
#include "WoOrderCard.h"

#include "WoWidgets.h"
#include "ui/kit/CardFrame.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::workorders {

namespace {


// Makes a missing value equal to an empty one, so the comparisons with "1" in bind() fail for both
// without a separate test.
QString text(const std::optional<QString> &v) { return v.value_or(QString()); }

} // namespace

WoOrderCard::WoOrderCard(QWidget *parent) : QFrame(parent)
{
    // The same name is passed to CardFrame::look below, so the two texts have to change together.
    setObjectName(QStringLiteral("woOrderCard"));
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    ui::setLook(this, ui::CardFrame::look(QStringLiteral("woOrderCard"), ui::CardShape()
                                                                       .corners(0)
                                                                       .outlined(ui::Role::WorkOrderDivider)
                                                                       .sideRule(QStringLiteral("bottom"))
                                                                       .hovered(ui::Role::WorkOrderCardHover)));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(20, 12, 12, 12);
    outer->setSpacing(8);
    auto *lines = new QWidget(this);
    auto *v = new QVBoxLayout(lines);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(5);
    // The stretch gives the lines all spare width and leaves the arrow at its natural size on the
    // right.
    outer->addWidget(lines, 1);
    auto *arrow = new QLabel(this);
    arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 24, ui::Theme::color(ui::Role::SecondaryInk)));
    outer->addWidget(arrow, 0, Qt::AlignVCenter);

    // Creates a row with its label, dash and value and appends it to m_lines. The value is left
    // out of the row's layout, so each caller can choose its stretch and put other widgets around
    // it.
    auto build = [this, lines, v](const QString &label, const QString &grey) -> Line & {
        Line l;
        l.label = label;
        l.row = new QWidget(lines);
        auto *h = new QHBoxLayout(l.row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        auto *labels = new QWidget(l.row);
        // One width for all labels keeps the dashes and values of the rows in a column. A longer
        // label than this allows needs the number raised for every row.
        labels->setFixedWidth(240);
        auto *lh = new QHBoxLayout(labels);
        lh->setContentsMargins(0, 0, 0, 0);
        lh->setSpacing(0);
        ui::AppText::Style ls;
        ls.fontSize = 15;
        ls.weight = 600;
        auto *name = new ui::AppText(label, ls, labels);
        // The reason line's label is looked up by this name at the end of the constructor.
        name->setObjectName(QStringLiteral("lineLabel"));
        lh->addWidget(name);
        // The grey part is shown but not stored in Line::label, so the lookup key is "Amount" and
        // not "Amount (Excl. GST)".
        if (!grey.isEmpty()) {
            ui::AppText::Style gs;
            gs.fontSize = 13;
            gs.color = ui::Theme::color(ui::Role::MutedInk);
            lh->addWidget(new ui::AppText(grey, gs, labels));
        }
        lh->addStretch();
        h->addWidget(labels);
        h->addWidget(new ui::AppText(QStringLiteral("-"), 15, l.row));
        ui::AppText::Style vs;
        vs.fontSize = 15;
        vs.wrap = true;
        l.value = new ui::AppText(QString(), vs, l.row);
        l.value->setObjectName(QStringLiteral("lineValue"));
        v->addWidget(l.row);
        m_lines.append(l);
        // The reference points into m_lines, and the next append may move its elements. Each
        // caller therefore finishes with its line before build runs again.
        return m_lines.last();
    };

    // The expression before the arrow is evaluated before the arguments, so build has already
    // appended the line when m_lines.last() is read. The cast relies on the QHBoxLayout that build
    // gives each row.
    static_cast<QHBoxLayout *>(build(QStringLiteral("Project Name"), {}).row->layout())->addWidget(m_lines.last().value, 1);
    {
        Line &status = build(QStringLiteral("W.O. Status"), {});
        auto *h = static_cast<QHBoxLayout *>(status.row->layout());
        m_badge = ui::plainLabel(QString(), status.row);
        m_badge->setObjectName(QStringLiteral("statusBadge"));
        h->addWidget(m_badge);
        ui::AppText::Style bs;
        bs.fontSize = 14;
        bs.weight = 700;
        m_reapproved = new ui::AppText(QString(), bs, status.row);
        h->addWidget(m_reapproved);
        // The badge takes the place of the value here. The unused label is in no layout, so
        // without hiding it would appear at the row's top left corner over the other widgets.
        status.value->hide();
        h->addStretch();
    }
    {
        Line &number = build(QStringLiteral("Work Order Number"), {});
        auto *h = static_cast<QHBoxLayout *>(number.row->layout());
        // Replaces the wrapping style set by build, so the number does not ask for wrapping while
        // the star and draft mark follow it. The stretch at the end of the row keeps the three
        // together on the left.
        number.value->setStyle([] {
            ui::AppText::Style s;
            s.fontSize = 15;
            return s;
        }());
        h->addWidget(number.value);
        m_star = new QLabel(QStringLiteral("\u2605"), number.row);
        m_star->setObjectName(QStringLiteral("starMark"));
        ui::setLook(m_star, ui::Look().ink(ui::Role::Danger).font(ui::Theme::Size::Field));
        h->addWidget(m_star);
        m_draft = new QLabel(QStringLiteral("(Draft)"), number.row);
        ui::setLook(m_draft, ui::Look().ink(ui::Role::WorkOrderDraft).font(ui::Theme::Size::Body));
        h->addWidget(m_draft);
        h->addStretch();
    }
    for (const QString &l : {QStringLiteral("Assigned To"), QStringLiteral("Company Name"), QStringLiteral("Grade Type")})
        static_cast<QHBoxLayout *>(build(l, {}).row->layout())->addWidget(m_lines.last().value, 1);
    static_cast<QHBoxLayout *>(build(QStringLiteral("Amount"), QStringLiteral(" (Excl. GST)")).row->layout())
        ->addWidget(m_lines.last().value, 1);
    {
        Line &total = build(QStringLiteral("Total Amount"), QStringLiteral(" (Incl. GST)"));
        auto *h = static_cast<QHBoxLayout *>(total.row->layout());
        h->addWidget(total.value, 1);
        m_signed = new QLabel(total.row);
        m_signed->setObjectName(QStringLiteral("signedMark"));
        m_signed->setPixmap(ui::iconPixmap(QStringLiteral("check-circle"), 22));
        h->addWidget(m_signed);
        m_eSign = woOutlinedButton(QStringLiteral("E-Sign"), total.row, 6, 2, 12, ui::Theme::Size::Small);
        m_eSign->setObjectName(QStringLiteral("eSign"));
        // The index is read at the click and not captured here, because bind() may have given the
        // card another order since. The button handles its own left click, so the card does not
        // open as well.
        connect(m_eSign, &QPushButton::clicked, this, [this] { Q_EMIT eSignClicked(m_index); });
        h->addWidget(m_eSign);
    }
    static_cast<QHBoxLayout *>(build(QStringLiteral("Checked By"), {}).row->layout())->addWidget(m_lines.last().value, 1);
    {
        Line &date = build(QStringLiteral("Est. Completion Date"), {});
        auto *h = static_cast<QHBoxLayout *>(date.row->layout());
        h->addWidget(date.value, 1);
        m_boq = woOutlinedButton(QStringLiteral("VIEW BOQ"), date.row, 6, 2, 12, ui::Theme::Size::Small);
        m_boq->setObjectName(QStringLiteral("viewBoq"));
        connect(m_boq, &QPushButton::clicked, this, [this] { Q_EMIT boqClicked(m_index); });
        h->addWidget(m_boq);
    }
    {
        Line &reason = build(QStringLiteral("Reason"), {});
        static_cast<QHBoxLayout *>(reason.row->layout())->addWidget(reason.value, 1);
        // Kept apart because bind() changes the visible label to "Re-Approval Reason" or
        // "Re-Issued For", while the lookup key stays "Reason".
        m_reasonLabel = reason.row->findChild<ui::AppText *>(QStringLiteral("lineLabel"));
    }
}

// Finds a line by its exact label, or gives null. bind() uses the result unchecked, so a label
// renamed in the constructor must be renamed there too.
WoOrderCard::Line *WoOrderCard::line(const QString &label)
{
    for (Line &l : m_lines)
        if (l.label == label)
            return &l;
    return nullptr;
}

const WoOrderCard::Line *WoOrderCard::line(const QString &label) const
{
    for (const Line &l : m_lines)
        if (l.label == label)
            return &l;
    return nullptr;
}

// Sets every optional part both ways, shown or hidden, so nothing from the card's previous order
// remains. A new widget in the row needs the same treatment.
void WoOrderCard::bind(const WoOrderList &order, const WoStatusFlag &flag, const QString &maskFlag, int index)
{
    m_index = index;
    line(QStringLiteral("Project Name"))->value->setText(text(order.project_name));

    const QString reason = text(order.re_approved_reson);
    m_badge->setText(checkStatus(text(order.wo_is_issued), reason));
    ui::setLook(m_badge, ui::Look(QStringLiteral("QLabel"))
                             .fill(flag.badgeColor)
                             .ink(flag.badgeTextColor)
                             .font(flag.badgeTextSize, flag.badgeTextBold ? ui::Theme::Weight::Bold : ui::Theme::Weight::Regular)
                             .radius(4)
                             .padding(2, 10));
    // A status other than "0", "1" or "3" gives an empty text, and hiding the badge avoids a
    // coloured patch with nothing in it.
    m_badge->setVisible(!m_badge->text().isEmpty());
    m_reapproved->setText(reason.isEmpty() ? QString()
                                           : QStringLiteral("( ") + reApprovedDateText(text(order.re_approved_date)) +
                                                 QStringLiteral(" )"));
    m_reapproved->setVisible(!reason.isEmpty());

    line(QStringLiteral("Work Order Number"))->value->setText(text(order.wo_order_no));
    m_star->setVisible(text(order.is_star_marked) == QLatin1String("1"));
    m_draft->setVisible(flag.showsDraft && text(order.draft_flag) == QLatin1String("1"));
    line(QStringLiteral("Assigned To"))->value->setText(text(order.wo_assing_to_name));
    line(QStringLiteral("Company Name"))->value->setText(text(order.company_name));
    line(QStringLiteral("Grade Type"))->value->setText(text(order.contract_type));
    line(QStringLiteral("Amount"))->value->setText(amountExclText(order.value_total_with_out_gst));
    line(QStringLiteral("Total Amount"))->value->setText(totalAmountText(maskFlag, order.value_total));
    const bool mayAuthorise = text(order.authorize_flag) == QLatin1String("1");
    // Trimming makes an image text of blanks count as unsigned.
    m_signed->setVisible(mayAuthorise && !text(order.wo_hand_sign_img).trimmed().isEmpty());
    m_eSign->setVisible(mayAuthorise && flag.flag != QLatin1String("Requested"));

    const QString checker = text(order.wo_checked_by);
    Line *checked = line(QStringLiteral("Checked By"));
    // A checker "Site Lead" with the date "12-03-2025" reads "Site Lead (12-03-2025)"; the date is
    // shown as sent.
    checked->value->setText(checker.isEmpty() ? QString()
                                              : checker + QStringLiteral(" (") + text(order.wo_checked_by_date) + QStringLiteral(")"));
    checked->row->setVisible(!checker.isEmpty());

    line(QStringLiteral("Est. Completion Date"))->value->setText(text(order.est_date));
    m_boq->setVisible(!order.upload_note_image.isEmpty());

    Line *reasonLine = line(QStringLiteral("Reason"));
    // A reason alone is not enough: under "RequestedNew" the label is empty and the line stays
    // hidden, though its value is still set below.
    const bool showReason = !reason.isEmpty() && !flag.reasonLabel.isEmpty();
    m_reasonLabel->setText(flag.reasonLabel);
    reasonLine->value->setText(reason);
    reasonLine->row->setVisible(showReason);
}

QString WoOrderCard::valueOf(const QString &label) const
{
    if (label == QLatin1String("W.O. Status"))
        return m_badge->text();
    const Line *l = line(label);
    // isHidden() reflects what bind() decided even while the card itself is not on screen, where
    // isVisible() would be false for every row. An unknown label and a hidden line both give an
    // empty text.
    return l && !l->row->isHidden() ? l->value->fullText() : QString();
}

QString WoOrderCard::badgeText() const { return m_badge->text(); }
bool WoOrderCard::showsStar() const { return !m_star->isHidden(); }
bool WoOrderCard::showsDraft() const { return !m_draft->isHidden(); }
bool WoOrderCard::showsSigned() const { return !m_signed->isHidden(); }

void WoOrderCard::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
    QFrame::mousePressEvent(e);
}

void WoOrderCard::mouseReleaseEvent(QMouseEvent *e)
{
    // A press dragged off the card, or a release of another button, does not open the order.
    const bool tap = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(e);
    // The signal goes out last, so the handler no longer touches the card if a receiver rebinds or
    // removes it.
    if (tap)
        Q_EMIT opened(m_index);
}

} // namespace orvane::workorders
