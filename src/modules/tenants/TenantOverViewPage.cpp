/*
 * Fills the tenant card of the overview from one server answer and lays it out anew from the kept
 * answer when the window's width changes. The first show event sends the request; its callback
 * stores the parts of the answer and calls rebuild(), which deletes the old body and makes the
 * four panels and the link again. The panel builders read the stored answer, and two of them
 * m_inner, so rebuild() sets that width before it calls them. While the stored flag is not "1"
 * there is no body and the card has no size. One event filter serves both the watched window and
 * the link.
 */
#include "modules/tenants/TenantOverViewPage.h"

#include "modules/tenants/TenantRecords.h"
#include "core/Preferences.h"
#include "ui/Look.h"
#include "ui/kit/CardFrame.h"
#include "ui/Navigator.h"
#include "ui/OverviewCard.h"
#include "ui/RequestRoad.h"
#include "ui/charts/ChartView.h"
#include "ui/kit/FoldingLayout.h"
#include "ui/kit/FoldingTable.h"
#include "ui/kit/Kit.h"
#include "ui/kit/RunText.h"
#include "ui/kit/WholeText.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace orvane::tenants {

namespace {
// Blue is for labels; yellow, green and orange tie each slice of the doughnut to its row of
// figures. Change a colour here rather than at one use, or slice and row no longer match.
const QColor kTenantBlue = ui::Theme::color(ui::Role::ChartBlue);
const QColor kTenantGreen = ui::Theme::color(ui::Role::ChartGreen);
const QColor kTenantYellow = ui::Theme::color(ui::Role::ChartYellow);
const QColor kTenantOrange = ui::Theme::color(ui::Role::ChartOrange);

ui::AppText *tenantText(const QString &text, qreal size, const QColor &colour, QWidget *parent,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, int weight = 400)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.color = colour;
    s.align = align;
    s.weight = weight;
    auto *t = new ui::AppText(text, s, parent);
    t->setObjectName(QStringLiteral("tenantText"));
    // Too long for its place, a text wraps between words, never inside one.
    ui::keepWordsWhole(t);
    return t;
}

// The style alone, for the runs of a RunText, where one widget carries several colours and
// tenantText() would give a widget for each piece.
ui::AppText::Style tenantStyle(qreal size, const QColor &colour)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.color = colour;
    s.align = Qt::AlignCenter;
    return s;
}

QFrame *tenantBox(QWidget *parent)
{
    auto *f = new ui::CardFrame(QStringLiteral("tenantBox"), ui::CardFrame::Shape().filled(ui::Role::TenantBox).noBorder(), parent);
    f->setAttribute(Qt::WA_StyledBackground);
    return f;
}

QFrame *tenantLine(QWidget *parent, bool vertical)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QStringLiteral("tenantLine"));
    f->setAttribute(Qt::WA_StyledBackground);
    // The selector finds the line by its object name, so this string and the name set above have
    // to change together.
    ui::setLook(f, ui::Look(QStringLiteral("#tenantLine")).fill(ui::Role::SecondaryInk));
    if (vertical)
        f->setFixedWidth(1);
    else
        f->setFixedHeight(1);
    return f;
}

QWidget *tenantHeading(const QString &text, QWidget *parent)
{
    ui::AppText::Style s;
    s.fontSize = 20;
    s.color = Qt::white;
    return ui::markerHeading(text, s, parent, true);
}

// A figure missing from the answer becomes empty text, so its row or caption still stands, with
// nothing beside it.
QString value(const std::optional<QString> &v) { return v.value_or(QString()); }
} // namespace

TenantOverViewPage::TenantOverViewPage(const ProjectContext &context, QWidget *parent) : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("TenantOverViewPage"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::CardFrame::look(QStringLiteral("TenantOverViewPage"), ui::CardFrame::Shape().corners(8).filled(ui::Role::Primary).outlined(ui::Role::TenantPanelOutline)));
    setFixedSize(0, 0); // nothing until tenant management is reported active
}

void TenantOverViewPage::showEvent(QShowEvent *e)
{
    QFrame::showEvent(e);
    // Like the other overview cards, the card is a third of the window wide
    // less 50, and follows the window as it is resized.
    if (window() != m_window) {
        // The card may be shown again inside another window; without this the old window's resizes
        // would go on reaching the filter. m_window is a QPointer, so a window already destroyed
        // reads as null here.
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        // A card that is itself the window is not watched, so the size rebuild() gives it does not
        // come back as a resize to answer.
        if (m_window && m_window != this)
            m_window->installEventFilter(this);
    }
    // Show events come again each time the card is hidden and shown; the flag is set before the
    // request goes out, so a second show while the answer is awaited sends nothing.
    if (m_started)
        return;
    m_started = true;
    getAllLeadOverview();
}

