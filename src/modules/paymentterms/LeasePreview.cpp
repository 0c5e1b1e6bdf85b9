/*
 * Shows one lease booking as a page whose content is built wholly from member state. The
 * constructor builds the page empty and then requests the record; an accepted reply is copied into
 * the members and rebuild() replaces the whole body, so nothing in it is patched field by field.
 * buildTable() and buildBottom() read those members, and soldMode() decides which marks, totals
 * and buttons they add. The one change made in place is the summary's fold, because a rebuild
 * would destroy the widgets being animated. Taps open dialogs or further screens, and a confirmed
 * cancellation is posted and then closes the page.
 */
#include "modules/paymentterms/LeasePreview.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/paymentterms/BookingPreview.h"
#include "ui/PlainText.h"
#include "ui/SalesDialog.h"
#include "net/NetworkHandler.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Marks.h"
#include "ui/FadeReveal.h"
#include "ui/Navigator.h"
#include "ui/FailurePanel.h"
#include "ui/RequestRoad.h"
#include "modules/bookings/Bookings.h"
#include "modules/booking/BookingRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcLeaseRecord, "orvane.paymentterms.lease")

namespace orvane::paymentterms {

namespace {

// The text gets the given parent, which owns it, so callers hand the result straight to a layout
// and keep no pointer unless they must change it later, as the summary toggle does.
ui::AppText *recordText(const QString &text, qreal size, int weight, QWidget *parent, Qt::Alignment align = Qt::AlignCenter,
                        const QColor &color = Qt::black)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.align = align;
    s.color = color;
    s.wrap = true;
    return new ui::AppText(text, s, parent);
}

// Absent text and text that parseNumber() cannot read both count as 0, so such a row adds nothing
// to the column sums in buildTable().
double amountOf(const std::optional<QString> &v)
{
    return parseNumber(v.value_or(QString())).value_or(0);
}

// An absent or invalid date falls back to the current date, so both sides of a range have text. A
// valid 5 March 2024 is written with the pattern as "05 Mar 24".
QString scheduleDate(const std::optional<QDateTime> &d)
{
    return englishDate(d && d->isValid() ? d->date() : QDate::currentDate(), QStringLiteral("dd MMM yy"));
}

// Gives the action bars of the bottom area one look. The caller connects the click itself.
QPushButton *recordBar(const QString &caption, QWidget *parent)
{
    return new ui::PrimaryButton(caption, parent, {},
                                 ui::ButtonShape()
                                     .plainWidth()
                                     .corners(-1)
                                     .pad(-1, -1)
                                     .caption(16, ui::Theme::Weight::Bold)
                                     .whenDisabled(ui::Role::PreviewButtonDisabled, ui::Role::OnPrimary));
}

} // namespace

LeasePreview::LeasePreview(const Arguments &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("LeasePreview"));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    auto *bar = new ui::TitleBar(QStringLiteral("Lease Preview"), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    m_root->addWidget(bar);
    // The empty body has to exist before the request starts, since the failure handler lays its
    // panel over m_body.
    rebuild();
    fetchBookingPaymentDetails();
}

QString LeasePreview::paymentTypeText() const
{
    // Any value but "1" reads as yearly, including the empty one that m_structure holds until a
    // record has come.
    return m_structure == QLatin1String("1") ? QStringLiteral("Monthly") : QStringLiteral("Yearly");
}

QString LeasePreview::gstTitle() const
{
    // The percentage goes into the column title and nothing else; the G.S.T amounts in the rows
    // come from the server and are not computed from it. A percentage of "12" gives "G.S.T (12%)",
    // and an absent one gives "G.S.T (18%)".
    return QStringLiteral("G.S.T (") + m_detail.flatGstPercentage.value_or(QStringLiteral("18")) + QStringLiteral("%)");
}

// rebuild() compares this text with "Reg. Doc." to choose the badge's colour and whether it can be
// tapped, so that wording has to change in both places together.
QString LeasePreview::badgeText() const
{
    if (!soldMode())
        return {};
    // Until the record has come the badge reads as not registered.
    return m_record && !m_record->arr_registration_doc.isEmpty() ? QStringLiteral("Reg. Doc.") : QStringLiteral("Not Reg.");
}

