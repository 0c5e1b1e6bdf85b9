/*
 * Shows one booking's details: heading, area, rate, value and instalment schedule, then either the
 * summary and totals of the sold layout or a button to preview or cancel. The constructor builds
 * three stacked pages (busy, failure, content) and calls load(), which posts the booking's ids;
 * apply() copies the answer into members and rebuild() draws the content page from them. The small
 * text getters only read those members, so the widgets and the getters agree as long as state is
 * changed before rebuild() runs. From the content the user reaches the registration documents, the
 * other charges dialog, the received payments and the preview or cancel step.
 */
#include "modules/bookings/BookingDetailsView.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/bookings/BookingsWidgets.h"
#include "modules/booking/BookingRecords.h"
#include "ui/Alerts.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/FadeReveal.h"
#include "ui/Marks.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace orvane::bookings {

namespace {


// Joins one charge into "name|value unit|total". chargeBand() splits it again and reads the parts
// by position 0, 1 and 2, so the order and the separator must change in both places together.
QString chargeLine(const CustomCharge &c, bool oneTime)
{
    // The unit follows the value but not the total. One-time charges use their own amount
    // formatter, for both figures, which is why the caller has to say which kind of charge it
    // passes.
    auto amount = [oneTime](const std::optional<QString> &v) { return oneTime ? oneTimeAmountText(v) : amountText(v); };
    return textOf(c.name) + QLatin1Char('|') + amount(c.value) + QLatin1Char(' ') + textOf(c.unit) + QLatin1Char('|') +
           amount(c.total_value);
}

// Builds a coloured title bar with the charges under it, two lines and a rule for each. An empty
// list leaves just the title bar, so the dialog shows both headings even when a group has no
// charges.
QWidget *chargeBand(const QString &title, const QList<CustomCharge> &charges, bool oneTime, QWidget *parent)
{
    auto *band = new QWidget(parent);
    auto *v = new QVBoxLayout(band);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto *head = bookingText(title, 14, 700, Qt::white, band, false, Qt::AlignCenter);
    head->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(head, ui::Look().fill(ui::Role::Primary));
    head->setFixedHeight(32);
    v->addWidget(head);
    for (const CustomCharge &c : charges) {
        // Going through chargeLine() keeps the labels equal to the lines the dialog stores in
        // m_added and m_oneTime. value() gives an empty string for a missing part, where at()
        // would assert.
        const QStringList parts = chargeLine(c, oneTime).split(QLatin1Char('|'));
        auto *name = bookingText(parts.value(0), 14, 600, Qt::black, band);
        v->addWidget(name);
        auto *h = new QHBoxLayout;
        h->addWidget(bookingText(parts.value(1), 13, 400, Qt::black, band));
        h->addWidget(bookingText(parts.value(2), 13, 600, Qt::black, band, false, Qt::AlignRight | Qt::AlignVCenter));
        v->addLayout(h);
        v->addWidget(hLine(band));
    }
    return band;
}

// The mark at the end of an instalment row.
QLabel *scheduleMark(const std::optional<QString> &status, QWidget *parent)
{
    // An absent status compares unequal to both "1" and "2", so it falls through to the outlined
    // open dot below.
    if (status == QStringLiteral("1"))
        return ui::markLabel(ui::Mark::Check, 20, parent);
    auto *dot = new QLabel(parent);
    dot->setFixedSize(18, 18);
    // A radius of 9 is half the 18 pixel side, which turns the square label into a circle. Status
    // "2" is filled in the danger colour; other values get only a border. scheduleMarks() names
    // the same three cases, so keep the two in step.
    ui::setLook(dot, status == QStringLiteral("2") ? ui::Look().fill(ui::Role::Danger).radius(9)
                                                : ui::Look().border(2, ui::Role::Ink).radius(9));
    return dot;
}

} // namespace