void TenantOverViewPage::getAllLeadOverview()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId}};
    // The card may be destroyed before the answer comes. The QPointer then reads null and the
    // callback leaves without touching it.
    QPointer<TenantOverViewPage> self(this);
    // Nothing is asked without a signed-in user.
    ui::RequestRoad::post(this, kTenantDashbord, fields, ui::RoadOptions{},
                                                     [self](const ResTenantDashbordResponse &r) {
                                                         if (!self)
                                                             return;
                                                         // All parts are stored before rebuild(), which reads
                                                         // them, and they are kept so that a later change of
                                                         // width needs no new request.
                                                         self->m_moduleFlag = r.tenant_module.value_or(QString());
                                                         self->m_tab = r.tenant_tab;
                                                         self->m_pie = r.tenant_pie;
                                                         self->m_rent = r.tenant_rent;
                                                         self->m_area = r.tenant_addintiona_area;
                                                         self->rebuild();
                                                     });
}

void TenantOverViewPage::rebuild()
{
    // The chart and the link are children of the body and go with it, so m_chart is cleared too;
    // chart() would otherwise hand out a dangling pointer.
    delete m_body;
    m_body = nullptr;
    m_chart = nullptr;
    if (!isShown()) {
        setFixedSize(0, 0);
        return;
    }
    const int windowWidth = window() ? window()->width() : 1280;
    // Remembered so that eventFilter() can tell a change of width from a resize in height alone,
    // which needs no new layout.
    m_builtWidth = windowWidth;
    const int w = qMax(200, ui::OverviewCard::widthFor(windowWidth));
    m_body = new QWidget(this);
    auto *lay = new QVBoxLayout(m_body);
    lay->setContentsMargins(14, 10, 14, 10);
    lay->setSpacing(14);
    // The width between the side margins of 14 set above: a card of 376 leaves 376 - 28 = 348, and
    // the smallest card of 200 leaves 172. Change the margins and this together.
    m_inner = w - 2 * 14;
    lay->addWidget(TotalTenantCol1(m_body));
    lay->addWidget(TotalTenantCol2(m_body));
    lay->addWidget(TenanatRentCol(m_body));
    lay->addWidget(AdditionalAreaCol(m_body));
    ui::AppText::Style ls;
    ls.fontSize = 14;
    ls.color = ui::Theme::color(ui::Role::FaintInk);
    ls.underline = true;
    ls.align = Qt::AlignCenter;
    auto *link = new ui::AppText(QStringLiteral("View More"), ls, m_body);
    link->setObjectName(QStringLiteral("viewMoreLink"));
    link->setCursor(Qt::PointingHandCursor);
    // The text has no click signal to connect to here, so the card watches its mouse events and
    // opens the list from eventFilter().
    link->installEventFilter(this);
    lay->addWidget(link);
    m_body->setFixedWidth(w);
    // Wrapped texts grow taller as the card narrows, so the height is asked for this exact width;
    // the plain size hint serves only where the layout has no such dependence.
    const int h = m_body->hasHeightForWidth() ? m_body->heightForWidth(w) : m_body->sizeHint().height();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(w, h);
    // The card has no layout of its own, so the body is placed by hand.
    m_body->setGeometry(0, 0, w, h);
    // A child made after its parent became visible stays hidden until it is shown explicitly.
    m_body->show();
    link->setProperty("tenantLink", true); // a tap opens the tenant list (eventFilter)
}

