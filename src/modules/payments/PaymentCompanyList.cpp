/*
 * Builds the page of one vendor's payment history and reloads it whenever the till date changes.
 * An answer lands in m_all; applyChoice narrows it by status or grade into m_base,
 * filterSearchResults narrows that by the search text into m_shown, and rebuildRows gives the card
 * list the new row count. The list then calls fillRow for the cards it needs, and taps on them
 * come back as indexes into m_shown. Filters and search therefore work without a new request, and
 * each stage must be set before the next one runs. The header and the totals bar are redrawn from
 * their own members beside this chain.
 */
#include "modules/payments/PaymentCompanyList.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/HeaderBar.h"
#include "modules/payments/ChalanScreen.h"
#include "modules/payments/InvoiceList.h"
#include "modules/payments/PoInvoiceTotalPaidList.h"
#include "modules/payments/VendorHistoryRules.h"
#include "ui/BusyAnimation.h"
#include "ui/CalendarDateDialog.h"
#include "ui/CardScroller.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "modules/payments/Payments.h"
#include "modules/payments/VendorHistoryRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::payments {

using history::PaymentHistory;

namespace {

// A missing value becomes an empty string, so later tests against "0" or "1" are simply false for
// it: an absent is_paid shows no badge, and an absent status reads as "Closed".
QString vhText(const std::optional<QString> &t) { return t.value_or(QString()); }
// Takes a count that may arrive as a JSON string or as a JSON number. The string "3" and the
// number 3 both give "3"; null, a missing key, a bool, an array or an object gives empty text.
QString vhJsonText(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble());
    return QString();
}

QFrame *vhDivider(QWidget *parent, ui::Role colour = ui::Role::Primary)
{
    auto *f = new QFrame(parent);
    f->setFixedHeight(1);
    ui::setLook(f, ui::Look().fill(colour).noBorder());
    return f;
}

// "INFO" over the explanation of the pending invoice count, with "CLOSE".
class PendingInvoiceInfo : public ui::OverlayDialog {
public:
    // The card is built completely before windowChanged places it, because the placing measures
    // the finished layout. Until m_card is set, windowChanged must not run, as it uses the pointer
    // without a check.
    explicit PendingInvoiceInfo(QWidget *window) : ui::OverlayDialog(window)
    {
        setObjectName(QStringLiteral("PendingInvoiceInfo"));
        m_card = new ui::CardFrame(QStringLiteral("infoCard"), ui::CardFrame::Shape().corners(8).noBorderRule(), this);
        m_card->setFixedWidth(420);
        setCard(m_card);
        auto *l = new QVBoxLayout(m_card);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        auto *head = new QLabel(QStringLiteral("INFO"), m_card);
        head->setAlignment(Qt::AlignCenter);
        head->setFixedHeight(44);
        // The heading is filled edge to edge, so its upper corners repeat the card's radius of 8;
        // with square corners the fill would stick out past the rounded card.
        ui::setLook(head, ui::Look().fill(ui::Role::Primary).ink(ui::Role::OnPrimary).weight(ui::Theme::Weight::Bold).font(16)
                               .set(QStringLiteral("border-top-left-radius"), ui::Look::pixels(8))
                               .set(QStringLiteral("border-top-right-radius"), ui::Look::pixels(8)));
        l->addWidget(head);
        ui::AppText::Style ts;
        ts.fontSize = 15;
        ts.wrap = true;
        ts.align = Qt::AlignCenter;
        auto *text = new ui::AppText(QStringLiteral("The pending invoice count is shown as per Total Pending invoices to Pay against "
                                                    "Total Uploaded Invoices"),
                                     ts, m_card);
        text->setContentsMargins(20, 18, 20, 18);
        l->addWidget(text);
        // The card's foot: its lower corners are the card's.
        auto *close = new ui::PrimaryButton(QStringLiteral("CLOSE"), m_card, [this] { this->close(); },
                                            ui::ButtonShape()
                                                .tall(44)
                                                .plainWidth()
                                                .cornersEach(0, 0, 8, 8)
                                                .pad(-1, -1)
                                                .caption(0, ui::Theme::Weight::Bold));
        l->addWidget(close);
        // Places the card once by hand, after the last child is in, so that its height already
        // counts the text and the button.
        windowChanged();
    }

protected:
    void outsideTapped() override { close(); }
    // Centres the card again for the current overlay size. The width is fixed at 420, so
    // adjustSize settles the height; in an overlay 1000 wide the left edge falls at (1000 - 420) /
    // 2 = 290.
    void windowChanged() override
    {
        m_card->adjustSize();
        m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
    }

private:
    QWidget *m_card = nullptr;
};

} // namespace