// Opens the dialog with open(), which returns at once instead of waiting for the user, so the
// caller gets the pointer while the dialog is still showing.
OtherChargesDialog *OtherChargesDialog::show(QWidget *context, const ChargeSplit &charges)
{
    auto *d = new OtherChargesDialog(context, charges);
    d->open();
    return d;
}

// Stores both groups as text lines and then draws them from the same charges. The flag given to
// chargeLine() here must match the one given to chargeBand() below, or the stored lines would be
// formatted differently from the visible ones.
OtherChargesDialog::OtherChargesDialog(QWidget *window, const ChargeSplit &charges) : ui::OverlayDialog(window, QSize(560, 560))
{
    setObjectName(QStringLiteral("OtherChargesDialog"));
    for (const CustomCharge &c : charges.addedToFlatValue)
        m_added << chargeLine(c, false);
    for (const CustomCharge &c : charges.oneTime)
        m_oneTime << chargeLine(c, true);
    auto *outer = new QVBoxLayout(this);
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("chargesCard"));
    ui::setLook(card, ui::CardFrame::look(QStringLiteral("chargesCard"), ui::CardFrame::Shape().corners(8).noBorder()));
    card->setFixedSize(480, 480);
    outer->addWidget(card, 0, Qt::AlignCenter);
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(0, 14, 0, 0);
    v->addWidget(bookingText(QStringLiteral("Other Charges"), 18, 700, Qt::black, card, false, Qt::AlignCenter));
    auto *area = new QScrollArea(card);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *inner = new QWidget(area);
    auto *il = new QVBoxLayout(inner);
    il->setContentsMargins(16, 6, 16, 6);
    il->addWidget(chargeBand(QStringLiteral("ADDED TO FLAT VALUE"), charges.addedToFlatValue, false, inner));
    il->addWidget(chargeBand(QStringLiteral("ONE TIME CHARGES"), charges.oneTime, true, inner));
    il->addStretch(1);
    area->setWidget(inner);
    // Only the two bands scroll. The title and the CLOSE bar belong to the card's own layout, so
    // they stay in view however long the charge lists are.
    v->addWidget(area, 1);
    m_close = blackBar(QStringLiteral("CLOSE"), 46, card);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(m_close);
    setCard(card);
}

// Presses a button by its caption and tells whether it exists. CLOSE is the one caption known
// here; it goes through click(), so it takes the same path to accept() as a real press.
bool OtherChargesDialog::press(const QString &caption)
{
    if (caption != m_close->text())
        return false;
    m_close->click();
    return true;
}

// The record starts as the opener's, or as an empty one when none was given, because heading(),
// actionText() and figureTexts() dereference m_record without a null check and may be asked before
// the answer arrives.
BookingDetailsView::BookingDetailsView(const ProjectContext &context, const Arguments &args, QWidget *parent)
    : QWidget(parent), m_context(context), m_args(args), m_record(args.record ? args.record : sales::emptyFlatBuyerRequest())
{
    setObjectName(QStringLiteral("BookingDetailsView"));
    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    // The busy page must be added first: load() selects it by index 0, while the other two pages
    // are selected by widget.
    m_stack->addWidget(busyPage(body));
    QPushButton *retry = nullptr;
    m_failure = ui::loadFailurePanel(QStringLiteral("The booking could not be loaded."), body, &retry);
    connect(retry, &QPushButton::clicked, this, &BookingDetailsView::load);
    m_stack->addWidget(m_failure);
    m_content = new QWidget(body);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_content);
    pageFrame(this, pageTitle(m_context), body);
    // Comes last because load() switches m_stack at once and its answer needs the failure panel
    // and the content layout to exist.
    load();
}

