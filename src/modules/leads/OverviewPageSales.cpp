/*
 * Shows the lead dashboard of one project or tower and reloads it for a chosen span of dates. The
 * constructor builds the title bar, the date filter and two rows of three panels, then queues the
 * first request. Each request reads the two date fields as they stand, checks the answer in steps,
 * and only a good answer reaches take(), which spreads it over the panels. The pickers merely fill
 * the fields; nothing is asked until submit() or reset() runs. Callbacks that may come late hold a
 * QPointer, because the page can be closed in the meantime.
 */
#include "OverviewPageSales.h"

#include "LeadDashboardPanels.h"
#include "LeadWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/DatePicker.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"

#include "modules/leads/LeadDashboardRecords.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::leads {

namespace {

// Turns a mouse release on a date field into a call of its callback. Parented to the field it
// watches, it needs no clean-up of its own.
class OverviewDateTap : public QObject {
public:
    OverviewDateTap(QWidget *w, std::function<void()> tap) : QObject(w), m_tap(std::move(tap)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            m_tap();
            // Swallows the release, so the line edit doesn't handle it as well.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_tap;
};

} // namespace

OverviewPageSales::OverviewPageSales(const Arguments &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("OverviewPageSales"));
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this object only, so the dark fill isn't passed on to the child widgets
    // by the style sheet.
    ui::setLook(this, ui::Look(QStringLiteral("#OverviewPageSales")).fill(ui::Role::Primary));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(title(), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(m_title);

    auto *scroll = new QScrollArea(this);
    // Lets the body grow with the window. When the window is narrower than the body's minimum
    // width, the area scrolls instead of squeezing the fixed-width filter and panels.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    ui::setLook(scroll, ui::Look(QStringLiteral("QScrollArea")).fill(ui::Role::Primary));
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("overviewBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(body, ui::Look(QStringLiteral("#overviewBody")).fill(ui::Role::Primary));
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(20, 14, 20, 20);
    bl->setSpacing(14);
    auto *heading = leadLabel(QStringLiteral("Lead Overview"), 22, body, 700, Qt::white);
    heading->setAlignment(Qt::AlignCenter);
    bl->addWidget(heading);

    auto *filter = new QWidget(body);
    filter->setFixedWidth(1000);
    auto *fl = new QHBoxLayout(filter);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(10);
    fl->addWidget(leadLabel(QStringLiteral("Filter"), 16, filter, 600, Qt::white));
    m_from = dateBox(QStringLiteral("Select From Date"), filter);
    m_to = dateBox(QStringLiteral("Select To Date"), filter);
    m_from->setObjectName(QStringLiteral("overviewFrom"));
    m_to->setObjectName(QStringLiteral("overviewTo"));
    fl->addWidget(m_from, 1);
    fl->addWidget(m_to, 1);
    // The fields are read-only, so these taps are the user's way to a date. The filters belong to
    // the fields, which is why the pointers aren't kept.
    new OverviewDateTap(m_from, [this] { pickFromDate(); });
    new OverviewDateTap(m_to, [this] { pickToDate(); });
    // A green "Submit" and an outlined "Reset" on the black page, 38 high with bold captions.
    const ui::ButtonShape shape = ui::ButtonShape().tall(38).plainWidth().corners(4).pad(0, 18).caption(0, ui::Theme::Weight::Bold);
    fl->addWidget(new ui::PrimaryButton(QStringLiteral("Submit"), filter, [this] { submit(); },
                                        ui::ButtonShape(shape).roles(ui::Role::BrightSuccess, ui::Role::OnPrimary)));
    fl->addWidget(new ui::BarButton(QStringLiteral("Reset"), filter, [this] { reset(); }, shape));
    bl->addWidget(filter, 0, Qt::AlignHCenter);

    m_leads = new LeadFollowUpCol(body);
    m_potential = new PotentialCleint(body);
    m_active = new ActiveSalesExecutive(body);
    m_sources = new SourceCol(QStringLiteral("Sources (Top 5)"), body);
    m_budget = new BudgetCol(body);
    m_reasons = new LostReasonLead(body);
    // The nesting is the screen order, three panels to a row. The loop also collects them in
    // m_columns, through which resizeEvent() sets their width; a panel added here is resized
    // without further work.
    const QList<QList<QWidget *>> rows{{m_leads, m_potential, m_active}, {m_sources, m_budget, m_reasons}};
    for (const QList<QWidget *> &row : rows) {
        auto *rl = new QHBoxLayout;
        rl->setSpacing(16);
        // This stretch and the one after the panels share the spare width and keep the row
        // centred.
        rl->addStretch(1);
        for (QWidget *panel : row) {
            rl->addWidget(panel, 0, Qt::AlignTop);
            m_columns.append(panel);
        }
        rl->addStretch(1);
        bl->addLayout(rl);
    }
    bl->addStretch(1);
    scroll->setWidget(body);
    root->addWidget(scroll, 1);

    // The first load waits for the first frame.
    QTimer::singleShot(0, this, [this] { getAllLeadOverview(); });
}

QString OverviewPageSales::title() const { return ui::projectTowerTitle(m_args.projectName, m_args.towerName); }

void OverviewPageSales::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Each panel gets 30% of the page, but at least 300 px. A page 1400 wide gives 420 each: 1260
    // with two gaps of 16 and margins of 20 makes 1332, which fits. At 900 wide, 270 is raised to
    // 300 and the row needs 972, so the body scrolls sideways. While m_columns is still empty, a
    // resize changes nothing here.
    const int w = std::max(300, int(width() * 0.3));
    for (QWidget *c : m_columns)
        c->setFixedWidth(w);
}

void OverviewPageSales::getAllLeadOverview()
{
    // The dates go out as the fields' texts, so an unset date is sent as an empty string. The
    // stored mobile number serves as the user id, or an empty text when none is stored.
    FormFields fields{{QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString())},
                      {QStringLiteral("project_id"), m_args.projectId},
                      {QStringLiteral("tower_id"), m_args.towerId},
                      {QStringLiteral("start_date"), m_from->text()},
                      {QStringLiteral("end_date"), m_to->text()}};
    ui::RoadOptions o;
    o.darkLoading = true;
    QPointer<OverviewPageSales> self(this);
    // Runs when the answer is there. The order matters: the status first, then whether the body
    // can be read and holds a response, then the server's own error code, and the panels last.
    // Returning a failure at any step leaves the panels untouched.
    ui::RequestRoad::Interpreter read = [self](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = resSalesLeadDashbordFromJson(r.body);
        if (!parsed || !parsed->response)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QStringLiteral("response: null") : parsed.error(), r.body};
        // Only "0" counts as success. A missing code becomes an empty text and is therefore a
        // failure too.
        if (parsed->response->error_code.value_or(QString()) != QLatin1String("0"))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, parsed->response->msg.value_or(QString()), r.body};
        // The page may have been closed while the request ran. The answer still counts as good
        // then, but nothing is drawn.
        if (self)
            self->take(*parsed->response);
        return std::nullopt;
    };
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kSalesLeadDashbord, fields), o,
                         std::move(read), {});
}