// Runs from the constructor and again from the failure panel's Retry. The reply is checked
// completely before any member changes, so a failed attempt leaves the page's state as it was.
void LeasePreview::fetchBookingPaymentDetails()
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_args.projectId);
    // The key is spelled "towar_id" here and in the cancellation form; it is part of the request,
    // not a local name.
    f.set(QStringLiteral("towar_id"), m_args.towerId);
    f.set(QStringLiteral("flat_buyer_id"), m_args.flatBuyerId);
    // The reply can come after the page has been closed. The callbacks therefore hold this guarded
    // pointer instead of a bare this, and test it before use.
    QPointer<LeasePreview> self(this);
    // Returns the failure to report, or nullopt when the reply is accepted. The checks run from
    // the outside in: HTTP status, JSON, envelope, then the server's own error code, each relying
    // on the one before it.
    auto interpret = [self](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto failure = ui::RequestRoad::statusFailure(r))
            return failure;
        auto parsed = leasePreviewFromJson(r.body);
        // Two cases share this branch: the body did not parse, which brings the parser's error, or
        // it parsed but its Response is null, which has no error to quote and so gets a fixed
        // text. Reading parsed.error() is right in the first case alone, hence the conditional.
        if (!parsed || !parsed->Response)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QStringLiteral("Response: null") : parsed.error(), r.body};
        const LeasePreviewResponse &resp = *parsed->Response;
        // An absent error_code turns into empty text, which differs from "0", so a reply without a
        // code is treated as a refusal.
        if (resp.error_code.value_or(QString()) != QLatin1String("0"))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, resp.msg.value_or(QString()), r.body};
        // With the page gone there is nothing to fill and nobody to tell, so the reply ends as a
        // success.
        if (!self)
            return std::nullopt;
        self->m_record = resp;
        // Without a booking entry the three derived members keep their earlier values. On a first
        // load those are the defaults: an empty structure and a total of "0".
        if (!resp.flat_buyer_details.isEmpty()) {
            self->m_detail = resp.flat_buyer_details.first();
            self->m_structure = self->m_detail.flatPaymentStructureType.value_or(QString());
            self->m_totalWithoutGst = self->m_detail.flatTotalWithoutGst.value_or(QStringLiteral("0"));
        }
        // The lists are filled by appending below, so they must be emptied first or a second reply
        // would repeat the charges.
        self->m_added.clear();
        self->m_oneTime.clear();
        // The first group holds the charges added to the flat value; the groups after it are
        // joined into one list. Groups of 2, 1 and 3 charges give 2 entries in m_added and 4 in
        // m_oneTime.
        for (qsizetype i = 0; i < resp.custom_charges.size(); ++i)
            (i == 0 ? self->m_added : self->m_oneTime) += resp.custom_charges.at(i);
        // Comes last because the new body reads the members set above.
        self->rebuild();
        return std::nullopt;
    };
    // No loading dialog: the screen shows its empty state until the record
    // comes; a record that could not be had says why, with Retry.
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(booking::kGetBuyerPaymentsDetails, f),
                         ui::RoadOptions::quiet().needsSession(), interpret, [self](const ui::RoadFailure &f) {
                             // Logs the kind of failure but not the reply's body, which can hold
                             // buyers' details.
                             qCWarning(lcLeaseRecord) << "the lease record could not be loaded:" << int(f.kind);
                             // A record already on screen is not covered by a later failure, and a
                             // missing session gets no panel here.
                             if (self && !self->m_record && f.kind != ui::RoadFailure::NoSession)
                                 ui::FailurePanel::cover(self->m_body, f, [self] {
                                     // Retry is tapped some time after this handler has returned,
                                     // so the page is tested again.
                                     if (self)
                                         self->fetchBookingPaymentDetails();
                                 });
                         });
}