// Fetches the booking and ends in one of two states: Shown, through apply(), or Failed, with the
// retry button, which calls this method again. Each run first returns to the busy page.
void BookingDetailsView::load()
{
    m_body = Body::Loading;
    m_stack->setCurrentIndex(0);
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_context.projectId);
    f.set(QStringLiteral("towar_id"), m_context.towerId);
    // Read without a fallback, so the opener has to supply flatBuyerId; the other ids come from
    // the session and the project context.
    f.set(QStringLiteral("flat_buyer_id"), m_args.flatBuyerId.value());
    ui::RequestRoad::post(
        this, booking::kGetBuyerPaymentsDetails, f, ui::RoadOptions::quiet(),
        [this](const ResponseGetBuyerPaymentsDetails &r) {
            // Both an empty list and a null first entry are turned away here, since apply() takes
            // first() unchecked and later code dereferences it.
            if (r.flat_buyer_details.isEmpty() || !r.flat_buyer_details.first()) {
                // No booking in the answer: nothing to show, but a way out.
                m_body = Body::Failed;
                // No request failed in this case, so there is no reason to print; the empty detail
                // also replaces one set by an earlier attempt.
                ui::setLoadFailureDetail(m_failure, QString());
                m_stack->setCurrentWidget(m_failure);
                return;
            }
            apply(r);
        },
        [this](const ui::RoadFailure &failure) {
            m_body = Body::Failed;
            ui::setLoadFailureDetail(m_failure, ui::RequestRoad::failureText(failure));
            m_stack->setCurrentWidget(m_failure);
        });
}

// Takes over the whole answer, then draws. The members must be filled before rebuild(), which
// reads nothing but them, and the content page is brought forward only once it has been built.
void BookingDetailsView::apply(const ResponseGetBuyerPaymentsDetails &r)
{
    m_record = r.flat_buyer_details.first();
    m_schedule = r.buyer_payment_details;
    m_charges = splitCharges(r.custom_charges);
    m_registration = r.arr_registration_doc;
    m_history = r.flat_payment_history;
    m_totals = r.payment_bottom_bar;
    m_otherChargesFlag = textOf(r.other_charges_flag);
    // Overwrites a figure only when the answer carries a non-empty text. If flat_gst_amount is
    // absent or "", for example, m_gst keeps the value it already had instead of going blank.
    auto keep = [](QString &figure, const std::optional<QString> &v) {
        if (v && !v->isEmpty())
            figure = *v;
    };
    keep(m_subTotal, r.flat_payment_amount);
    keep(m_tds, r.flat_tds_amount);
    keep(m_gst, r.flat_gst_amount);
    keep(m_gstPayable, r.total_gst_payable);
    keep(m_amountDue, r.flat_total_amount_due);
    keep(m_gstPaid, r.total_gst_paid);
    keep(m_gstDue, r.total_gst_due);
    keep(m_gstGenerated, r.total_gst_generated_histry);
    m_body = Body::Shown;
    rebuild();
    m_stack->setCurrentWidget(m_content);
}

// A title from the opener wins and is put in capitals. Otherwise the heading is the buyer's name
// and the flat name, each followed by a space; a missing flat name counts as empty.
QString BookingDetailsView::heading() const
{
    if (!m_args.title.isEmpty())
        return m_args.title.toUpper();
    return textOf(m_record->flat_buyer_name) + QLatin1Char(' ') + m_args.inventryFlatName.value_or(QString()) + QLatin1Char(' ');
}

// Empty outside the sold layout, where rebuild() makes no badge. Otherwise the wording depends
// only on whether any registration document came with the answer.
QString BookingDetailsView::badgeText() const
{
    if (!soldLayout())
        return {};
    return m_registration.isEmpty() ? QStringLiteral("Not Reg.") : QStringLiteral("Reg. Doc.");
}

// The caption rests on the same status test as pressAction(): "4" cancels, anything else, an
// absent status included, previews. Change both together, or the button would do something other
// than it says.
QString BookingDetailsView::actionText() const
{
    if (soldLayout())
        return {};
    return m_record->buyer_flat_status == QStringLiteral("4") ? QStringLiteral("CANCEL BOOKING") : QStringLiteral("PREVIEW BOOKING");
}