// Sets the till date to today, builds the three stack pages and the totals bar, fills the header
// with its defaults and leaves the first request to the event loop. The widget members set here
// are used without null checks by the other methods, so none of them may be left out.
PaymentCompanyList::PaymentCompanyList(const ProjectContext &context, const QString &vendorId, const QString &vendorName, QWidget *parent)
    : QWidget(parent), m_context(context), m_vendorId(vendorId), m_vendorName(vendorName), m_tillDate(QDate::currentDate())
{
    setObjectName(QStringLiteral("PaymentCompanyList"));
    // The id "0" is also the initial m_gradeId, so the grade dialog has this entry marked as long
    // as no other grade has been picked.
    m_gradeOptions = {history::SearchDatum{QStringLiteral("All Grades"), QStringLiteral("0")}};
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::HeaderBar(title(), true, this);
    connect(bar, &ui::HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    connect(bar->addIconAction(QStringLiteral("info"), QStringLiteral("Info")), &QToolButton::clicked, this, &PaymentCompanyList::openInfo);
    lay->addWidget(bar);

    // The pages are added in a fixed order because two of them are reached by number: 0 for
    // loading and 2 for the history. The failure page is reached through m_failure. A page
    // inserted between them would shift those numbers.
    m_stack = new QStackedWidget(this);
    // 0: the running figure until the first answer.
    auto *loading = new QWidget(m_stack);
    auto *ll = new QVBoxLayout(loading);
    ll->setContentsMargins(0, 16, 0, 0);
    ll->addWidget(new ui::BusyAnimation(false, loading), 0, Qt::AlignHCenter | Qt::AlignTop);
    ll->addStretch();
    m_stack->addWidget(loading);
    // 1: a first fetch that failed, with Retry.
    QPushButton *retry = nullptr;
    m_failure = ui::loadFailurePanel(QStringLiteral("The vendor's history could not be loaded."), m_stack, &retry);
    // Goes back to the loading page first, so the old failure is off the screen while the same
    // request runs again.
    connect(retry, &QPushButton::clicked, this, [this] {
        m_stack->setCurrentIndex(0);
        wsPaymentHistoryDuelist();
    });
    m_stack->addWidget(m_failure);
    // 2: the history.
    auto *content = new QWidget(m_stack);
    auto *cl = new QVBoxLayout(content);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    auto *top = new QWidget(content);
    auto *tl = new QHBoxLayout(top);
    tl->setContentsMargins(16, 8, 16, 8);
    QToolButton *sort = ui::iconButton(QStringLiteral("filter"), QStringLiteral("Sort by status"), 26, Qt::black, top);
    connect(sort, &QToolButton::clicked, this, [this] { openStatusDialog(); });
    tl->addWidget(sort);
    auto *names = new QVBoxLayout;
    ui::AppText::Style ns;
    ns.fontSize = 17;
    ns.weight = 700;
    ns.align = Qt::AlignCenter;
    m_vendorLine = new ui::AppText(m_vendorName, ns, top);
    names->addWidget(m_vendorLine);
    ui::AppText::Style ds;
    ds.fontSize = 14;
    ds.align = Qt::AlignCenter;
    m_dateLine = new ui::AppText(QString(), ds, top);
    names->addWidget(m_dateLine);
    tl->addLayout(names, 1);
    QToolButton *calendar = ui::iconButton(QStringLiteral("calendar"), QStringLiteral("Till date"), 26, Qt::black, top);
    connect(calendar, &QToolButton::clicked, this, &PaymentCompanyList::openDatePicker);
    tl->addWidget(calendar);
    cl->addWidget(top);
    cl->addWidget(vhDivider(content));

    auto *gradeRow = new ui::TapFrame(content);
    gradeRow->setObjectName(QStringLiteral("gradeLine"));
    auto *gl = new QHBoxLayout(gradeRow);
    gl->setContentsMargins(16, 8, 16, 8);
    ui::AppText::Style gs;
    gs.fontSize = 15;
    gs.weight = 600;
    m_gradeLine = new ui::AppText(QString(), gs, gradeRow);
    // The label and the arrow let mouse events through, so that a tap on either reaches gradeRow,
    // which holds the handler.
    m_gradeLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    gl->addWidget(m_gradeLine);
    auto *arrow = new QLabel(gradeRow);
    arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-down"), 20, Qt::black));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    gl->addWidget(arrow);
    gl->addStretch();
    gradeRow->setOnTap([this] { openGradeDialog(); });
    cl->addWidget(gradeRow);
    cl->addWidget(vhDivider(content));

    auto *searchBox = new QWidget(content);
    auto *sl = new QHBoxLayout(searchBox);
    sl->setContentsMargins(16, 8, 16, 8);
    m_search = new QLineEdit(searchBox);
    m_search->setObjectName(QStringLiteral("historySearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by Vendor Name"));
    m_search->addAction(QIcon(ui::iconPixmap(QStringLiteral("search"), 18, ui::Theme::color(ui::Role::SecondaryInk))), QLineEdit::LeadingPosition);
    m_search->setFixedHeight(42);
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::MutedInk).radius(6).padding(0, 8).font(15));
    // Runs on each change of the text, including one made by code through setText, and filters
    // rows already in memory.
    connect(m_search, &QLineEdit::textChanged, this, &PaymentCompanyList::filterSearchResults);
    sl->addWidget(m_search);
    cl->addWidget(searchBox);
    cl->addWidget(vhDivider(content));

    auto *prices = new QWidget(content);
    m_pricesLayout = new QVBoxLayout(prices);
    m_pricesLayout->setContentsMargins(16, 6, 16, 6);
    cl->addWidget(prices);
    cl->addWidget(vhDivider(content));

    // A card for each row in view, a black rule under each.
    m_list = new ui::CardScroller(content);
    m_list->setObjectName(QStringLiteral("historyList"));
    m_list->setPadding(QMargins(16, 0, 16, 9));
    m_list->setSpacing(1);
    m_list->setDividers(Qt::black, ui::CardScroller::Rule::Inset);
    // One style for every row's buttons and badge.
    ui::ButtonShape rowButton = ui::ButtonShape()
                                    .corners(4)
                                    .pad(0, 10)
                                    .caption(12, ui::Theme::Weight::Bold)
                                    .inked(ui::Role::Ink)
                                    .outlined(ui::Role::Primary);
    // The look is set once on the list and finds its targets by object name. The names
    // "historyButton", "paidBadge" and "poNumber" given in fillRow must match these selectors, or
    // the widgets lose their styling.
    rowButton.selector = QStringLiteral("QPushButton#historyButton");
    ui::setLook(m_list, ui::OutlinedButton::look(rowButton)
                            << ui::Look(QStringLiteral("QLabel#paidBadge")).fill(ui::Role::Success).ink(ui::Role::OnPrimary)
                                   .weight(ui::Theme::Weight::Bold).radius(4).padding(2, 10)
                            << ui::Look(QStringLiteral("QLabel#poNumber")).font(14));
    // The first function makes an empty card, the second fills it, which is why the cast to
    // TapFrame holds. The index is checked because m_shown is replaced before the list hears of
    // its new count, so an index from a longer list could still be asked for.
    m_list->setRowFactory([](QWidget *parent) { return new ui::TapFrame(parent); },
                          [this](QWidget *card, const QVariant &, int index) {
                              if (index < m_shown.size())
                                  fillRow(static_cast<ui::TapFrame *>(card), m_shown.at(index), index);
                          });
    cl->addWidget(m_list, 1);
    m_stack->addWidget(content);
    lay->addWidget(m_stack, 1);

    // The totals bar, zeros until the first answer.
    auto *totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("totalsBar"));
    totals->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(totals, ui::CardFrame::look(QStringLiteral("totalsBar"), ui::CardFrame::Shape()
                                                                         .corners(0)
                                                                         .filled(ui::Role::LedgerFoot)
                                                                         .outlined(ui::Role::SoftOutline)
                                                                         .edge(QStringLiteral("top"))));
    auto *tb = new QHBoxLayout(totals);
    tb->setContentsMargins(0, 6, 0, 6);
    tb->setSpacing(0);
    // The order of these cells is the order of m_totals and of m_totalTexts, which showTotals
    // pairs by index. Moving a cell means moving its entry where the answer is stored, and the tap
    // test for index 1 as well.
    const struct {
        const char *label;
        QColor colour;
    } cells[] = {{"Total Invoice", Qt::black}, {"Total Paid", ui::Theme::color(ui::Role::Success)}, {"Balance", Qt::black},
                 {"Overdue", ui::Theme::color(ui::Role::Danger)}};
    for (int i = 0; i < 4; ++i) {
        if (i) {
            auto *sep = new QFrame(totals);
            sep->setFixedWidth(1);
            ui::setLook(sep, ui::Look().fill(ui::Role::SoftOutline).noBorder());
            tb->addWidget(sep);
        }
        auto *cell = new ui::TapFrame(totals);
        cell->setObjectName(QStringLiteral("total_%1").arg(i));
        auto *cv = new QVBoxLayout(cell);
        cv->setContentsMargins(4, 2, 4, 2);
        ui::AppText::Style ls;
        ls.fontSize = 13;
        ls.align = Qt::AlignCenter;
        auto *label = new ui::AppText(QString::fromLatin1(cells[i].label), ls, cell);
        // Caption and value pass mouse events on to the cell, so the whole "Total Paid" cell
        // reacts and not just the gaps around its texts.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        cv->addWidget(label);
        ui::AppText::Style vs;
        vs.fontSize = 15;
        vs.weight = 700;
        vs.color = cells[i].colour;
        vs.align = Qt::AlignCenter;
        auto *value = new ui::AppText(QString(), vs, cell);
        value->setAttribute(Qt::WA_TransparentForMouseEvents);
        cv->addWidget(value);
        m_totalTexts << value;
        // Index 1 is "Total Paid", the one cell with something to open; the other three get no
        // handler.
        if (i == 1)
            cell->setOnTap([this] { openTotalPaid(); });
        tb->addWidget(cell, 1);
    }
    lay->addWidget(totals);
    // Both calls need the labels and m_pricesLayout made above, so they come after the building.
    // They show the defaults: four zeros, today's date, "All Grades" and no prices.
    showTotals();
    rebuildHeader();
    // A zero timer starts the request once control is back in the event loop, after the
    // constructor has ended. With this as its context, the timer does nothing if the page is
    // destroyed before that.
    QTimer::singleShot(0, this, [this] { wsPaymentHistoryDuelist(); });
}

