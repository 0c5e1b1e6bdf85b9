/*
 * Turns a purchase order into a list of display rows and draws them as a clickable card.
 * poCardRows decides texts, colours, marks and buttons without touching a widget; bind then builds
 * one line of widgets for each row. Clicks on buttons and on the card itself go to the one
 * callback given to bind, together with the list row it was given. The card paints its own frame
 * and chevron beneath and beside those lines.
 */
#include "modules/accounts/PoOrderCard.h"

#include "core/Format.h"
#include "ui/Marks.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::accounts {

namespace {

QString cardText(const std::optional<QString> &t) { return t.value_or(QString()); }

void statusOf(const RccBookingHistory &o, PoCardRow &row)
{
    const QString status = cardText(o.po_status);
    // A re-approval reason turns the words into their "Re-" forms and also picks the date: status
    // "1" shows "Assigned" with po_assing_date, or "Re-Assigned" with re_approved_date. Status "2"
    // shows a date only when there is a reason.
    const bool reason = !cardText(o.re_approved_reson).isEmpty();
    row.box = ui::Theme::color(ui::Role::OrderWaiting);
    if (status == QLatin1String("0")) {
        row.value = QStringLiteral("Pending");
    } else if (status == QLatin1String("1")) {
        row.value = reason ? QStringLiteral("Re-Assigned") : QStringLiteral("Assigned");
        row.after = QStringLiteral("(") + cardText(reason ? o.re_approved_date : o.po_assing_date) + QStringLiteral(")");
    } else if (status == QLatin1String("2")) {
        row.value = reason ? QStringLiteral("Re-Issued") : QStringLiteral("Issued");
        row.box = ui::Theme::color(ui::Role::OrderDone);
        if (reason)
            row.after = QStringLiteral("(") + cardText(o.po_sign_date) + QStringLiteral(")");
    } else if (status == QLatin1String("3")) {
        row.value = QStringLiteral("Dispute");
    } else {
        row.value = QStringLiteral("---");
    }
    // Waiting needs a pending order as well as requisition "1"; a received quote is shown whatever
    // the order's status is.
    row.waitingForQuote = status == QLatin1String("0") && cardText(o.po_requsition) == QLatin1String("1");
    row.quoteReceived = cardText(o.po_requsition) == QLatin1String("2");
}

void deliveryOf(const RccBookingHistory &o, PoCardRow &row)
{
    const QString s = cardText(o.order_status);
    row.box = ui::Theme::color(ui::Role::OrderWaiting);
    if (s == QLatin1String("0"))
        row.value = QStringLiteral("Order Pending");
    else if (s == QLatin1String("1"))
        row.value = QStringLiteral("Order Processed");
    else if (s == QLatin1String("2")) {
        row.value = QStringLiteral("Order Delivered");
        row.box = ui::Theme::color(ui::Role::OrderDone);
        row.after = QStringLiteral("( ") + cardText(o.order_deliver_date) + QStringLiteral(" )");
    } else if (s == QLatin1String("4"))
        row.value = QStringLiteral("Partially Delivered");
    else {
        // Any value not listed above, a missing one included, ends here. The invalid colour makes
        // bind draw the text without a box.
        row.value = QStringLiteral("Order Cancelled");
        row.box = QColor();
    }
}

PoCardRow plain(const char *label, const QString &value)
{
    PoCardRow r;
    r.label = QString::fromLatin1(label);
    r.value = value;
    return r;
}

} // namespace

QString poActionCaption(PoAction action)
{
    // There is no default case, so a compiler can warn when a new action lacks a caption. Open
    // stands for a click on the card and has no button, hence the empty text.
    switch (action) {
    case PoAction::DelQty: return QStringLiteral("Del. Qty.");
    case PoAction::ViewGrn: return QStringLiteral("View GRN");
    case PoAction::ViewChallan: return QStringLiteral("View Challan");
    case PoAction::ViewDoc: return QStringLiteral("View Doc.");
    case PoAction::QuoteReceived: return QStringLiteral("(Quote Received)");
    case PoAction::ESign: return QStringLiteral("E-Sign");
    case PoAction::Open: break;
    }
    return QString();
}

QString poQuantityText(const RccBookingHistory &order)
{
    QStringList parts;
    for (const polist::OrderDetail &d : order.order_details) {
        // A quantity that is not a number is shown as it came.
        const auto q = parseNumber(d.order_quantity);
        parts << (q ? fixedText(*q, 2) : d.order_quantity) + QLatin1Char(' ') + d.casting_unit_name;
    }
    return parts.join(QStringLiteral(", "));
}

QString poGradesText(const RccBookingHistory &order)
{
    QStringList parts;
    for (const polist::OrderDetail &d : order.order_details)
        parts << d.grade_type_name;
    return parts.join(QStringLiteral(", "));
}