// Two conditions must hold: the opener marked this as no membership form ("0"), and the loaded
// answer set its other charges flag to "1". rebuild() uses this to place the button and
// openOtherCharges() checks it again.
bool BookingDetailsView::otherChargesOffered() const
{
    return m_args.memberShipForm == QLatin1String("0") && m_otherChargesFlag == QLatin1String("1");
}

// The order is fixed, as rebuild() reads by index: area, parking line, rate, total value. The
// parking line is not a figure of its own but the small text under the area.
QStringList BookingDetailsView::figureTexts() const
{
    return {textOf(m_record->flat_area) + QStringLiteral(" Sq.Ft."), QStringLiteral("No. of Parking - ") + textOf(m_record->no_of_parking),
            QStringLiteral("\u20B9") + textOf(m_record->flat_rate_cal), totalValueText(m_args.flatTotalValue, *m_record)};
}

// Without a bottom bar in the answer, a default record stands in, so there are still four texts.
// Their order matches the labels in rebuild(), where index 1 becomes the received link and index 3
// is coloured as overdue.
QStringList BookingDetailsView::totalsTexts() const
{
    const PaymentBottomBar t = m_totals.value_or(PaymentBottomBar{});
    return {amountText(t.total_flat_amount), amountText(t.received), amountText(t.balance), amountText(t.overdue)};
}

QStringList BookingDetailsView::scheduleMarks() const
{
    QStringList out;
    for (const BuyerPaymentDetail &d : m_schedule)
        out << (d.flat_payment_done_status == QStringLiteral("1")   ? QStringLiteral("done")
                : d.flat_payment_done_status == QStringLiteral("2") ? QStringLiteral("overdue")
                                                                    : QStringLiteral("open"));
    return out;
}