QString PaymentCompanyList::title() const { return m_context.projectName.toUpper(); }

QString PaymentCompanyList::tillDateText() const
{
    return QStringLiteral("as on ") + englishDate(m_tillDate, QString::fromLatin1(kShortMonthDate));
}

QString PaymentCompanyList::gradeLineText() const { return capitalizeFirst(m_gradeName); }

// Reads the texts back from the labels, so the result is the formatted rupee text and not the raw
// strings in m_totals.
QStringList PaymentCompanyList::totalsShown() const
{
    QStringList out;
    for (ui::AppText *t : m_totalTexts)
        out << t->fullText();
    return out;
}

// Compares with the page now on top, so it turns false as soon as Retry brings back the loading
// page, before the outcome is known.
bool PaymentCompanyList::failureShown() const { return m_stack->currentWidget() == m_failure; }

// Asks for the vendor's history up to m_tillDate and spreads the answer over the members. Status,
// grade and search text are not sent, since they are applied here to the full answer. It can be
// called again while an earlier request is still running.
void PaymentCompanyList::wsPaymentHistoryDuelist()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("vender_id"), m_vendorId},
                            {QStringLiteral("till_date"), englishDate(m_tillDate, QString::fromLatin1(kWireDate))},
                            {QStringLiteral("user_type"), Preferences::instance().stringOr(PrefKey::userType)}};
    // Only the answer for the latest till date counts: an earlier one
    // arriving late never replaces it.
    const quint64 ticket = ++m_ticket;
    // The callbacks hold a guarded pointer, which becomes null if the page is closed first, and
    // their own ticket number. If the first request has ticket 1 and a new date starts ticket 2,
    // the answer to 1 finds m_ticket at 2 and is dropped, whichever arrives first.
    QPointer<PaymentCompanyList> self(this);
    ui::RequestRoad::post(
        this, kVenderPaymentHistoryOptimize, fields, ui::RoadOptions::quiet().needsSession({PrefKey::userType}),
        [self, ticket](const history::ResponseGetPaymentDetailsByVendor &r) {
            if (!self || ticket != self->m_ticket)
                return;
            self->m_loaded = true;
            self->m_all = r.payment_history;
            self->m_prices = r.vender_grade;
            // The list is started afresh with "All Grades" for each answer; appending to the old
            // list would repeat the grades after a second request.
            self->m_gradeOptions = {history::SearchDatum{QStringLiteral("All Grades"), QStringLiteral("0")}};
            self->m_gradeOptions << r.search_data;
            // Stored in the order of the totals cells: invoice, paid, balance, overdue.
            // openTotalPaid also relies on the paid figure being at index 1.
            self->m_totals = {vhText(r.total_invoice), vhText(r.total_payment), vhText(r.total_balance), vhText(r.total_overdue)};
            self->m_stack->setCurrentIndex(2);
            self->showTotals();
            self->rebuildHeader();
            // The list keeps matching what the dialogs mark and the search field holds.
            self->applyChoice();
        },
        [self, ticket](const ui::RoadFailure &f) {
            // Once an answer has been shown, a later failure leaves the rows where they are; the
            // failure page is for a page that has nothing to show yet. A failure of an outdated
            // request is dropped like an outdated answer.
            if (!self || ticket != self->m_ticket || self->m_loaded)
                return;
            ui::setLoadFailureDetail(self->m_failure, ui::RequestRoad::failureText(f));
            self->m_stack->setCurrentWidget(self->m_failure);
        });
}