void OverviewPageSales::take(const ResSalesLeadDashbordResponse &a)
{
    // Worked out before the panels are filled, because the first panel takes the shares along with
    // the counts; sharePoints() hands out the same list.
    m_shares = leadSharePoints(a.lead_module);
    m_leads->setData(a.lead_module, a.followUp, m_shares);
    // A group missing from the answer becomes an empty list, so the panel drops the figures of the
    // previous span instead of keeping them beside new ones. The lead sources below are treated
    // alike.
    m_potential->setData(a.potential_client ? a.potential_client->potential : QList<Potential>{});
    m_active->setData(a.active_sales_exe, a.active_chennel_part);
    m_sources->setData(a.lead_source ? a.lead_source->getLeadSource : QList<GetLeadSource>{});
    m_budget->setData(a.budget);
    m_reasons->setData(a.reason);
}

void OverviewPageSales::pickFromDate()
{
    QPointer<OverviewPageSales> self(this);
    // Opens on the day picked last, or today at first, and offers 1 January 2000 to 1 January
    // 2101.
    ui::showAutoFormatDatePicker(this, QDate(2000, 1, 1), m_fromPicked.value_or(QDate::currentDate()), QDate(2101, 1, 1),
                                 [self](std::optional<QDate> d) {
                                     // No day comes back when the picker is left without a choice;
                                     // the field then keeps its text. The page is checked too,
                                     // since it may be gone by then.
                                     if (self && d)
                                         self->setFromDate(*d);
                                 });
}

void OverviewPageSales::pickToDate()
{
    QPointer<OverviewPageSales> self(this);
    ui::showAutoFormatDatePicker(this, QDate(2000, 1, 1), m_toPicked.value_or(QDate::currentDate()), QDate(2101, 1, 1),
                                 [self](std::optional<QDate> d) {
                                     if (self && d)
                                         self->setToDate(*d);
                                 });
}

void OverviewPageSales::setFromDate(const QDate &day)
{
    // The day is kept beside the text: the picker reopens from the QDate, while the request sends
    // the text. Setting the field directly would leave the two apart.
    m_fromPicked = day;
    m_from->setText(englishDate(day, QString::fromLatin1(kDashDate)));
}

void OverviewPageSales::setToDate(const QDate &day)
{
    m_toPicked = day;
    m_to->setText(englishDate(day, QString::fromLatin1(kDashDate)));
}

void OverviewPageSales::submit() { getAllLeadOverview(); }

void OverviewPageSales::reset()
{
    // The request reads the fields, so they must be emptied before it is built; it then goes out
    // with two empty dates, as the first load does.
    m_from->clear();
    m_to->clear();
    getAllLeadOverview();
}

} // namespace orvane::leads