// Throws away the previous page and builds a new one, so it can be called again after any change
// of state. soldLayout() decides which parts appear: badge, marks, summary and totals when true,
// the action button when false.
void BookingDetailsView::rebuild()
{
    // The content is built anew from the state.
    QLayoutItem *item;
    // takeAt() hands the layout item to the caller, hence the delete; that does not delete the
    // widget it holds. The widget is hidden right away and removed with deleteLater(), so it is
    // not destroyed while one of its own events may still be running.
    while ((item = m_contentLayout->takeAt(0))) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    auto *page = new QWidget(m_content);
    m_contentLayout->addWidget(page);
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(24, 12, 24, 0);
    v->setSpacing(10);

    // Heading and the registration badge.
    auto *head = new QHBoxLayout;
    auto *title = bookingText(heading(), 18, 700, Qt::black, page);
    title->setObjectName(QStringLiteral("detailsHeading"));
    head->addWidget(title, 1);
    if (soldLayout()) {
        const bool registered = !m_registration.isEmpty();
        const ui::Role c = registered ? ui::Role::Success : ui::Role::Danger;
        auto *badge = new ui::OutlinedButton(
            badgeText(), page, {},
            ui::ButtonShape().tall(0).plainWidth().clearFill().corners(4).pad(4, 10).caption(0, ui::Theme::Weight::SemiBold).inked(c));
        badge->setObjectName(QStringLiteral("registrationBadge"));
        connect(badge, &QPushButton::clicked, this, &BookingDetailsView::openRegistration);
        head->addWidget(badge);
    }
    v->addLayout(head);

    // Area, rate and value.
    const QStringList figures = figureTexts();
    auto *fig = new QHBoxLayout;
    // Adds one column of three centred texts. The equal stretch of 1 gives the three columns equal
    // shares of the width; the rate has no third text and passes an empty one.
    auto figure = [&](const QString &label, const QString &value, const QString &below) {
        auto *col = new QVBoxLayout;
        col->setSpacing(2);
        col->addWidget(bookingText(label, 13, 600, ui::Theme::color(ui::Role::SecondaryInk), page, false, Qt::AlignCenter));
        col->addWidget(bookingText(value, 17, 700, Qt::black, page, false, Qt::AlignCenter));
        col->addWidget(bookingText(below, 12, 400, Qt::black, page, false, Qt::AlignCenter));
        fig->addLayout(col, 1);
    };
    figure(QStringLiteral("FLAT AREA"), figures.at(0), figures.at(1));
    figure(QStringLiteral("RATE PER Sq.Ft."), figures.at(2), QString());
    figure(QStringLiteral("Total Value(100%)"), figures.at(3), QStringLiteral("(Excl. G.S.T)"));
    v->addLayout(fig);

    // The schedule.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    const QStringList heads = {QStringLiteral("Title"), QStringLiteral("Percentage"), QStringLiteral("Remarks/Date"), QStringLiteral("Amount")};
    auto *headRow = new QWidget(page);
    headRow->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(headRow, ui::Look().fill(ui::Role::Primary));
    auto *hh = new QGridLayout(headRow);
    hh->setContentsMargins(10, 6, 10, 6);
    for (int c = 0; c < heads.size(); ++c) {
        hh->addWidget(bookingText(heads.at(c), 13, 600, Qt::white, headRow), 0, c);
        // The heading row and the scrolling rows are separate grids, so their columns line up only
        // because both use the stretches 3, 2, 3, 2. The same rule is repeated for the rows below.
        hh->setColumnStretch(c, c == 0 || c == 2 ? 3 : 2);
    }
    // Column 4 has no heading, so its width is reserved by hand to match the column of marks,
    // which are 18 or 20 pixels wide in the rows.
    if (soldLayout())
        hh->setColumnMinimumWidth(4, 24);
    v->addWidget(headRow);
    auto *area = new QScrollArea(page);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *rows = new QWidget(area);
    rows->setLayout(grid);
    grid->setContentsMargins(10, 4, 10, 4);
    for (int r = 0; r < m_schedule.size(); ++r) {
        const BuyerPaymentDetail &d = m_schedule.at(r);
        grid->addWidget(bookingText(textOf(d.flat_payment_test), 13, 500, Qt::black, rows, true), r, 0);
        grid->addWidget(bookingText(textOf(d.flat_payment_percentage) + QLatin1Char('%'), 13, 400, Qt::black, rows), r, 1);
        grid->addWidget(bookingText(textOf(d.flat_payment_template_remark), 13, 400, Qt::black, rows, true), r, 2);
        grid->addWidget(bookingText(amountText(d.flat_payment_amount), 13, 500, Qt::black, rows), r, 3);
        if (soldLayout())
            grid->addWidget(scheduleMark(d.flat_payment_done_status, rows), r, 4);
    }
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, c == 0 || c == 2 ? 3 : 2);
    // The row after the last instalment takes the spare height. With 5 instalments in rows 0 to 4,
    // row 5 stretches and the others stay together at the top.
    grid->setRowStretch(int(m_schedule.size()), 1);
    area->setWidget(rows);
    v->addWidget(area, 1);

    // The summary panel.
    if (soldLayout()) {
        // The whole panel reacts to a tap, not only the VIEW MORE text. The label, arrow and
        // details are kept in members so that toggleSummary() can change them in place.
        auto *panel = new ui::TapFrame(page);
        panel->setObjectName(QStringLiteral("summaryPanel"));
        panel->setAttribute(Qt::WA_StyledBackground);
        ui::setLook(panel, ui::CardFrame::look(QStringLiteral("summaryPanel"), ui::CardFrame::Shape().corners(6).filled(ui::Role::Tint).noBorder()));
        auto *pv = new QVBoxLayout(panel);
        auto *toggle = new QHBoxLayout;
        toggle->addStretch(1);
        m_summaryToggle = bookingText(m_expanded ? QStringLiteral("VIEW LESS") : QStringLiteral("VIEW MORE"), 13, 700, Qt::black, panel);
        toggle->addWidget(m_summaryToggle);
        m_summaryArrow = new QLabel(panel);
        m_summaryArrow->setPixmap(ui::iconPixmap(m_expanded ? QStringLiteral("chevron-down") : QStringLiteral("chevron-up"), 18, Qt::black));
        toggle->addWidget(m_summaryArrow);
        toggle->addStretch(1);
        pv->addLayout(toggle);
        // The open part fades and grows; the total stays.
        auto *details = new CardLines(panel, 240);
        details->setObjectName(QStringLiteral("summaryDetails"));
        details->setLines({CardLine{QStringLiteral("A.  Sub Total"), {}, amountText(m_subTotal)},
                           CardLine{QStringLiteral("B.  T.D.S"), {}, amountText(m_tds)},
                           CardLine{QStringLiteral("C. G.S.T"), {}, amountText(m_gst)},
                           CardLine{QStringLiteral("D. G.S.T Payable)"), {}, amountText(m_gstPayable)}});
        // m_expanded outlives the page, so a rebuilt panel opens in the state the user left it in.
        details->setVisible(m_expanded);
        m_summaryDetails = details;
        pv->addWidget(details);
        auto *total = new CardLines(panel, 240);
        // The label describes the sum of lines A and D, but nothing is added up here: the figure
        // is flat_total_amount_due as the answer gave it.
        total->setLines({CardLine{QStringLiteral("Total Amount - (A+D)\nIncl.G.S.T"), {}, amountText(m_amountDue)}});
        pv->addWidget(total);
        panel->setOnTap([this] { toggleSummary(); });
        v->addWidget(panel);
    }

    // The action row.
    auto *actions = new QHBoxLayout;
    if (otherChargesOffered()) {
        auto *other = blackBar(QStringLiteral("OTHER CHARGES"), 44, page);
        other->setObjectName(QStringLiteral("otherCharges"));
        connect(other, &QPushButton::clicked, this, &BookingDetailsView::openOtherCharges);
        actions->addWidget(other, 1);
    }
    if (!soldLayout()) {
        auto *action = blackBar(actionText(), 44, page);
        action->setObjectName(QStringLiteral("bookingAction"));
        connect(action, &QPushButton::clicked, this, &BookingDetailsView::pressAction);
        actions->addWidget(action, 1);
    }
    v->addLayout(actions);

    // The totals bar.
    if (soldLayout()) {
        auto *bar = new QWidget(page);
        bar->setObjectName(QStringLiteral("totalsBar"));
        auto *bh = new QHBoxLayout(bar);
        bh->setContentsMargins(0, 4, 0, 10);
        const QStringList totals = totalsTexts();
        const QString labels[4] = {QStringLiteral("Total(Incl. G.S.T)"), QStringLiteral("Received"), QStringLiteral("Balance"),
                                   QStringLiteral("Overdue")};
        for (int i = 0; i < 4; ++i) {
            auto *cell = new QVBoxLayout;
            cell->addWidget(bookingText(labels[i], 13, 600, Qt::black, bar, false, Qt::AlignCenter));
            // Only the received figure is a link, leading to the list of payments; the other three
            // are plain text.
            if (i == 1) {
                auto *received = new ui::LinkButton(
                    totals.at(i), bar, {},
                    ui::LinkButton::defaultShape().corners(-1).pad(-1, -1).underlined().caption(ui::Theme::Size::Medium, ui::Theme::Weight::Bold),
                    ui::Role::Info);
                received->setObjectName(QStringLiteral("receivedFigure"));
                connect(received, &QPushButton::clicked, this, &BookingDetailsView::openReceived);
                cell->addWidget(received);
            } else {
                cell->addWidget(bookingText(totals.at(i), 15, 700, i == 3 ? ui::Theme::color(ui::Role::Danger) : QColor(Qt::black), bar, false, Qt::AlignCenter));
            }
            bh->addLayout(cell, 1);
        }
        v->addWidget(bar);
    }
    // The page is created after its parent may already be on screen, and such a child stays hidden
    // until it is shown.
    page->show();
}