// Discards the body and builds a new one from the members; the title bar stays, as it sits in
// m_root outside the body. Anything that must survive, such as m_expanded, has to be a member and
// not widget state.
void LeasePreview::rebuild()
{
    // Deletes the old widgets at once, which also clears the QPointers to the summary parts; on
    // the first call m_body is null and nothing happens. Because the deletion is immediate, this
    // must not run from a signal of a widget inside the body.
    delete m_body;
    m_body = new QWidget(this);
    auto *v = new QVBoxLayout(m_body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *scroll = new QScrollArea(m_body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *cl = new QVBoxLayout(content);
    // Ties the content's size limits to those of its layout, so a long schedule scrolls instead of
    // being squeezed into the viewport.
    cl->setSizeConstraint(QLayout::SetMinAndMaxSize);
    cl->setContentsMargins(24, 14, 24, 14);
    cl->setSpacing(12);

    auto *header = new QHBoxLayout;
    // The name comes from the record handed in with the arguments, not from the reply, so it can
    // show before loading ends. Its stretch of 1 pushes the badge to the right edge.
    header->addWidget(recordText(m_args.record ? m_args.record->flat_buyer_name.value_or(QString()) : QString(), 18, 700, content,
                                 Qt::AlignLeft | Qt::AlignVCenter),
                      1);
    if (soldMode()) {
        const bool registered = badgeText() == QLatin1String("Reg. Doc.");
        const ui::Role colour = registered ? ui::Role::Success : ui::Role::Danger;
        auto *badge = new ui::OutlinedButton(badgeText(), content, {},
                                             ui::ButtonShape()
                                                 .tall(0)
                                                 .plainWidth()
                                                 .corners(ui::Theme::Metric::SmallButtonRadius)
                                                 .pad(4, 12)
                                                 .caption(0, ui::Theme::Weight::Bold)
                                                 .inked(colour)
                                                 .outlined(colour, 1.5),
                                             ui::Role::Surface);
        badge->setObjectName(QStringLiteral("regBadge"));
        if (!registered)
            badge->unsetCursor(); // only the registration opens something
        // Keeps the badge at its natural size while the name takes the remaining width.
        badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (registered)
            connect(badge, &QPushButton::clicked, this, [this] { openDocuments(); });
        header->addWidget(badge);
    }
    cl->addLayout(header);

    auto *figures = new QWidget(content);
    // The same name is handed to CardFrame::look() below; change both together.
    figures->setObjectName(QStringLiteral("leaseRecordFigures"));
    // Lets a plain QWidget paint the background and frame its style describes.
    figures->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(figures, ui::CardFrame::look(QStringLiteral("leaseRecordFigures"), ui::CardFrame::Shape().corners(6).outlined(ui::Role::Ink)));
    auto *fl = new QHBoxLayout(figures);
    // Adds one column of label, value and optional note. Equal stretches share the width evenly
    // among the figures.
    auto figure = [&](const QString &label, const QString &value, const QString &note) {
        auto *c = new QVBoxLayout;
        c->addWidget(recordText(label, 13, 700, figures));
        c->addWidget(recordText(value, 15, 500, figures));
        if (!note.isEmpty())
            c->addWidget(recordText(note, 12, 400, figures));
        fl->addLayout(c, 1);
    };
    figure(QStringLiteral("FLAT AREA"), m_record ? m_record->flat_area.value_or(QString()) : QString(), QString());
    figure(QStringLiteral("PAYMENT TYPE"), paymentTypeText(), QString());
    // The total is kept as text and parsed here, so the "0" held before loading, or text that is
    // not a number, shows as zero.
    figure(QStringLiteral("Total Value"), currencyFormat(parseNumber(m_totalWithoutGst).value_or(0)), QStringLiteral("(Excl. G.S.T)"));
    cl->addWidget(figures);
    cl->addWidget(buildTable());
    cl->addStretch(1);
    // The content has its layout before it is handed over, an order QScrollArea requires for the
    // widget to show. From here the scroll area owns it.
    scroll->setWidget(content);
    v->addWidget(scroll, 1);
    v->addWidget(buildBottom());
    m_root->addWidget(m_body, 1);
    // A child created after its parent is on screen starts hidden, and a rebuild after the reply
    // happens at just that time.
    m_body->show();
}

// Works in two passes: first the cell texts are collected in m_tableTexts, which tableTexts() also
// gives out, then one label is made per cell. The returned table has no parent until rebuild()
// adds it to the content's layout.
QWidget *LeasePreview::buildTable()
{
    m_tableTexts.clear();
    const QString unit = paymentTypeText();
    // The payment type heads both the order column and the amount column. A monthly booking at 18%
    // gives Monthly, Date Range, Monthly, G.S.T (18%), Grand Total and an empty title over the
    // marks.
    m_tableTexts.append({unit, QStringLiteral("Date Range"), unit, gstTitle(), QStringLiteral("Grand Total"), QString()});
    double a = 0, g = 0, t = 0;
    QList<QString> marks;
    // With no record the list is empty, and the table consists of the header and a closing row of
    // zeros.
    const QList<booking::BuyerPaymentDetail> rows = m_record ? m_record->buyer_payment_details : QList<booking::BuyerPaymentDetail>{};
    for (const booking::BuyerPaymentDetail &r : rows) {
        // The row's grand total is added up here, not read from the server. Two rows of "1000"
        // with G.S.T "180" show 1180 each and close with 2000, 360 and 2360.
        const double amount = amountOf(r.flat_payment_amount);
        const double gst = amountOf(r.flat_payment_gst_amount);
        a += amount;
        g += gst;
        t += amount + gst;
        m_tableTexts.append({r.flat_payment_order.value_or(QString()), scheduleDate(r.flat_payment_date) + QLatin1Char('-') + scheduleDate(r.flat_payment_end_date),
                             formatINR(amount), formatINR(gst), formatINR(amount + gst), QString()});
        // Grows in step with the schedule rows, so the mark at index i belongs to table row i + 1,
        // after the header.
        marks.append(r.flat_payment_done_status.value_or(QString()));
    }
    m_tableTexts.append({QStringLiteral("Total"), QString(), formatINR(a), formatINR(g), formatINR(t), QString()});

    auto *table = new QWidget;
    // Must match the name handed to CardFrame::look() below.
    table->setObjectName(QStringLiteral("leaseRecordTable"));
    table->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(table, ui::CardFrame::look(QStringLiteral("leaseRecordTable"), ui::CardFrame::Shape().corners(0).outlined(ui::Role::Ink)));
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int r = 0; r < m_tableTexts.size(); ++r) {
        // The header and the closing row are bold and carry no mark. Both have been appended by
        // now, so the table has at least two rows.
        const bool strong = r == 0 || r == m_tableTexts.size() - 1;
        for (int c = 0; c < 6; ++c) {
            auto *cell = ui::plainLabel(QString(), table);
            cell->setAlignment(Qt::AlignCenter);
            ui::Look cellLook(QStringLiteral("QLabel"));
            cellLook.padding(6).font(12).noBorder().border(QStringLiteral("bottom"), 1, ui::Role::LeaseTableRule);
            // Draws the vertical rule after the first four columns; the grand total and the mark
            // beside it share an undivided space.
            if (c < 4)
                cellLook.border(QStringLiteral("right"), 1, ui::Role::LeaseTableRule);
            if (strong)
                cellLook.weight(700);
            ui::setLook(cell, cellLook);
            if (c == 5 && !strong && soldMode()) {
                // The header and closing row are ruled out by the test above, so r - 1 runs from 0
                // to the last schedule row and stays inside marks.
                const QString done = marks.at(r - 1);
                const QColor green = ui::Theme::color(ui::Role::BrightSuccess), red = ui::Theme::color(ui::Role::Danger);
                QPixmap p(18, 18);
                p.fill(Qt::transparent);
                QPainter painter(&p);
                painter.setRenderHint(QPainter::Antialiasing);
                // "1" becomes a green disc with a white tick and "2" a plain red disc. Any other
                // status, the empty one included, becomes a black ring.
                if (done == QLatin1String("1") || done == QLatin1String("2")) {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(done == QLatin1String("1") ? green : red);
                    painter.drawEllipse(QRectF(1, 1, 16, 16));
                    if (done == QLatin1String("1")) {
                        painter.setPen(QPen(Qt::white, 2));
                        painter.drawPolyline(QPolygonF{QPointF(5, 9), QPointF(8, 12), QPointF(13, 6)});
                    }
                } else {
                    painter.setPen(QPen(Qt::black, 1.5));
                    painter.drawEllipse(QRectF(1.5, 1.5, 15, 15));
                }
                // Painting has to end before the pixmap is handed to the label.
                painter.end();
                cell->setPixmap(p);
                // Names the cell by its status, such as "mark-1", or "mark-open" when the status
                // is empty.
                cell->setObjectName(QStringLiteral("mark-") + (done.isEmpty() ? QStringLiteral("open") : done));
            } else {
                cell->setText(m_tableTexts.at(r).at(c));
            }
            grid->addWidget(cell, r, c);
        }
    }
    // Relative shares, one for each of the six columns, not pixels. They add up to 86, so at a
    // width of 860 the date range gets about 180 unless a cell's minimum needs more.
    const QList<int> widths{12, 18, 15, 15, 18, 8};
    for (int c = 0; c < 6; ++c)
        grid->setColumnStretch(c, widths.at(c));
    return table;
}

// Stacks up to three bands from top to bottom: the collapsible summary, the action buttons and the
// payment totals. The first and last appear in sold mode, while the preview or cancel button
// appears outside it.
QWidget *LeasePreview::buildBottom()
{
    auto *bottom = new QWidget(m_body);
    auto *v = new QVBoxLayout(bottom);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto text = [](const std::optional<QString> &s) { return parseNumber(s.value_or(QString())).value_or(0); };
    // An empty record stands in before loading, so the code below needs no null tests and its
    // amounts read as zero.
    const LeasePreviewResponse r = m_record.value_or(LeasePreviewResponse{});

    if (soldMode()) {
        // The whole summary is one button, so a click on its surface folds or unfolds it.
        auto *summary = new QPushButton(bottom);
        summary->setObjectName(QStringLiteral("leaseSummary"));
        summary->setFlat(true);
        ui::setLook(summary, ui::LinkButton::look(ui::LinkButton::defaultShape()
                                                      .corners(-1)
                                                      .pad(-1, -1)
                                                      .roles(ui::Role::Surface, ui::Role::Ink)
                                                      .edge(QStringLiteral("top"), 1, ui::Role::SalesSoftRule)
                                                      .alignLeft()));
        auto *sv = new QVBoxLayout(summary);
        sv->setContentsMargins(24, 6, 24, 6);
        sv->setSpacing(0);
        m_summaryToggle = recordText(m_expanded ? QStringLiteral("VIEW LESS ▾") : QStringLiteral("VIEW MORE ▴"), 13, 700, summary);
        m_summaryToggle->setObjectName(QStringLiteral("leaseSummaryToggle"));
        sv->addWidget(m_summaryToggle);
        // Adds a label and its amount as one grid row, for the detail lines and the total alike.
        auto line = [&](QWidget *into, QGridLayout *grid, int row, const QString &label, double value) {
            grid->addWidget(recordText(label, 14, 500, into, Qt::AlignLeft | Qt::AlignVCenter), row, 0);
            grid->addWidget(recordText(currencyFormat(value), 14, 600, into, Qt::AlignRight | Qt::AlignVCenter), row, 1);
        };
        // The detail lines fade in and out; the total stays.
        m_summaryLines = new QWidget(summary);
        m_summaryLines->setObjectName(QStringLiteral("leaseSummaryLines"));
        auto *dl = new QGridLayout(m_summaryLines);
        dl->setContentsMargins(0, 0, 0, 0);
        line(m_summaryLines, dl, 0, QStringLiteral("A.  Sub Total"), text(r.flat_payment_amount));
        line(m_summaryLines, dl, 1, QStringLiteral("B.  T.D.S"), text(r.flat_tds_amount));
        line(m_summaryLines, dl, 2, QStringLiteral("C. G.S.T"), text(r.flat_gst_amount));
        line(m_summaryLines, dl, 3, QStringLiteral("D. G.S.T Payable)"), text(r.total_gst_payable));
        // Sets the state directly, without a fade, so a rebuild keeps an opened summary open.
        m_summaryLines->setVisible(m_expanded);
        sv->addWidget(m_summaryLines);
        auto *totalLine = new QWidget(summary);
        auto *tg = new QGridLayout(totalLine);
        tg->setContentsMargins(0, 0, 0, 0);
        // The label names the formula, but the amount is the one the server sent; nothing is added
        // up here.
        line(totalLine, tg, 0, QStringLiteral("Total Amount - (A+D)\nIncl.G.S.T"), text(r.flat_total_amount_due));
        sv->addWidget(totalLine);
        m_summary = summary;
        // A push button takes its size hint from its own caption, not from the layout inside it,
        // so room for the lines has to be reserved by hand. toggleSummary() uses the same two
        // heights.
        summary->setMinimumHeight(m_expanded ? 205 : 85);
        connect(summary, &QPushButton::clicked, this, [this] { toggleSummary(); });
        v->addWidget(summary);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    // Both conditions must hold: the page was opened with memberShipForm "0" and the record's flag
    // is "1". Before loading the flag is empty, so the button is not there yet.
    const bool charges = m_args.memberShipForm == QLatin1String("0") && r.other_charges_flag.value_or(QString()) == QLatin1String("1");
    if (charges) {
        QPushButton *b = recordBar(QStringLiteral("OTHER CHARGES"), bottom);
        connect(b, &QPushButton::clicked, this, [this] { openOtherCharges(); });
        buttons->addWidget(b, 1);
    }
    if (!soldMode()) {
        // The status is read from the record in the arguments, not from the reply, so the right
        // button is there from the first build.
        const bool cancelled = m_args.record && m_args.record->buyer_flat_status.value_or(QString()) == QLatin1String("4");
        QPushButton *b = recordBar(cancelled ? QStringLiteral("CANCEL BOOKING") : QStringLiteral("PREVIEW BOOKING"), bottom);
        connect(b, &QPushButton::clicked, this, [this, cancelled] { cancelled ? cancelBooking() : previewBooking(); });
        buttons->addWidget(b, 1);
    }
    v->addLayout(buttons);

    if (soldMode()) {
        // A record without totals shows four zero amounts instead of dropping the band.
        const booking::PaymentBottomBar bar = r.payment_bottom_bar.value_or(booking::PaymentBottomBar{});
        auto *totals = new QWidget(bottom);
        totals->setFixedHeight(75);
        auto *tl = new QHBoxLayout(totals);
        // The received flag decides the object name, the hand cursor and the click together, so a
        // cell that looks tappable is also connected.
        auto total = [&](const QString &label, const std::optional<QString> &value, bool red, bool received) {
            auto *cell = new ui::LinkButton(label + QLatin1Char('\n') + currencyFormat(text(value)), totals, {},
                                            ui::LinkButton::defaultShape().corners(-1).pad(-1, -1).caption(14, ui::Theme::Weight::SemiBold),
                                            red ? ui::Role::Danger : ui::Role::Ink);
            cell->setFlat(true);
            cell->setObjectName(received ? QStringLiteral("received") : QString());
            cell->setCursor(received ? Qt::PointingHandCursor : Qt::ArrowCursor);
            if (received)
                connect(cell, &QPushButton::clicked, this, [this] { openReceived(); });
            tl->addWidget(cell, 1);
        };
        total(QStringLiteral("Total(Incl. G.S.T)"), bar.total_flat_amount, false, false);
        total(QStringLiteral("Received"), bar.received, false, true);
        total(QStringLiteral("Balance"), bar.balance, false, false);
        total(QStringLiteral("Overdue"), bar.overdue, true, false);
        v->addWidget(totals);
    }
    return bottom;
}

// Changes the existing widgets in place. A rebuild would delete the very button whose click is
// being handled and leave the fade nothing to run on.
void LeasePreview::toggleSummary()
{
    m_expanded = !m_expanded;
    // Outside sold mode there is no summary. The flag is still flipped, and the rebuild takes it
    // into account.
    if (!m_summary || !m_summaryLines) {
        rebuild();
        return;
    }
    m_summaryToggle->setText(m_expanded ? QStringLiteral("VIEW LESS ▾") : QStringLiteral("VIEW MORE ▴"));
    m_summary->setMinimumHeight(m_expanded ? 205 : 85);
    ui::FadeReveal::run(m_summaryLines, m_expanded);
}

void LeasePreview::openDocuments()
{
    // Repeats the condition under which the badge is clickable, because this method is public and
    // can be called without it.
    if (!m_record || m_record->arr_registration_doc.isEmpty())
        return;
    QList<ui::DocumentTile> tiles;
    for (const booking::ArrRegistrationDoc &d : m_record->arr_registration_doc) {
        const QString name = d.flat_doc_name.value_or(QString());
        ui::DocumentTile t;
        // The capitalised form is for the tile's caption alone. The viewer title and the address
        // use the name as sent, since changing its case could point to another file.
        t.name = StringExtension::capitalize(name);
        t.viewerTitle = name;
        t.address = Settings::instance().mediaUrl(QStringLiteral("images/flat-register-document"), name);
        // The extension compares ignoring case: a scanned "DEED.PDF" is a PDF too.
        t.kind = ui::DocumentOpener::extensionOf(name).compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0
                     ? ui::DocumentKind::Pdf
                     : ui::DocumentKind::Image;
        tiles.append(t);
    }
    ui::DocumentTilesOptions o;
    o.title = QStringLiteral("Flat Registration Document");
    o.contentSize = QSize(460, 490);
    o.closeCaption = QStringLiteral("Close");
    o.closeOnOutsideTap = false;
    o.tileWidth = 150;
    ui::DocumentTilesDialog::show(this, tiles, o);
}

void LeasePreview::openOtherCharges()
{
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(16, 8, 16, 8);
    // Writes the heading first and then one block per charge, so an empty list still shows its
    // heading.
    auto section = [&](const QString &title, const QList<booking::CustomCharge> &list, bool oneTime) {
        l->addWidget(recordText(title, 14, 700, body, Qt::AlignLeft | Qt::AlignVCenter));
        for (const booking::CustomCharge &c : list) {
            auto *row = new QWidget(body);
            row->setMinimumHeight(60);
            auto *g = new QGridLayout(row);
            g->addWidget(recordText(c.name.value_or(QString()), 14, 600, row, Qt::AlignLeft | Qt::AlignVCenter), 0, 0, 1, 2);
            // A one-time charge whose value is absent or empty shows the fixed "₹0". Other values
            // go through currencyFormat(), where text that is not a number counts as zero.
            auto money = [oneTime](const std::optional<QString> &v) {
                if (oneTime && v.value_or(QString()).isEmpty())
                    return QStringLiteral("₹0");
                return currencyFormat(parseNumber(v.value_or(QString())).value_or(0));
            };
            // The value and its unit stand on the left under the name, with the charge's total on
            // the right of the same row.
            g->addWidget(recordText(money(c.value) + QLatin1Char(' ') + c.unit.value_or(QString()), 13, 400, row, Qt::AlignLeft | Qt::AlignVCenter), 1, 0);
            g->addWidget(recordText(money(c.total_value), 13, 600, row, Qt::AlignRight | Qt::AlignVCenter), 1, 1);
            l->addWidget(row);
        }
    };
    section(QStringLiteral("ADDED TO FLAT VALUE"), m_added, false);
    section(QStringLiteral("ONE TIME CHARGES"), m_oneTime, true);
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("OTHER CHARGES");
    o.closeOnOutsideTap = false;
    o.width = 500;
    o.objectName = QStringLiteral("leaseOtherCharges");
    auto *d = ui::SalesDialog::open(this, o, body);
    d->addButton(QStringLiteral("CLOSE"), {});
}

// Hands the payments of the loaded record to the list screen without a new request. Before loading
// it passes an empty list and "0" for the four G.S.T figures.
void LeasePreview::openReceived()
{
    const LeasePreviewResponse r = m_record.value_or(LeasePreviewResponse{});
    ProjectContext ctx;
    ctx.projectId = m_args.projectId;
    ctx.projectName = m_args.projectName;
    ctx.towerId = m_args.towerId;
    ctx.towerName = m_args.towerName;
    // Replaces an absent figure with "0"; text that is present, even empty, is passed on
    // unchanged.
    auto gst = [](const std::optional<QString> &v) { return v.value_or(QStringLiteral("0")); };
    if (!ui::openScreen(bookings::ReceivedPaymentsArgs{.payments = r.flat_payment_history,
                                                       .gstPaid = gst(r.total_gst_paid),
                                                       .gstDue = gst(r.total_gst_due),
                                                       .gstPayable = gst(r.total_gst_payable),
                                                       .gstGenerated = gst(r.total_gst_generated_histry)},
                        ctx))
        qCInfo(lcLeaseRecord) << "the received payments screen is not available";
}

void LeasePreview::previewBooking()
{
    // Passes on the record from the arguments, so the preview does not depend on the reply having
    // come.
    ui::Navigator::instance().push(new BookingPreview(m_args.projectId, m_args.towerId, m_args.projectName, m_args.towerName, m_args.record));
}

// Asks first and sends nothing itself; the request starts in rejectReserveInventory() once YES is
// clicked.
void LeasePreview::cancelBooking()
{
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Are you sure you want to cancel this booking?");
    o.darkTitle = false;
    o.closeOnOutsideTap = true;
    o.objectName = QStringLiteral("cancelBooking");
    auto *d = ui::SalesDialog::open(this, o, body);
    d->addButton(QStringLiteral("NO"), {});
    QPointer<LeasePreview> self(this);
    QPointer<ui::SalesDialog> dialog(d);
    QPushButton *yes = d->addButton(QStringLiteral("YES"), {}, false);
    // The page and the dialog are both tested before the button is used. rejectReserveInventory()
    // finishes the dialog when the server has accepted.
    connect(yes, &QPushButton::clicked, this, [self, dialog, yes] {
        if (self && dialog)
            self->rejectReserveInventory(yes, dialog);
    });
}

// Posts the cancellation and, on success, closes the dialog and then the page. The button must not
// be null, since its enabled state is read first.
void LeasePreview::rejectReserveInventory(QPushButton *yes, QWidget *dialog)
{
    if (!yes->isEnabled())
        return; // the cancellation is on its way
    FormFields f;
    f.set(QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString()));
    f.set(QStringLiteral("project_id"), m_args.projectId);
    f.set(QStringLiteral("towar_id"), m_args.towerId);
    // Without a record the two ids go out as empty text.
    f.set(QStringLiteral("flat_buyer_id"), m_args.record ? m_args.record->flat_buyer_id.value_or(QString()) : QString());
    f.set(QStringLiteral("status"), QStringLiteral("4"));
    f.set(QStringLiteral("flat_id_fk"), m_args.record ? m_args.record->flat_id_fk.value_or(QString()) : QString());
    QPointer<LeasePreview> self(this);
    // If the widget is not a SalesDialog the cast gives null, and the success handler skips
    // finishing it.
    QPointer<ui::SalesDialog> d(qobject_cast<ui::SalesDialog *>(dialog));
    ui::RequestRoad::post(this, booking::kSetFlatStatus, f,
                                                  ui::RoadOptions::withAlert().button(yes), [self, d](const ResponseMessageSuccess &) {
                                                      // Either may be gone when the reply comes, so each
                                                      // is tested separately. The dialog is finished
                                                      // before the page under it is removed.
                                                      if (d)
                                                          d->finish();
                                                      if (self)
                                                          ui::Navigator::instance().popPage(self);
                                                  });
}

} // namespace orvane::paymentterms