// Searches from m_base and not from the rows now shown, so deleting a letter brings back rows that
// the longer text had hidden.
void PaymentCompanyList::filterSearchResults(const QString &text)
{
    m_shown = searchHistory(m_base, text);
    rebuildRows();
}

// The two filters do not add up: the one picked last works alone on m_all. After choosing a status
// and then a grade, rows of any status with that grade remain, though m_status keeps its value for
// the mark in its dialog. The current search text is then applied on top.
void PaymentCompanyList::applyChoice()
{
    m_base = m_lastChoice == Choice::Status ? rowsForStatus(m_all, m_status) : rowsForGrade(m_all, m_gradeId);
    filterSearchResults(m_search->text());
}

// The date line changes at once, while rows, prices and totals stay as they were until the answer
// arrives. The loading page is not brought back.
void PaymentCompanyList::setTillDate(const QDate &date)
{
    m_tillDate = date;
    rebuildHeader();
    wsPaymentHistoryDuelist();
}

// value(i) gives an empty string when m_totals has no entry at i, where at(i) would break a
// precondition.
void PaymentCompanyList::showTotals()
{
    for (int i = 0; i < m_totalTexts.size(); ++i)
        m_totalTexts.at(i)->setText(rupeesText(m_totals.value(i)));
}

// Writes the date and grade lines and makes the price strip anew. It runs after a new answer, a
// new date and a new grade, since each of these changes something shown here. With no prices, the
// caption and an empty strip remain.
void PaymentCompanyList::rebuildHeader()
{
    m_dateLine->setText(tillDateText());
    m_gradeLine->setText(gradeLineText());
    // Without clearing, each call would put another caption and strip below the earlier ones.
    ui::clearLayout(m_pricesLayout);
    ui::AppText::Style hs;
    hs.fontSize = 14;
    hs.weight = 600;
    m_pricesLayout->addWidget(new ui::AppText(QStringLiteral("Last Price Per"), hs, m_pricesLayout->parentWidget()));
    auto *strip = new QScrollArea(m_pricesLayout->parentWidget());
    strip->setObjectName(QStringLiteral("lastPrices"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setFixedHeight(34);
    auto *inner = new QWidget(strip);
    auto *il = new QHBoxLayout(inner);
    il->setContentsMargins(0, 0, 0, 0);
    il->setSpacing(24);
    for (const history::VenderGrade &g : std::as_const(m_prices)) {
        auto *l = ui::richLabel(ui::markup(QStringLiteral("<b>%1 - </b>%2"), vhText(g.grade_type_name), rupeesText(vhText(g.grade_price))), inner);
        l->setObjectName(QStringLiteral("lastPrice"));
        ui::setLook(l, ui::Look().font(14));
        il->addWidget(l);
    }
    // The stretch takes up the spare width, so a few prices stay together at the left; with many,
    // the strip scrolls sideways.
    il->addStretch();
    strip->setWidget(inner);
    m_pricesLayout->addWidget(strip);
}

// A row's card is reused for the rows that scroll in: what it shows is made
// again for its new row (an order, a payment and a credit show different lines).
void PaymentCompanyList::fillRow(ui::TapFrame *row, const PaymentHistory &r, int index)
{
    row->setObjectName(QStringLiteral("historyRow"));
    // The row has no layout on its first fill and keeps the one made below from then on. That
    // layout is a QHBoxLayout, which the cast relies on, so no other layout type may be set on
    // these cards.
    auto *hl = static_cast<QHBoxLayout *>(row->layout());
    if (hl) {
        ui::clearLayout(hl);
    } else {
        hl = new QHBoxLayout(row);
        hl->setContentsMargins(0, 10, 0, 10);
    }
    auto *col = new QVBoxLayout;
    col->setSpacing(4);
    // There are three kinds of row: an order has credit_type "0", a payment is told by isPayment,
    // and what is neither is drawn as a credit. Payments and credits are bold throughout; an order
    // is bold just on the lines that ask for it.
    const bool order = r.credit_type == QLatin1String("0");
    const bool payment = r.isPayment();
    const bool allBold = !order;
    // Adds one line to the column: caption, dash, value and, if given, a widget at the right. The
    // fixed caption width makes the dashes and values line up from line to line. The layout is
    // returned so that a caller can exchange the value, which sits at position 2.
    const auto line = [&](const QString &label, const QString &value, bool bold, QWidget *right = nullptr,
                          const QColor &colour = QColor()) -> QHBoxLayout * {
        auto *l = new QHBoxLayout;
        l->setSpacing(8);
        ui::AppText::Style ls;
        ls.fontSize = 14;
        auto *caption = new ui::AppText(label, ls, row);
        caption->setFixedWidth(130);
        l->addWidget(caption);
        auto *dash = new ui::AppText(QStringLiteral("\u2013"), ls, row);
        l->addWidget(dash);
        ui::AppText::Style vs;
        vs.fontSize = 14;
        vs.weight = bold || allBold ? 700 : 400;
        vs.wrap = true;
        if (colour.isValid())
            vs.color = colour;
        l->addWidget(new ui::AppText(value, vs, row), 1);
        if (right)
            l->addWidget(right);
        col->addLayout(l);
        return l;
    };
    const auto amountText = [&](const QString &prefix, const QColor &colour) {
        ui::AppText::Style as;
        as.fontSize = 15;
        as.weight = 700;
        as.color = colour;
        return new ui::AppText(prefix + rupeesText(r.amount), as, row);
    };
    // The button outlives this call, so the handlers passed in copy the index and do not refer to
    // the record. The open methods look the row up in m_shown when the tap comes.
    const auto rowButton = [&](const QString &caption, std::function<void()> onTap) {
        auto *b = new QPushButton(caption, row);
        b->setObjectName(QStringLiteral("historyButton"));
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedHeight(28);
        connect(b, &QPushButton::clicked, this, std::move(onTap));
        return b;
    };
    const QColor green = ui::Theme::color(ui::Role::Success);
    const QColor red = ui::Theme::color(ui::Role::Danger);
    // "0" is open, in green; other values, an absent one among them, are closed, in red.
    const auto statusLine = [&](QWidget *right) {
        const bool open = vhText(r.status) == QLatin1String("0");
        line(QStringLiteral("Status"), open ? QStringLiteral("Open") : QStringLiteral("Closed"), true, right, open ? green : red);
    };
    if (payment) {
        line(QStringLiteral("Transaction No."), vhText(r.po_no), true);
        line(QStringLiteral("P.O. No."), r.purchase_order_number, true);
        line(QStringLiteral("Project Name"), capitalizeFirst(r.project_name), true, amountText(QStringLiteral("- "), green));
        line(QStringLiteral("Invoice No."), r.invoice_number, true);
        line(QStringLiteral("Date"), r.delivery_date, true);
        line(QStringLiteral("Payment Type"), r.payment_type, true);
    } else {
        // The number is built as rich text because an order adds a red star, when is_star_marked
        // is "1", and its sign date in a lighter weight. A credit shows the bare number.
        QString number = ui::markup(QStringLiteral("%1"), vhText(r.po_no));
        if (order && vhText(r.is_star_marked) == QLatin1String("1"))
            number += QStringLiteral(" <span style=\"color:%1\">\u2605</span>").arg(ui::Theme::css(ui::Role::Danger));
        if (order)
            number += ui::markup(QStringLiteral(" <span style=\"color:%1;font-weight:400\">(%2)</span>"), ui::Theme::css(ui::Role::MutedInk), vhText(r.po_sign_date));
        QHBoxLayout *first = line(QStringLiteral("P.O. No."), QString(), true);
        // line() makes a plain text value, so the number line is made with an empty one that is
        // then exchanged for the rich label. Position 2 depends on line() adding caption, dash and
        // value in that order. replaceWidget takes the plain widget out of the layout but does not
        // delete it, hence deleteLater.
        QWidget *plain = first->itemAt(2)->widget();
        auto *value = ui::richLabel(QStringLiteral("<b>") + number + QStringLiteral("</b>"), row);
        value->setObjectName(QStringLiteral("poNumber"));
        first->replaceWidget(plain, value);
        plain->deleteLater();
        line(QStringLiteral("Order Type"), vhText(r.order_type_comma), false);
        // An order's amount is black while due_type is "0" and red otherwise. A credit is red
        // whatever its due_type, and its amount carries a minus sign.
        const QColor amountColour = order ? (r.due_type == QLatin1String("0") ? QColor(Qt::black) : red) : red;
        line(QStringLiteral("Project Name"), capitalizeFirst(r.project_name), false,
             amountText(order ? QString() : QStringLiteral("- "), amountColour));
        line(QStringLiteral("Requested by"), r.raised_by, false);
        line(QStringLiteral("Delivery Date"), r.delivery_date, false, rowButton(QStringLiteral("VIEW INVOICE"), [this, index] { openInvoices(index); }));
        if (order) {
            // On an order the challan button sits here because the right side of the status line
            // is kept for the PAID badge. A credit has no badge, so its button goes on the status
            // line.
            line(QStringLiteral("Over Due Date"), r.due_date, false, rowButton(QStringLiteral("VIEW CHALLAN"), [this, index] { openChallans(index); }));
            QWidget *paid = nullptr;
            if (vhText(r.is_paid) == QLatin1String("1")) {
                auto *badge = new QLabel(QStringLiteral("PAID"), row);
                badge->setObjectName(QStringLiteral("paidBadge"));
                paid = badge;
            }
            statusLine(paid);
            ui::AppText::Style ps;
            ps.fontSize = 13;
            ps.color = ui::Theme::color(ui::Role::Link);
            ps.align = Qt::AlignRight;
            // Shows pending against uploaded, so 2 pending of 5 reads "Pending Invoice : 2 / 5".
            col->addWidget(new ui::AppText(QStringLiteral("Pending Invoice : ") + vhJsonText(r.pending_invoice) + QStringLiteral(" / ")
                                               + vhJsonText(r.totalInv),
                                           ps, row));
        } else {
            line(QStringLiteral("Over Due Date"), r.due_date, false);
            statusLine(rowButton(QStringLiteral("VIEW CHALLAN"), [this, index] { openChallans(index); }));
        }
    }
    hl->addLayout(col, 1);
    auto *chevron = new QLabel(row);
    chevron->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
    hl->addWidget(chevron);
    // The handler must be cleared for payments and credits too: a reused card would otherwise keep
    // the tap handler of the order it showed before, with that order's index.
    if (order)
        row->setOnTap([this, index] { openRow(index); });
    else
        row->setOnTap(nullptr);
}

// Passes on just the count; the contents are read from m_shown through the fill function. m_shown
// must therefore hold the new rows before this call.
void PaymentCompanyList::rebuildRows() { m_list->setRowCount(int(m_shown.size())); }

ui::ChoiceDialog *PaymentCompanyList::openStatusDialog()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SORT BY STATUS");
    o.mark = ui::ChoiceMark::CheckCircle;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.closeOnOutsideTap = false;
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    o.contentSize = QSize(360, 330);
    // The same list makes the lines and is copied into the callback, so the line number that comes
    // back picks the status shown there. The mark compares the raw text with m_status, as only the
    // label is capitalized.
    const QStringList options = historyStatusOptions();
    for (const QString &s : options)
        o.lines.append(ui::ChoiceDialog::Line(capitalizeFirst(s), s == m_status));
    QPointer<PaymentCompanyList> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, options](ui::ChoiceDialog *dialog, int line) {
            dialog->finish();
            // A line outside the list, such as a negative one, changes nothing, and neither does
            // an answer after the page is gone.
            if (!self || line < 0 || line >= options.size())
                return false;
            self->m_status = options.at(line);
            self->m_lastChoice = Choice::Status;
            self->applyChoice();
            return true;
        },
        {});
}