QWidget *TenantOverViewPage::TotalTenantCol1(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(tenantText(QStringLiteral("TENANT"), 20, Qt::white, panel, Qt::AlignCenter, 600));
    // The marker, "Total Tenants:" and the figure in green, on one centred
    // line or, in a narrow card, the figure on the next.
    auto *total = new ui::RunText({{QStringLiteral("Total Tenants: "), tenantStyle(20, Qt::white)},
                                   {value(m_tab ? m_tab->total_tenant : std::nullopt), tenantStyle(20, kTenantGreen)}},
                                  panel);
    total->setObjectName(QStringLiteral("totalTenants"));
    v->addWidget(ui::markerRow(total, panel, true));
    // Two halves side by side, each as wide as the other, or one over the
    // other where the card has no room for both.
    QFrame *box = tenantBox(panel);
    auto *h = new ui::FoldingLayout(box, 8, 6);
    h->setContentsMargins(8, 8, 8, 8);
    h->setMeasure(ui::FoldingLayout::Measure::Minimum);
    const auto half = [&](const QString &label, const std::optional<QString> &figure) {
        auto *w = new QWidget(box);
        auto *c = new QVBoxLayout(w);
        c->setContentsMargins(0, 0, 0, 0);
        c->addWidget(tenantText(label, 14, kTenantBlue, w, Qt::AlignCenter));
        c->addWidget(tenantText(value(figure), 18, Qt::white, w, Qt::AlignCenter));
        return w;
    };
    QWidget *residential = half(QStringLiteral("Residential"), m_tab ? m_tab->recidential : std::nullopt);
    QWidget *other = half(QStringLiteral("Non-Residential"), m_tab ? m_tab->non_recidential : std::nullopt);
    // The wider minimum goes to both halves, so the rule between them stays in the middle:
    // minimums of 70 and 110 make both 110.
    const int halfWidth = qMax(residential->minimumSizeHint().width(), other->minimumSizeHint().width());
    residential->setMinimumWidth(halfWidth);
    other->setMinimumWidth(halfWidth);
    h->addWidget(residential, 1);
    h->addRule(tenantLine(box, true), 44, 60);
    h->addWidget(other, 1);
    v->addWidget(box);
    return panel;
}

QWidget *TenantOverViewPage::TotalTenantCol2(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    // The slices need numbers, which consentShares() derives from the answer; the rows beside the
    // chart show the answer's own texts instead. The "Total" slice is a constant 100 and does not
    // follow the T.O.T figure.
    const ConsentShares shares = consentShares(m_pie);
    const QList<ui::ChartData> points{{QStringLiteral("PAAA"), shares.paaa, kTenantYellow},
                                      {QStringLiteral("Consents"), shares.consents, kTenantGreen},
                                      {QStringLiteral("Total"), 100, kTenantOrange}};
    ui::ChartOptions o;
    o.tooltips = false;
    o.dataLabels = false;
    o.pieSize = 0.8;
    o.holeSize = 0.4;
    o.sliceBorderColor = Qt::black;
    m_chart = ui::ChartView::pie(points, o, panel);
    m_chart->setObjectName(QStringLiteral("consentChart"));
    m_chart->setFixedSize(160, 160);
    auto *linesBox = new QWidget(panel);
    auto *lines = new QVBoxLayout(linesBox);
    lines->setContentsMargins(0, 0, 0, 0);
    const QList<std::tuple<QString, std::optional<QString>, QColor>> rows{
        {QStringLiteral("PAAA:"), m_pie ? m_pie->paaa : std::nullopt, kTenantYellow},
        {QStringLiteral("Consents:"), m_pie ? m_pie->consents : std::nullopt, kTenantGreen},
        {QStringLiteral("T.O.T:"), m_pie ? m_pie->tototal : std::nullopt, kTenantOrange}};
    for (const auto &[caption, figure, colour] : rows) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(tenantText(QStringLiteral("• "), 16, colour, linesBox), 0, Qt::AlignTop);
        auto *c = tenantText(caption, 16, Qt::white, linesBox);
        // setFixedWidth() replaces the minimum width, so that is read first: a caption needing 120
        // gets 120, not 100.
        c->setFixedWidth(qMax(100, c->minimumWidth())); // the captions in a column of 100
        row->addWidget(c, 0, Qt::AlignTop);
        row->addWidget(tenantText(value(figure), 16, colour, linesBox), 1, Qt::AlignTop);
        lines->addLayout(row);
    }
    // The chart and its lines spaced evenly along a row, or the lines under
    // the chart in a card too narrow for both.
    const int spacing = 12;
    // The panel has no geometry yet, so the choice rests on m_inner. The chart's 160, the gap of
    // 12, the caption's 100 and two row gaps of 6 already make 284 before bullet and figure, so
    // the smallest card, with 172 inside, always stacks them.
    if (m_chart->width() + spacing + linesBox->sizeHint().width() <= m_inner) {
        auto *h = new QHBoxLayout(panel);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        h->addStretch(1);
        h->addWidget(m_chart);
        h->addStretch(1);
        h->addWidget(linesBox);
        h->addStretch(1);
    } else {
        auto *v = new QVBoxLayout(panel);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(spacing);
        v->addWidget(m_chart, 0, Qt::AlignHCenter);
        v->addWidget(linesBox, 0, Qt::AlignHCenter);
    }
    return panel;
}

