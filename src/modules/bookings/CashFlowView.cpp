/*
 * Fetches the cash flow of a project or tower and shows it as a table of stages with a bar of
 * totals. The constructor builds a stack of three pages (busy, failure, content) and ends with
 * load(), whose answer fills the stages and totals and calls rebuild(). The GST switch and
 * setGst() lead to the same reload, and the retry button calls load() directly. Requests are
 * numbered so that a late answer to an older one is dropped. Once figures have been shown, a
 * failed reload leaves them in place.
 */
#include "modules/bookings/CashFlowView.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/bookings/BookingsWidgets.h"
#include "modules/bookings/BookingsRecords.h"
#include "ui/Marks.h"
#include "ui/RequestRoad.h"
#include "ui/ToggleSwitch.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace orvane::bookings {

namespace {

// A figure of the table that opens its detail: a link-like button, its caption at the right end.
QPushButton *figureButton(const QString &text, ui::Role ink, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    ui::setLook(b, ui::LinkButton::look(ui::LinkButton::defaultShape().corners(-1).pad(-1, -1).caption(14).alignRight(), ink));
    return b;
}

} // namespace

CashFlowView::CashFlowView(const ProjectContext &context, bool gst, QWidget *parent) : QWidget(parent), m_context(context), m_gst(gst)
{
    setObjectName(QStringLiteral("CashFlowView"));
    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    // The busy page has to be added first: load() selects it by index 0.
    m_stack->addWidget(busyPage(body));
    QPushButton *retry = nullptr;
    // The panel creates the retry button and hands it back through `retry`, so the connection has
    // to come after this call.
    m_failure = ui::loadFailurePanel(QStringLiteral("The cash flow could not be loaded."), body, &retry);
    connect(retry, &QPushButton::clicked, this, &CashFlowView::load);
    m_stack->addWidget(m_failure);

    m_content = new QWidget(body);
    auto *v = new QVBoxLayout(m_content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(24, 10, 24, 10);
    top->addWidget(bookingText(QStringLiteral("CASH FLOW"), 18, 700, Qt::black, m_content), 1);
    top->addWidget(bookingText(QStringLiteral("GST"), 16, 500, Qt::black, m_content));
    m_switch = new ui::ToggleSwitch(m_content);
    m_switch->setObjectName(QStringLiteral("gstSwitch"));
    // Set ahead of the connection, so giving the switch its first state does not call setGst().
    m_switch->setChecked(m_gst);
    connect(m_switch, &QAbstractButton::toggled, this, &CashFlowView::setGst);
    top->addWidget(m_switch);
    v->addLayout(top);
    auto *heads = new QWidget(m_content);
    heads->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(heads, ui::Look().fill(ui::Role::Primary));
    auto *hh = new QHBoxLayout(heads);
    hh->setContentsMargins(24, 8, 24, 8);
    const QString titles[4] = {QStringLiteral("TITLE"), QStringLiteral("COLLECTABLE(\u20B9)"), QStringLiteral("COLLECTED(\u20B9)"),
                               QStringLiteral("BALANCE(\u20B9)")};
    // The title column has stretch 3 and each figure column 2, the same shares rebuild() gives the
    // cells of a row. Change both together, or the headings drift away from their figures.
    for (int i = 0; i < 4; ++i)
        hh->addWidget(bookingText(titles[i], 13, 700, Qt::white, heads, false, i ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter),
                      i ? 2 : 3);
    // Leaves room for the mark at the end of each row, which rebuild() makes 30 wide.
    hh->addSpacing(30);
    v->addWidget(heads);
    auto *area = new QScrollArea(m_content);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *inner = new QWidget(area);
    m_rows = new QVBoxLayout(inner);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // This stretch stays the last item and keeps a short table at the top; rebuild() inserts its
    // rows in front of it.
    m_rows->addStretch(1);
    area->setWidget(inner);
    v->addWidget(area, 1);
    auto *bar = new QWidget(m_content);
    bar->setObjectName(QStringLiteral("cashTotalsBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(bar, ui::Look(QStringLiteral("#cashTotalsBar")).fill(ui::Role::Tint));
    auto *bh = new QHBoxLayout(bar);
    bh->setContentsMargins(24, 8, 24, 8);
    const QString labels[3] = {QStringLiteral("Total Collectable"), QStringLiteral("Total Collected"), QStringLiteral("Total Balance")};
    for (int i = 0; i < 3; ++i) {
        auto *cell = new QVBoxLayout;
        cell->addWidget(bookingText(labels[i], 13, 600, Qt::black, bar, false, Qt::AlignCenter));
        m_totalTexts[i] = bookingText({}, 15, 700, Qt::black, bar, false, Qt::AlignCenter);
        cell->addWidget(m_totalTexts[i]);
        // The last cell holds two texts, the total balance and the red total under it. That makes
        // four entries in m_totalTexts, in the order totalsTexts() returns them.
        if (i == 2) {
            m_totalTexts[3] = bookingText({}, 15, 700, ui::Theme::color(ui::Role::Danger), bar, false, Qt::AlignCenter);
            m_totalTexts[3]->setObjectName(QStringLiteral("redTotal"));
            cell->addWidget(m_totalTexts[3]);
        }
        bh->addLayout(cell, 1);
    }
    v->addWidget(bar);
    m_stack->addWidget(m_content);
    pageFrame(this, pageTitle(m_context), body);
    // Comes last because load() uses the stack and the pages made above.
    load();
}

// Keeps switch and m_gst in step whether the change comes from code or from a tap. Called with
// true while the switch is off, it checks the switch, whose toggled() calls this again; that
// second call finds the switch right, sets m_gst and loads, so one request goes out and not two.
void CashFlowView::setGst(bool on)
{
    if (m_switch->isChecked() != on) {
        m_switch->setChecked(on); // toggled() comes back here
        return;
    }
    // Asking for the state already in force sends no request.
    if (m_gst == on)
        return;
    m_gst = on;
    load();
}

void CashFlowView::load()
{
    // Each call takes the next number and its callbacks keep a copy. If the switch is flipped
    // twice quickly, requests 2 and 3 are under way, and the answer to 2 no longer matches
    // m_request and is ignored.
    const quint64 request = ++m_request;
    // The busy page appears only while there are no figures yet; a later reload leaves the old
    // ones on show until the new ones arrive.
    if (m_body != Body::Shown)
        m_stack->setCurrentIndex(0);
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_context.projectId);
    f.set(QStringLiteral("towar_id"), m_context.towerId);
    f.set(QStringLiteral("cash_flow_gst"), m_gst ? QStringLiteral("1") : QStringLiteral("0"));
    // Serves both a failed request and an answer that cannot be used, so the two end on the same
    // page. It captures `request` by value, as `failed` itself is copied into the answer callback.
    auto failed = [this, request](const ui::RoadFailure &failure) {
        if (request != m_request || m_body == Body::Shown)
            return; // the figures on show stay
        m_body = Body::Failed;
        ui::setLoadFailureDetail(m_failure, ui::RequestRoad::failureText(failure));
        m_stack->setCurrentWidget(m_failure);
    };
    ui::RequestRoad::post(
        this, kGetCaseFlowDetails, f, ui::RoadOptions::quiet(),
        [this, request, failed](const ResponseGetCashFlow &r) {
            // Only the answer to the newest request (the switch as it stands) is shown.
            if (request != m_request)
                return;
            // An answer needs a totals bar and a red total to count. Both are checked before a
            // member changes, so an unusable answer cannot leave half of the old figures mixed
            // with the new.
            const std::optional<double> red = redTotal(r.cash_flow_list);
            if (!r.sales_total_bar || !red) {
                failed(ui::RoadFailure{ui::RoadFailure::Unreadable, 200, QString(), {}});
                return;
            }
            // The members are set ahead of rebuild(), which reads the stages and totals from them
            // and takes no arguments.
            m_stages = r.cash_flow_list;
            m_totals = r.sales_total_bar;
            m_redTotal = *red;
            m_body = Body::Shown;
            rebuild();
            m_stack->setCurrentWidget(m_content);
        },
        failed);
}

QString CashFlowView::redTotalText() const { return currencyFormat(m_redTotal); }

QStringList CashFlowView::totalsTexts() const
{
    // Without an answer so far, a default totals bar stands in, so the list still has four texts.
    const SalesTotalBar t = m_totals.value_or(SalesTotalBar{});
    return {amountText(t.total_collectable_bill), amountText(t.total_collected), amountText(t.total_balance), redTotalText()};
}

// `stage` must be a valid index, as at() does not accept others. The order is fixed: rebuild()
// reads the name at 0, the date at 1 and the figures from 2 on.
QStringList CashFlowView::rowTexts(int stage) const
{
    const CashFlowList &s = m_stages.at(stage);
    return {textOf(s.name), stageDateText(s), plainAmountText(s.collectable_bill), plainAmountText(s.collected), plainAmountText(s.balance)};
}

// Red needs payment type "1" and a balance above zero. With type "1", "250" is red and "0" is not;
// a balance that cannot be read as a number counts as 0 and is not red either.
bool CashFlowView::balanceIsRed(int stage) const
{
    const CashFlowList &s = m_stages.at(stage);
    return s.cash_flow_payment_type == QStringLiteral("1") && parseNumber(textOf(s.balance)).value_or(0) > 0;
}

// Throws the old rows away and makes new ones from m_stages. Deleting a widget also takes it out
// of its layout, so the stretch is all that stays in m_rows.
void CashFlowView::rebuild()
{
    qDeleteAll(m_rowWidgets);
    m_rowWidgets.clear();
    for (int i = 0; i < m_stages.size(); ++i) {
        const QStringList t = rowTexts(i);
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("stageRow"));
        auto *rv = new QVBoxLayout(row);
        rv->setContentsMargins(24, 6, 24, 0);
        auto *h = new QHBoxLayout;
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        names->addWidget(bookingText(t.at(0), 14, 600, Qt::black, row, true));
        if (!t.at(1).isEmpty())
            names->addWidget(bookingText(t.at(1), 12, 400, ui::Theme::color(ui::Role::SecondaryInk), row));
        h->addLayout(names, 3);
        const QString figures[3] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
        for (int f = 0; f < 3; ++f) {
            // Figure f is text 2 + f: collectable at 2, collected at 3, balance at 4. Only the
            // balance can turn red.
            auto *b = figureButton(t.at(2 + f), f == 2 && balanceIsRed(i) ? ui::Role::Danger : ui::Role::Ink, row);
            b->setObjectName(QStringLiteral("figure%1").arg(f));
            // The stage is captured as an index, which holds because load() rebuilds the rows
            // whenever it replaces m_stages.
            connect(b, &QPushButton::clicked, this, [this, i, figure = figures[f]] { openFigure(i, figure); });
            h->addWidget(b, 2);
        }
        auto *mark = new ui::LinkButton(QString(), row, {}, ui::LinkButton::defaultShape().corners(-1).pad(-1, -1));
        mark->setFlat(true);
        mark->setAccessibleName(textOf(m_stages.at(i).name));
        mark->setIcon(ui::markIcon(m_stages.at(i).cash_flow_payment_type == QStringLiteral("1") ? ui::Mark::Check : ui::Mark::Circle));
        mark->setIconSize(QSize(20, 20));
        mark->setFixedWidth(30);
        // A tap on the mark opens the same detail as a tap on the balance.
        connect(mark, &QPushButton::clicked, this, [this, i] { openFigure(i, QStringLiteral("2")); });
        h->addWidget(mark);
        rv->addLayout(h);
        rv->addWidget(hLine(row));
        // count() - 1 is the place of the stretch. The first row goes in at 0 while the stretch is
        // alone, the second at 1, so the rows keep the order of the stages.
        m_rows->insertWidget(m_rows->count() - 1, row);
        m_rowWidgets << row;
    }
    const QStringList totals = totalsTexts();
    for (int i = 0; i < 4; ++i)
        m_totalTexts[i]->setText(totals.at(i));
}

// An index outside the stages is ignored. The amounts go on as the server's texts, not in the
// formatted form of the row, along with the GST state in force at the tap.
void CashFlowView::openFigure(int stage, const QString &figure)
{
    if (stage < 0 || stage >= m_stages.size())
        return;
    const CashFlowList &s = m_stages.at(stage);
    openScreen(sales::BrokerBuyersArgs{.mode = QStringLiteral("CASHFLOW"),
                                       .id = textOf(s.id),
                                       .name = textOf(s.name),
                                       .selectedTotal = figure,
                                       .typeId = textOf(s.select_type_id),
                                       .gst = m_gst,
                                       .collectable = textOf(s.collectable_bill),
                                       .collected = textOf(s.collected),
                                       .balance = textOf(s.balance)},
               m_context);
}

} // namespace orvane::bookings