// Works like openStatusDialog, but marks the choice by grade id and not by name, and also
// refreshes the header, because the chosen grade's name stands there.
ui::ChoiceDialog *PaymentCompanyList::openGradeDialog()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SORT BY GRADE TYPE");
    o.mark = ui::ChoiceMark::CheckCircle;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.closeOnOutsideTap = false;
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    o.contentSize = QSize(360, 330);
    // A copy is needed here: an answer arriving while the dialog is open replaces m_gradeOptions,
    // and the line number must still point into the list the dialog was made from.
    const QList<history::SearchDatum> options = m_gradeOptions;
    for (const history::SearchDatum &g : options)
        o.lines.append(ui::ChoiceDialog::Line(capitalizeFirst(vhText(g.grade_name)), vhText(g.grade_id) == m_gradeId));
    QPointer<PaymentCompanyList> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, options](ui::ChoiceDialog *dialog, int line) {
            dialog->finish();
            if (!self || line < 0 || line >= options.size())
                return false;
            self->m_gradeId = vhText(options.at(line).grade_id);
            self->m_gradeName = vhText(options.at(line).grade_name);
            self->m_lastChoice = Choice::Grade;
            self->rebuildHeader();
            self->applyChoice();
            return true;
        },
        {});
}

void PaymentCompanyList::openInfo() { (new PendingInvoiceInfo(window()))->open(); }