QWidget *TenantOverViewPage::TenanatRentCol(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(tenantHeading(QStringLiteral("Rent"), panel));
    QFrame *box = tenantBox(panel);
    auto *bl = new QVBoxLayout(box);
    bl->setContentsMargins(0, 0, 0, 0);
    // The first column 30 % of the panel, the figures 20 % each, thin lines
    // between them; in a narrow card each row's name over its figures, and
    // narrower still each row a block with the headings beside its figures.
    auto *table = new ui::FoldingTable({30, 20, 20, 20}, box);
    table->setObjectName(QStringLiteral("rentTable"));
    table->setMargins(QMargins(8, 8, 8, 8));
    table->setSpacing(6, 6);
    // Gives a function that builds the heading under whatever parent the table passes, so one
    // heading can be made more than once. The text is captured by value because that function
    // outlives this call.
    const auto head = [](const QString &text) {
        return [text](QWidget *p) -> QWidget * { return tenantText(text, 14, kTenantBlue, p, Qt::AlignCenter); };
    };
    // The first heading is left empty because that column holds the names of the rows.
    table->setHeadings({{}, head(QStringLiteral("Total")), head(QStringLiteral("Paid")), head(QStringLiteral("Balance"))});
    table->setRulesAfter({0, 1, 2}, [](QWidget *p) { return tenantLine(p, true); });
    for (const TenantRent &r : m_rent)
        table->addRow({tenantText(value(r.name), 14, kTenantBlue, table), tenantText(value(r.total), 14, Qt::white, table, Qt::AlignCenter),
                       tenantText(value(r.paid), 14, Qt::white, table, Qt::AlignCenter),
                       tenantText(value(r.balance), 14, Qt::white, table, Qt::AlignCenter)});
    // Called once the headings, rules and rows are in, with the panel's width passed in because
    // the table has not been laid out yet.
    table->arrange(m_inner);
    bl->addWidget(table);
    v->addWidget(box);
    return panel;
}

QWidget *TenantOverViewPage::AdditionalAreaCol(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(tenantHeading(QStringLiteral("Additional Area (Total)"), panel));
    QFrame *box = tenantBox(panel);
    auto *bv = new QVBoxLayout(box);
    bv->setContentsMargins(10, 8, 10, 8);
    bv->setSpacing(4);
    for (int i = 0; i < m_area.size(); ++i) {
        // The name at the left, its total at the right, or under the name on
        // the right where the line has no room for both.
        auto *row = new ui::FoldingLayout(nullptr, 8, 2);
        row->addWidget(tenantText(value(m_area.at(i).name), 14, kTenantBlue, box), 1);
        row->addWidget(tenantText(value(m_area.at(i).total), 14, Qt::white, box, Qt::AlignRight | Qt::AlignVCenter), 0, Qt::AlignRight);
        // A layout can only be added to another while it has no parent, hence the nullptr above.
        // The labels have the box as parent, since a layout cannot own widgets.
        bv->addLayout(row);
        // A line goes between entries and not after the last: three areas get two lines.
        if (i + 1 < m_area.size())
            bv->addWidget(tenantLine(box, false));
    }
    // With no areas the box would shrink to its margins; this keeps a visible strip under the
    // heading.
    box->setMinimumHeight(24);
    v->addWidget(box);
    return panel;
}

QStringList TenantOverViewPage::shownTexts() const
{
    QStringList out;
    if (!m_body)
        return out;
    // Plain texts come first and the runs of the total line after them, so the list does not
    // follow the order on screen. Runs are trimmed: "Total Tenants: " is read back as "Total
    // Tenants:".
    for (ui::AppText *t : m_body->findChildren<ui::AppText *>())
        out << t->fullText();
    for (ui::RunText *t : m_body->findChildren<ui::RunText *>())
        for (const ui::RunText::Run &r : t->runs())
            out << r.text.trimmed();
    return out;
}

NotificationArgs TenantOverViewPage::viewMoreArgs() const
{
    // The tower's id travels inside `response`, while its name and the project's fields sit on the
    // arguments themselves.
    NotificationArgs args;
    args.project_id = m_context.projectId;
    args.project_name = m_context.projectName;
    args.towar_name = m_context.towerName;
    args.response.towar_id = m_context.towerId;
    return args;
}

void TenantOverViewPage::openTenantList()
{
    ui::Navigator::instance().pushNamed(QStringLiteral("/tenantManagementScreen"), viewMoreArgs());
}

bool TenantOverViewPage::eventFilter(QObject *watched, QEvent *event)
{
    // Without a body there is nothing to fit, so resizes before the answer are ignored. False is
    // returned so that the window still handles its own resize.
    if (watched == m_window && event->type() == QEvent::Resize && m_body && m_window->width() != m_builtWidth) {
        rebuild();
        return false;
    }
    // The property marks the link, so a mouse release on the watched window passes on untouched.
    if (event->type() == QEvent::MouseButtonRelease && watched->property("tenantLink").toBool()) {
        openTenantList();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvane::tenants