QString poRequirementDate(const std::optional<QString> &castingDate)
{
    const QString text = cardText(castingDate);
    const auto date = parseEnglishDate(text, QString::fromLatin1(kDashDate));
    // A date in another format is shown as it came instead of being dropped.
    return date ? englishDate(*date, QString::fromLatin1(kShortMonthDate)) : text;
}

// The stage belongs to the list being shown and decides the buttons, while the status row goes by
// the order's own po_status. Rows come out in display order, and some appear only when they have a
// value, so a row cannot be found by a fixed index.
QList<PoCardRow> poCardRows(const RccBookingHistory &o, const QString &stage)
{
    const bool issued = stage == QLatin1String("Issued");
    // Signing needs the Assigned or Issued stage and also the order's authorize_flag "1"; the
    // signed mark below depends on the same condition.
    const bool signs = (stage == QLatin1String("Assigned") || issued) && cardText(o.authorize_flag) == QLatin1String("1");
    QList<PoCardRow> rows;

    PoCardRow no = plain("P.O. No.", cardText(o.po_no));
    no.bold = true;
    no.star = o.is_star_marked == QLatin1String("1");
    if (issued)
        no.buttons << PoAction::DelQty;
    rows << no;

    PoCardRow created = plain("P.O. Created Date", cardText(o.po_created_at));
    if (o.grn_active == QLatin1String("1"))
        created.buttons << PoAction::ViewGrn;
    rows << created;

    PoCardRow required = plain("Requirement Date", poRequirementDate(o.casting_date));
    if (issued)
        required.buttons << PoAction::ViewChallan;
    rows << required;

    PoCardRow status = plain("P.O. Status", QString());
    statusOf(o, status);
    if (!o.po_document.isEmpty())
        status.buttons << PoAction::ViewDoc;
    rows << status;

    PoCardRow raised = plain("Requested By", cardText(o.raised_by));
    if (signs) {
        // An image name made only of spaces does not count as a signature.
        raised.signedMark = !cardText(o.po_hand_sign_img).trimmed().isEmpty();
        raised.buttons << PoAction::ESign;
    }
    rows << raised;

    PoCardRow verified = plain("Verified By", cardText(o.po_approve_by));
    verified.box = ui::Theme::color(ui::Role::OrderVerifier);
    // The bracketed date is left out when the verifier is "--" or the sign date is exactly this
    // text.
    if (cardText(o.po_approve_by) != QLatin1String("--") && cardText(o.po_sign_date) != QLatin1String("30th Nov -0001"))
        verified.after = QStringLiteral("  (") + cardText(o.po_verify_date) + QStringLiteral(")");
    rows << verified;

    rows << plain("Assign To", cardText(o.po_assing_to_name));
    rows << plain("Requirement For", cardText(o.slab_name));
    rows << plain("Booking Type", cardText(o.grade_name));
    PoCardRow vendor = plain("Vendor Name", cardText(o.vender_name).isEmpty() ? QStringLiteral("--") : cardText(o.vender_name));
    vendor.bold = true;
    rows << vendor;
    rows << plain("Project Name", cardText(o.project_name));
    PoCardRow delivery = plain("Delivery Status", QString());
    deliveryOf(o, delivery);
    rows << delivery;
    if (!cardText(o.project_delivered).isEmpty())
        rows << plain("Delivered To", cardText(o.project_delivered));
    if (!cardText(o.po_checked_by).isEmpty()) {
        PoCardRow checked = plain("Checked By", cardText(o.po_checked_by));
        if (!cardText(o.po_checked_by_date).isEmpty())
            checked.after = QStringLiteral("  (") + cardText(o.po_checked_by_date) + QStringLiteral(")");
        rows << checked;
    }
    // Two similar fields feed two different rows: checked_by is shown as "Received By",
    // po_checked_by as "Checked By".
    rows << plain("Received By", cardText(o.checked_by));
    rows << plain("PO Quantity", poQuantityText(o));
    rows << plain("Grades", poGradesText(o));
    // The same reason gets its label from the status, "Re-Approval Reason" for "1" and "Re-Issued
    // For" for "2"; with another status it gets no row.
    const QString reason = cardText(o.re_approved_reson);
    if (!reason.isEmpty() && cardText(o.po_status) == QLatin1String("1"))
        rows << plain("Re-Approval Reason", reason);
    if (!reason.isEmpty() && cardText(o.po_status) == QLatin1String("2"))
        rows << plain("Re-Issued For", reason);
    return rows;
}

// ---- PoOrderCard ------------------------------------------------------------

PoOrderCard::PoOrderCard(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    auto *lay = new QVBoxLayout(this);
    // The right margin of 40 keeps the lines clear of the chevron, which paintEvent draws from 32
    // px before the right edge.
    lay->setContentsMargins(16, 12, 40, 12);
    lay->setSpacing(4);
}