void PaymentCompanyList::openDatePicker()
{
    // The outer dates are 1 January twenty years back and twenty years ahead: in 2024 that is 2004
    // and 2044. The date between them is today, not the current m_tillDate.
    const QDate today = QDate::currentDate();
    QPointer<PaymentCompanyList> self(this);
    ui::CalendarDateDialog::show(this, QDate(today.year() - 20, 1, 1), today, QDate(today.year() + 20, 1, 1),
                                 [self](std::optional<QDate> date) {
                                     // Without a date nothing changes and no request is sent; with
                                     // one, setTillDate fetches again, even if it equals the old
                                     // date.
                                     if (self && date)
                                         self->setTillDate(*date);
                                 });
}

// fillRow gives just orders a tap handler, but the method is public, so the index and the row kind
// are both checked again here.
void PaymentCompanyList::openRow(int shownRow)
{
    if (shownRow < 0 || shownRow >= m_shown.size() || m_shown.at(shownRow).credit_type != QLatin1String("0"))
        return;
    const PaymentHistory &r = m_shown.at(shownRow);
    ui::openScreen(PoPreviewArgs{.orderId = r.order_id, .poNo = vhText(r.po_no)}, m_context);
}

// Looks up the order id when tapped and opens a new page for it. Unlike openRow it does not check
// the kind of row; its button is made for orders and credits, not for payments.
void PaymentCompanyList::openInvoices(int shownRow)
{
    if (shownRow < 0 || shownRow >= m_shown.size())
        return;
    ui::Navigator::instance().push(new InvoiceList(m_context.projectId, m_context.projectName, m_shown.at(shownRow).order_id));
}

// Follows openInvoices, with an index outside m_shown ignored, but the page comes from
// ChalanScreen's factory function.
void PaymentCompanyList::openChallans(int shownRow)
{
    if (shownRow < 0 || shownRow >= m_shown.size())
        return;
    ui::Navigator::instance().push(ChalanScreen::viewChallanList(m_context.projectId, m_context.projectName, m_shown.at(shownRow).order_id));
}

// The payments are taken from m_shown, so the current filter and search narrow them. The total
// passed along is the raw text from the answer and does not follow the filter; before the first
// answer it is "0".
void PaymentCompanyList::openTotalPaid()
{
    ui::Navigator::instance().push(
        new PoInvoiceTotalPaidList(m_vendorName, m_context.projectName, paymentRows(m_shown), m_totals.value(1)));
}

} // namespace orvane::payments
