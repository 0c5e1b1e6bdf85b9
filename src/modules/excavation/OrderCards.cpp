/*
 * Turns one purchase order into a card, and shows its line totals and documents in dialogs. The
 * card is built in two passes: orderCardRows() decides which rows exist and their texts, then
 * orderCard() walks those rows and swaps in badges and buttons by matching the label. The badge
 * and quantity functions serve both passes, so the words on the card and in the row texts stay the
 * same. The dialogs share the frame of OrderCardDialog, whose subclasses add their body to its
 * column first and the OK button last.
 */
#include "modules/excavation/OrderCards.h"

#include "core/Format.h"
#include "core/Settings.h"
#include "modules/excavation/ExcavationWidgets.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/FlowLayout.h"
#include "ui/PlainText.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::excavation {

namespace {
// These colours are fetched once, while the program loads, so Theme::color() has to work before
// main() runs, and a role's colour changed later does not reach the badges.
const QColor kRed = ui::Theme::color(ui::Role::OrderOpen);
const QColor kGreen = ui::Theme::color(ui::Role::OrderDone);
const QColor kYellow = ui::Theme::color(ui::Role::OrderUnderway);
const QColor kVerifierBlue = ui::Theme::color(ui::Role::OrderVerifier);
// Makes a missing value and an empty one look alike. Code that must tell them apart, such as the
// "Delivered To" test in orderCardRows(), has to look at the optional itself.
QString orderText(const std::optional<QString> &v) { return v.value_or(QString()); }

// Formats one line's quantity with its unit: "10" with unit "MT" becomes "10.00 MT", while a text
// that does not parse, such as "abc", stays "abc MT". The space is added even when the unit is
// missing.
QString lineQuantity(const OrderDetail &d, bool delivered)
{
    const QString q = orderText(delivered ? d.delivery_quantity : d.order_quantity);
    const auto n = parseNumber(q);
    return (n ? fixedText(*n, 2) : q) + QLatin1Char(' ') + orderText(d.casting_unit_name);
}

QLabel *badgeLabel(const Badge &b, QWidget *parent)
{
    auto *l = ui::plainLabel(b.text, parent);
    l->setObjectName(QStringLiteral("statusBadge"));
    ui::setLook(l, ui::Look(QStringLiteral("QLabel")).fill(b.fill).ink(b.ink).weight(ui::Theme::Weight::Bold)
                      .set(QStringLiteral("font-size"), ui::Look::pixels(b.size)).radius(6).padding(2, 10));
    // Maximum stops the label from growing past its text, so the coloured fill hugs the words
    // instead of stretching across the row.
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

QPushButton *smallBox(const QString &caption, QWidget *parent, std::function<void()> onTap)
{
    return new ui::OutlinedButton(caption, parent, std::move(onTap),
                                  ui::ButtonShape()
                                      .tall(0)
                                      .plainWidth()
                                      .corners(6)
                                      .pad(3, 12)
                                      .caption(13, ui::Theme::Weight::SemiBold)
                                      .inked(ui::Role::Ink)
                                      .outlined(ui::Role::Outline));
}

// Label, dash, value widget and an optional button at the row's end.
QWidget *cardRow(const QString &label, QWidget *value, QWidget *parent, QWidget *button = nullptr)
{
    auto *row = new QWidget(parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto *l = text(label, 15, row, 500);
    // The fixed widths of label and dash line up the values of all rows, since each row has a
    // layout of its own and knows nothing of the others.
    l->setFixedWidth(200);
    h->addWidget(l, 0, Qt::AlignTop);
    auto *dash = text(QStringLiteral("-"), 15, row, 400, ui::Theme::color(ui::Role::MutedInk));
    dash->setFixedWidth(16);
    h->addWidget(dash, 0, Qt::AlignTop);
    // orderCard() creates the value as a child of the card; from here on the row owns it.
    value->setParent(row);
    h->addWidget(value, 1);
    if (button)
        h->addWidget(button, 0, Qt::AlignTop);
    return row;
}

ui::AppText *valueText(const QString &value, QWidget *parent, bool bold = false, bool wrap = false)
{
    ui::AppText::Style s;
    s.fontSize = 15;
    s.weight = bold ? 700 : 400;
    s.wrap = wrap;
    return new ui::AppText(value, s, parent);
}
} // namespace

// Compares the status as exact text, so a missing value, or one such as "01", ends at the "---"
// badge.
Badge purchaseOrderBadge(const std::optional<QString> &s)
{
    const QString v = orderText(s);
    if (v == QLatin1String("0"))
        return {QStringLiteral("Pending"), kRed, Qt::black, 16};
    if (v == QLatin1String("1"))
        return {QStringLiteral("Assigned"), kRed, Qt::black, 16};
    if (v == QLatin1String("2"))
        return {QStringLiteral("Issued"), kGreen, Qt::white, 14};
    if (v == QLatin1String("3"))
        return {QStringLiteral("Dispute"), kRed, Qt::white, 14};
    return {QStringLiteral("---"), kRed, Qt::white, 14};
}

Badge deliveryBadge(const std::optional<QString> &s, DeliveryPalette palette)
{
    const QString v = orderText(s);
    // The palette matters only for the states "1" and "4"; the other badges look the same on both
    // pages.
    const QColor between = palette == DeliveryPalette::Supplies ? kYellow : kRed;
    if (v == QLatin1String("0"))
        return {QStringLiteral("Order Pending"), kRed, Qt::black, 16};
    if (v == QLatin1String("1"))
        return {QStringLiteral("Order Processed"), between, Qt::black, 14};
    if (v == QLatin1String("2"))
        return {QStringLiteral("Order Delivered"), kGreen, Qt::white, 14};
    if (v == QLatin1String("4"))
        return {QStringLiteral("Partially Delivered"), between, Qt::black, 14};
    // Reached by every status other than "0", "1", "2" and "4", a missing one included.
    return {QStringLiteral("Order Cancelled"), kRed, Qt::white, 14};
}

std::optional<Badge> verifierBadge(const std::optional<QString> &approvedBy)
{
    const QString v = orderText(approvedBy);
    if (v.isEmpty() || v == QLatin1String("---"))
        return std::nullopt;
    return Badge{v, kVerifierBlue, Qt::white, 14};
}

QString quantitiesText(const QList<OrderDetail> &lines, bool delivered)
{
    QStringList parts;
    for (const OrderDetail &d : lines)
        parts << lineQuantity(d, delivered);
    return parts.join(QStringLiteral(", "));
}

// A line without a grade still adds an empty part, so the n-th grade belongs to the n-th quantity
// of quantitiesText(): "M20", missing, "M30" gives "M20, , M30".
QString gradesText(const QList<OrderDetail> &lines)
{
    QStringList parts;
    for (const OrderDetail &d : lines)
        parts << orderText(d.grade_type_name);
    return parts.join(QStringLiteral(", "));
}

// Adds up the ordered or the delivered quantities, and gives up at the first one that does not
// parse rather than return a partial sum. "10" and "2.5" add up to 12.5; "10" and "abc" give
// nothing. An empty list gives a sum of zero, not nothing, so callers that care must test for
// lines themselves. Units are not compared.
std::optional<QString> totalText(const QList<OrderDetail> &lines, bool delivered)
{
    double sum = 0;
    for (const OrderDetail &d : lines) {
        const auto n = parseNumber(orderText(delivered ? d.delivery_quantity : d.order_quantity));
        if (!n)
            return std::nullopt;
        sum += *n;
    }
    return doubleText(sum);
}

QString requirementDateText(const std::optional<QString> &castingDate)
{
    const QString v = orderText(castingDate);
    if (const auto d = parseEnglishDate(v, QString::fromLatin1(kDashDate)))
        return englishDate(*d, QString::fromLatin1(kShortMonthDate));
    return v;
}

std::optional<QColor> changeColor(const std::optional<QString> &percentage)
{
    const auto n = parseNumber(orderText(percentage));
    if (!n)
        return std::nullopt;
    // So -5 and 100 take the on-plan colour, while 0, 40 and 100.5 take the alert colour. The
    // comparison with 100 is exact, without rounding.
    if (*n < 0 || *n == 100)
        return ui::Theme::color(ui::Role::ChangeOnPlan);
    return ui::Theme::color(ui::Role::Alert);
}

// Decides which rows a card has, and in which order. The labels double as keys: orderCard()
// compares them to choose badges, bold text and buttons, so a label renamed here alone quietly
// turns its row into plain text without its button.
QList<std::pair<QString, QString>> orderCardRows(const RccBookingHistory &o, const OrderCardOptions &opt)
{
    QList<std::pair<QString, QString>> rows;
    rows << std::pair{QStringLiteral("P.O. No."), orderText(o.po_no)}
         << std::pair{QStringLiteral("P.O. Created Date"), orderText(o.po_created_at)}
         << std::pair{QStringLiteral("P.O. Status"), purchaseOrderBadge(o.po_status).text}
         << std::pair{QStringLiteral("Booking Type"), orderText(o.grade_name)};
    QString delivery = deliveryBadge(o.order_status, opt.palette).text;
    // Only a delivered order carries the date, as in "Order Delivered ( 05 Mar 2024 )".
    // orderCard() rebuilds this row from the same fields instead of using the text, so a change to
    // one has to be made in the other.
    if (o.order_status == QStringLiteral("2"))
        delivery += QStringLiteral(" ( ") + orderText(o.order_deliver_date) + QStringLiteral(" )");
    rows << std::pair{QStringLiteral("Status Delivery"), delivery};
    const QString deliveredTo = orderText(o.project_delivered);
    // With deliveredToWhenBlank set, a missing value and a text of spaces both get a row and only
    // "" is left out. Without it, missing, "" and spaces are all left out.
    if (opt.deliveredToWhenBlank ? !deliveredTo.isEmpty() || !o.project_delivered : !deliveredTo.trimmed().isEmpty())
        rows << std::pair{QStringLiteral("Delivered To"), deliveredTo};
    rows << std::pair{QStringLiteral("Vendor Name"), orderText(o.vender_name)}
         << std::pair{QStringLiteral("Project Name"), orderText(o.project_name)}
         << std::pair{QStringLiteral("Slab No"), orderText(o.slab_name)}
         << std::pair{QStringLiteral("Requirement Date"), requirementDateText(o.casting_date)}
         << std::pair{QStringLiteral("Requested By"), orderText(o.raised_by)}
         << std::pair{QStringLiteral("Verified By"), orderText(o.po_approve_by)};
    if (opt.checkedByRow && !orderText(o.po_checked_by).isEmpty()) {
        // The test above has ruled out a missing value, so reading the optional directly is valid
        // here; the same goes for the date below.
        QString checked = *o.po_checked_by;
        if (!orderText(o.po_checked_by_date).isEmpty())
            checked += QStringLiteral("  (") + *o.po_checked_by_date + QStringLiteral(")");
        rows << std::pair{QStringLiteral("Checked By"), checked};
    }
    // Mind the field names: "Received By" shows checked_by, while "Checked By" shows po_checked_by
    // and "Verified By" shows po_approve_by.
    rows << std::pair{QStringLiteral("Received By"), orderText(o.checked_by)}
         << std::pair{QStringLiteral("PO Quantity"), quantitiesText(o.order_details, false)}
         << std::pair{QStringLiteral("Delivered Quantity"), quantitiesText(o.order_details, true)}
         << std::pair{QStringLiteral("Grades"), gradesText(o.order_details)};
    return rows;
}

// Builds the card from orderCardRows(), one cardRow() per entry. Each branch picks the widget for
// the value and perhaps a button; a row that matches no special label falls through to plain text.
// The new widgets start as children of the card and move into their row when cardRow() lays them
// out.
QWidget *orderCard(const RccBookingHistory &o, const OrderCardOptions &opt, QWidget *parent)
{
    auto *card = new ui::TapFrame(parent);
    card->setObjectName(QStringLiteral("orderCard"));
    // An unset callback is replaced by one that does nothing, so the frame gets something it can
    // call on a tap.
    card->setOnTap(opt.onTap ? opt.onTap : [] {});
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(24, 12, 24, 12);
    v->setSpacing(5);
    for (const auto &[label, value] : orderCardRows(o, opt)) {
        QWidget *valueWidget = nullptr;
        QWidget *button = nullptr;
        if (label == QLatin1String("P.O. Status")) {
            valueWidget = new QWidget(card);
            auto *h = new QHBoxLayout(valueWidget);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(badgeLabel(purchaseOrderBadge(o.po_status), valueWidget));
            h->addStretch(1);
            // The button depends on the order alone, not on whether opt.onViewGrn is set, so a
            // page that shows such orders should supply that callback.
            if (o.grn_active == QStringLiteral("1"))
                button = smallBox(QStringLiteral("VIEW GRN"), card, opt.onViewGrn);
        } else if (label == QLatin1String("Status Delivery")) {
            // The delivery date goes under the badge when the card is too narrow for both.
            valueWidget = new QWidget(card);
            auto *h = new ui::FlowLayout(valueWidget, 6, 4);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(badgeLabel(deliveryBadge(o.order_status, opt.palette), valueWidget));
            if (o.order_status == QStringLiteral("2"))
                h->addWidget(valueText(QStringLiteral("( ") + orderText(o.order_deliver_date) + QStringLiteral(" )"), valueWidget));
        } else if (label == QLatin1String("Verified By")) {
            // An empty verifier or "---" has no badge, so the text itself is shown plainly and the
            // row stays in place.
            if (const auto b = verifierBadge(o.po_approve_by)) {
                valueWidget = new QWidget(card);
                auto *h = new QHBoxLayout(valueWidget);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(badgeLabel(*b, valueWidget));
                h->addStretch(1);
            } else {
                valueWidget = valueText(value, card);
            }
        } else {
            // The number and the vendor stand out in bold, and only the grades may wrap, as their
            // joined list grows with the order's lines.
            const bool bold = label == QLatin1String("P.O. No.") || label == QLatin1String("Vendor Name");
            valueWidget = valueText(value, card, bold, label == QLatin1String("Grades"));
            if (label == QLatin1String("P.O. No.") && opt.delQtyButton)
                button = smallBox(QStringLiteral("Del. Qty."), card, opt.onDelQty);
            // Offered only when the order has at least one document, so the callback is not
            // reached from here with an empty list.
            if (label == QLatin1String("P.O. Created Date") && !o.po_document.isEmpty())
                button = smallBox(QStringLiteral("VIEW DOCS"), card, opt.onViewDocs);
        }
        v->addWidget(cardRow(label, valueWidget, card, button));
    }
    return card;
}

// ---- the order dialogs' frame ----

OrderCardDialog::OrderCardDialog(QWidget *window, const QString &name, int cardWidth, const QString &title)
    : ui::OverlayDialog(window, QSize(640, 420))
{
    // The dialog deletes itself once closed, so a caller must not use the pointer from open()
    // after that unless it tracks the dialog, for instance with a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    m_card = new ui::CardFrame(name + QStringLiteral("Card"), ui::CardFrame::Shape().corners(8).noBorder(), this);
    m_card->setFixedWidth(cardWidth);
    outer->addStretch(1);
    outer->addWidget(m_card, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    setCard(m_card);
    m_column = new QVBoxLayout(m_card);
    // Without margins the title band and the OK button reach the card's edges; each body therefore
    // brings its own margins.
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto *head = new QWidget(m_card);
    head->setObjectName(name + QStringLiteral("Head"));
    head->setAttribute(Qt::WA_StyledBackground);
    // The black head takes the card's upper corners.
    ui::setLook(head, ui::CardFrame::look(name + QStringLiteral("Head"),
                                          ui::CardFrame::Shape().filled(ui::Role::Primary).noBorderRule().cornersEach(8, 8, 0, 0)));
    auto *hl = new QHBoxLayout(head);
    hl->addWidget(text(title, 17, head, 700, Qt::white, Qt::AlignCenter));
    m_column->addWidget(head);
}

// Appends to the end of the column, so it has to be called after the body has been added, or the
// button would sit above it.
void OrderCardDialog::addOkButton()
{
    auto *ok = blackBox(QStringLiteral("OK"), m_card, 46);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    m_column->addWidget(ok);
}

// Does by caption what a click on the button would do, and tells whether the caption was known.
// The match is exact, so "Ok" returns false and leaves the dialog open.
bool OrderCardDialog::press(const QString &caption)
{
    if (caption != QLatin1String("OK"))
        return false;
    accept();
    return true;
}

// ---- ORDER DETAILS ----

OrderDetailsDialog *OrderDetailsDialog::open(QWidget *context, const RccBookingHistory &order, const Options &options)
{
    // The emptiness test is needed besides the totals, because totalText() returns a zero sum for
    // no lines. Callers must be ready for a null result.
    if (order.order_details.isEmpty() || !totalText(order.order_details, false) || !totalText(order.order_details, true))
        return nullptr;
    auto *d = new OrderDetailsDialog(context, order, options);
    // The static open() of this class hides the inherited one, so the base has to be named.
    // QDialog::open() returns at once, without waiting for the dialog to close.
    d->QDialog::open();
    return d;
}

OrderDetailsDialog::OrderDetailsDialog(QWidget *window, const RccBookingHistory &order, const Options &options)
    : OrderCardDialog(window, QStringLiteral("orderDetails"), 560, QStringLiteral("ORDER DETAILS")), m_options(options)
{
    setObjectName(QStringLiteral("OrderDetailsDialog"));
    QVBoxLayout *v = column();
    auto *body = new QWidget(card());
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(20, 14, 20, 14);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    // Puts a row into the grid and records it in m_rows with bars between the cells, for example
    // "Grade|PO Qty|Delivered Qty", so rowTexts() follows what is shown.
    auto addRow = [&](int r, const QString &a, const QString &b, const QString &c, bool bold) {
        grid->addWidget(text(a, 15, body, bold ? 700 : 400), r, 0);
        grid->addWidget(text(b, 15, body, bold ? 700 : 400), r, 1);
        grid->addWidget(text(c, 15, body, bold ? 700 : 400), r, 2);
        m_rows << (a + QLatin1Char('|') + b + QLatin1Char('|') + c);
    };
    addRow(0, QStringLiteral("Grade"), QStringLiteral("PO Qty"), QStringLiteral("Delivered Qty"), true);
    // Row 0 holds the headings, so the lines start at 1 and the total takes the row after the last
    // line. Quantities appear as received here: "10" reads "10 MT", where the card shows "10.00
    // MT".
    int r = 1;
    for (const OrderDetail &d : order.order_details)
        addRow(r++, orderText(d.grade_type_name), orderText(d.order_quantity) + QLatin1Char(' ') + orderText(d.casting_unit_name),
               orderText(d.delivery_quantity) + QLatin1Char(' ') + orderText(d.casting_unit_name), false);
    // The constructor is private and open() has already checked both sums, so the empty fallback
    // does not come into play.
    addRow(r++, QStringLiteral("Total"), totalText(order.order_details, false).value_or(QString()),
           totalText(order.order_details, true).value_or(QString()), true);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    v->addWidget(body);
    if (options.remarkLine) {
        auto *remark = text(QStringLiteral("Remark : ") + orderText(order.order_remark), 15, card());
        remark->setContentsMargins(20, 0, 20, 12);
        // The remark lies below the grid but counts as the last entry of m_rows, even when the
        // order has no remark.
        m_rows << remark->fullText();
        v->addWidget(remark);
    }
    addOkButton();
}

// A tap outside closes the dialog as rejected, whereas OK accepts it. With closeOnOutsideTap off,
// the tap is swallowed and OK remains as the button to close it.
void OrderDetailsDialog::outsideTapped()
{
    if (m_options.closeOnOutsideTap)
        reject();
}

// ---- PURCHASE ORDER'S ----

PurchaseOrdersDialog *PurchaseOrdersDialog::open(QWidget *context, const QList<ArrPoDoc> &documents)
{
    // Unlike the ORDER DETAILS dialog, this one opens for an empty list as well, then showing just
    // the title and the OK button.
    auto *d = new PurchaseOrdersDialog(context, documents);
    d->QDialog::open();
    return d;
}

PurchaseOrdersDialog::PurchaseOrdersDialog(QWidget *window, const QList<ArrPoDoc> &documents)
    : OrderCardDialog(window, QStringLiteral("purchaseOrders"), 520, QStringLiteral("PURCHASE ORDER'S")), m_documents(documents)
{
    setObjectName(QStringLiteral("PurchaseOrdersDialog"));
    auto *list = new QWidget(card());
    auto *lv = new QVBoxLayout(list);
    lv->setContentsMargins(20, 12, 20, 12);
    lv->setSpacing(8);
    for (int i = 0; i < documents.size(); ++i) {
        auto *line = new ui::TapFrame(list);
        line->setObjectName(QStringLiteral("purchaseOrderLine"));
        // The line remembers its position, not the document. That holds because m_documents is the
        // dialog's own copy and is not changed after construction.
        line->setOnTap([this, i] { tapLine(i); });
        auto *h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        ui::AppText::Style s;
        s.fontSize = 15;
        s.color = ui::Theme::color(ui::Role::OrderDocument);
        s.underline = true;
        h->addWidget(new ui::AppText(orderText(documents.at(i).file_name), s, line), 1);
        h->addWidget(text(QStringLiteral("(") + orderText(documents.at(i).created_at) + QStringLiteral(")"), 14, line, 400,
                          ui::Theme::color(ui::Role::MutedInk)));
        lv->addWidget(line);
    }
    column()->addWidget(list);
    addOkButton();
}

void PurchaseOrdersDialog::tapLine(int index)
{
    // tapLine() is public, so the index may come from somewhere other than a drawn line; one out
    // of range is ignored and the dialog stays open.
    if (index < 0 || index >= m_documents.size())
        return;
    // Copied before accept(), because closing leads to the dialog's deletion and m_documents goes
    // with it. Nothing after accept() may touch a member.
    const ArrPoDoc doc = m_documents.at(index);
    accept();
    // The viewer fetches http and https addresses only.
    const QUrl url(orderText(doc.file_path));
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        ui::DocumentOpener::openPdf(orderText(doc.file_name), url);
}

void viewPoDocuments(QWidget *context, const QList<QString> &files)
{
    QList<ui::DocumentTile> tiles;
    for (const QString &name : files) {
        ui::DocumentTile t;
        t.name = name;
        // The files arrive as bare names, so the address is made from the media address of the
        // settings and the server folder.
        t.address = Settings::instance().mediaUrl(kPoDocumentFolder, name);
        // A PDF by its extension in either case; anything else a picture.
        t.kind = ui::DocumentOpener::kindOf(name) == ui::DocumentKind::Pdf ? ui::DocumentKind::Pdf : ui::DocumentKind::Image;
        tiles << t;
    }
    ui::DocumentTilesOptions o;
    o.title = QStringLiteral("View Documents");
    o.closeCaption = QStringLiteral("OKAY");
    ui::DocumentTilesDialog::show(context, tiles, o);
}

} // namespace orvane::excavation