void PoOrderCard::bind(const RccBookingHistory &order, const QString &stage, int row, OnAction onAction)
{
    m_rows = poCardRows(order, stage);
    // The button handlers read m_row and m_onAction when clicked, not when built, so both must
    // belong to the order now shown.
    m_row = row;
    m_onAction = std::move(onAction);
    // The cast relies on the constructor having installed a QVBoxLayout; another layout type there
    // would break it.
    auto *lay = static_cast<QVBoxLayout *>(layout());
    ui::clearLayout(lay);
    for (const PoCardRow &r : std::as_const(m_rows)) {
        auto *line = new QWidget(this);
        auto *hl = new QHBoxLayout(line);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->setSpacing(8);
        auto *label = new ui::AppText(r.label, 14, line);
        label->setFixedWidth(170);
        hl->addWidget(label);
        hl->addWidget(new ui::AppText(QStringLiteral("-"), 14, line));
        ui::AppText::Style vs;
        vs.fontSize = 14;
        vs.weight = r.bold ? 700 : 400;
        auto *value = new ui::AppText(r.value, vs, line);
        value->setObjectName(QStringLiteral("value"));
        if (r.box.isValid() && !r.value.isEmpty()) {
            // Lightness is the mean of the strongest and weakest colour channel, from 0 to 255.
            // Channels between 40 and 200 give 120, so the text turns white; between 100 and 220
            // they give 160 and it keeps its normal colour.
            const bool dark = r.box.lightness() < 140;
            ui::setLook(value, ui::Look().fill(r.box).radius(4).padding(1, 8));
            if (dark) {
                vs.color = Qt::white;
                value->setStyle(vs);
            }
        }
        hl->addWidget(value);
        if (r.star) {
            auto *star = new QLabel(QStringLiteral("\u2605"), line);
            ui::setLook(star, ui::Look().ink(ui::Role::Danger).font(14));
            hl->addWidget(star);
        }
        if (!r.after.isEmpty())
            hl->addWidget(new ui::AppText(r.after, 13, line));
        if (r.waitingForQuote) {
            ui::AppText::Style ws;
            ws.fontSize = 13;
            ws.weight = 700;
            hl->addWidget(new ui::AppText(QStringLiteral("(Waiting For Quote)"), ws, line));
        }
        if (r.quoteReceived) {
            auto *link = new ui::LinkButton(poActionCaption(PoAction::QuoteReceived), line,
                                            [this] {
                                                if (m_onAction)
                                                    m_onAction(PoAction::QuoteReceived, m_row);
                                            },
                                            ui::LinkButton::defaultShape().corners(-1).pad(-1, -1).underlined().caption(13));
            link->setFlat(true);
            hl->addWidget(link);
        }
        if (r.signedMark) {
            auto *mark = new QLabel(line);
            mark->setObjectName(QStringLiteral("signedMark"));
            mark->setPixmap(ui::iconPixmap(QStringLiteral("check-circle"), 18));
            hl->addWidget(mark);
        }
        // "E-Sign" follows the requester's name and mark; the other actions
        // stand in the right-hand column.
        bool stretched = false;
        for (PoAction a : r.buttons) {
            // One stretch goes in before the first action other than E-Sign and pushes it and
            // whatever follows to the right. A second stretch would spread the buttons apart.
            if (a != PoAction::ESign && !stretched) {
                hl->addStretch();
                stretched = true;
            }
            auto *b = new ui::OutlinedButton(poActionCaption(a), line, {},
                                             ui::ButtonShape().tall(26).plainWidth().corners(4).pad(0, 10).caption(12).hover(ui::Role::RowButtonHover));
            b->setObjectName(a == PoAction::ESign ? QStringLiteral("eSignButton") : QString());
            connect(b, &QPushButton::clicked, this, [this, a] {
                if (m_onAction)
                    m_onAction(a, m_row);
            });
            hl->addWidget(b);
        }
        // A line without right-hand actions takes its stretch at the end, so its texts stay packed
        // at the left.
        if (!stretched)
            hl->addStretch();
        lay->addWidget(line);
    }
}

void PoOrderCard::mouseReleaseEvent(QMouseEvent *e)
{
    // Releasing the mouse outside the card cancels the click. Push buttons take their own mouse
    // events, so using an action does not open the order as well.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onAction)
        m_onAction(PoAction::Open, m_row);
}

void PoOrderCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::Theme::color(ui::Role::ItemCardOutline), 1));
    p.setBrush(palette().base());
    // The half-pixel inset centres the 1 px outline on whole pixels; without it the line would
    // blur and be cut at the edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    // The chevron at the right.
    const QPixmap chevron = ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black);
    // The 22 px picture is centred vertically by the 11. On a card 400 px wide it covers 368 to
    // 390, while the lines end at 360.
    p.drawPixmap(width() - 32, height() / 2 - 11, chevron);
}

} // namespace orvane::accounts