// The state flips first, because rebuild() reads it. When no details widget exists, the page is
// built anew in the new state; otherwise only the caption, the arrow and the fading part change,
// and the scroll position of the schedule is kept.
void BookingDetailsView::toggleSummary()
{
    m_expanded = !m_expanded;
    if (!m_summaryDetails) {
        rebuild();
        return;
    }
    m_summaryToggle->setText(m_expanded ? QStringLiteral("VIEW LESS") : QStringLiteral("VIEW MORE"));
    m_summaryArrow->setPixmap(ui::iconPixmap(m_expanded ? QStringLiteral("chevron-down") : QStringLiteral("chevron-up"), 18, Qt::black));
    ui::FadeReveal::run(m_summaryDetails, m_expanded, ui::FadeReveal::defaultDurationMs, true);
}

// The badge can be pressed even when it reads "Not Reg."; with no documents there is nothing to
// open, so the press is ignored.
void BookingDetailsView::openRegistration()
{
    if (m_registration.isEmpty())
        return;
    QList<ui::DocumentTile> tiles;
    for (const ArrRegistrationDoc &d : m_registration) {
        const QString name = textOf(d.flat_doc_name);
        // The document name serves twice, as the tile's caption and as the file name in the media
        // address.
        tiles.append({name, Settings::instance().mediaUrl(QStringLiteral("images/flat-register-document"), name)});
    }
    ui::DocumentTilesOptions o;
    o.title = QStringLiteral("Flat Registration Document");
    o.closeCaption = QStringLiteral("Close");
    o.closeOnOutsideTap = false;
    o.capitaliseCaptions = true;
    ui::DocumentTilesDialog::show(this, tiles, o);
}

void BookingDetailsView::openOtherCharges()
{
    if (otherChargesOffered())
        OtherChargesDialog::show(this, m_charges);
}

// Status "4" asks before cancelling; any other status opens the preview with the loaded record.
// The sold layout has no action, so it returns early there, matching the empty actionText().
void BookingDetailsView::pressAction()
{
    if (soldLayout())
        return;
    if (m_record->buyer_flat_status != QStringLiteral("4")) {
        openScreen(paymentterms::BookingPreviewArgs{.record = m_record}, m_context);
        return;
    }
    // The answer to the question comes later, and the view may be gone by then. QPointer turns
    // null when the view is destroyed, so a late yes does nothing.
    QPointer<BookingDetailsView> self(this);
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure you want to cancel this booking?"), [self] {
        if (self)
            self->cancelBooking();
    });
}

// Sends the cancellation for the booking and flat named in the loaded record, not in the opener's
// arguments. On success the page is popped, so nothing is redrawn; on failure pressAction() puts
// the question again, and the user can retry or decline.
void BookingDetailsView::cancelBooking()
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_context.projectId);
    f.set(QStringLiteral("towar_id"), m_context.towerId);
    f.set(QStringLiteral("flat_buyer_id"), textOf(m_record->flat_buyer_id));
    f.set(QStringLiteral("status"), QStringLiteral("4"));
    f.set(QStringLiteral("flat_id_fk"), textOf(m_record->flat_id_fk));
    ui::RequestRoad::post(
        this, booking::kSetFlatStatus, f, ui::RoadOptions{},
        [this](const ResponseMessageSuccess &) { ui::Navigator::instance().popPage(this); },
        [this](const ui::RoadFailure &) {
            // Not cancelled: the question stands again.
            pressAction();
        });
}

// Hands over the payment history and the four G.S.T figures already held from the last answer, so
// this step sends no request of its own.
void BookingDetailsView::openReceived()
{
    openScreen(ReceivedPaymentsArgs{.payments = m_history,
                                    .gstPaid = m_gstPaid,
                                    .gstDue = m_gstDue,
                                    .gstPayable = m_gstPayable,
                                    .gstGenerated = m_gstGenerated},
               m_context);
}

} // namespace orvane::bookings
