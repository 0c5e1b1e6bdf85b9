/*
 * Shows a project's schedule as one screen: a bar on top, below it either the template form or the
 * chart, and a drawer that slides over both with a dim layer behind it. `isSetupPending` decides
 * between form and chart, and `showBody` has to run after each change of it. The constructor
 * builds the widgets, connects the providers' change signals to `refreshAppBar` and then sends
 * three requests whose answers arrive later in any order. Callbacks that use the view hold it
 * through a QPointer and give up when it is gone. Work-order answers also carry a sequence number,
 * so that a late one cannot replace a newer list.
 */
#include "modules/schedule/ScheduleView.h"

#include "core/Settings.h"
#include "modules/schedule/ActivityDrawer.h"
#include "modules/schedule/DragAndDropTreeView.h"
#include "modules/schedule/GanttCalendar.h"
#include "modules/schedule/ScheduleRequests.h"
#include "modules/schedule/ScheduleWidgets.h"
#include "modules/schedule/TemplateForm.h"
#include "modules/schedule/WorkOrderPicker.h"
#include "ui/FocusOrder.h"
#include "ui/Navigator.h"
#include "modules/workorders/WorkOrders.h"
#include "modules/schedule/ScheduleRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace orvane::schedule {

namespace {

constexpr int kAppBarHeight = 60;

// The dim layer behind the open drawer; a tap on it closes the drawer.
class DrawerScrim : public QWidget {
public:
    DrawerScrim(QWidget *parent, std::function<void()> onTap) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("drawerScrim"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), ui::Theme::color(ui::Role::ScheduleScrim));
    }
    // The press ends here. A mouse event counts as accepted unless a handler ignores it, and the
    // base handler, which would ignore it, is not called, so the chart under the dim layer does
    // not react to the tap that closes the drawer.
    void mousePressEvent(QMouseEvent *) override
    {
        if (m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The two lists and the buttons in `m_zoom` share one index: position 1 is the week mode, the
// label "Week" and the second tab. A new zoom has to go into the same place in both lists.
const QStringList kZoomModes{zoomDays, zoomWeek, zoomMonth, zoomYear};
const QStringList kZoomLabels{QStringLiteral("Days"), QStringLiteral("Week"), QStringLiteral("Month"), QStringLiteral("Year")};

} // namespace

ScheduleView::ScheduleView(const ProjectContext &context, bool setupPending, QWidget *parent)
    : QWidget(parent), isSetupPending(setupPending), m_context(context)
{
    setObjectName(QStringLiteral("ScheduleView"));
    // The palette colour alone paints nothing for a child widget; it is this flag that makes Qt
    // fill the background with the Window colour set below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The order matters: `m_fetch` takes `m_home`, and the chart further down takes both.
    m_home = new HomeProvider(this);
    m_fetch = new FetchApiProvider(m_home, this, this);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildAppBar());
    auto *divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, ui::Theme::color(ui::Role::ScheduleBarDivider));
    divider->setPalette(dp);
    root->addWidget(divider);

    m_body = new QStackedWidget(this);
    m_form = new TemplateForm(this, m_body);
    m_chart = new ExamplesView(m_fetch, m_home, m_body);
    m_body->addWidget(m_form);
    m_body->addWidget(m_chart);
    root->addWidget(m_body, 1);

    // The dim layer and the drawer are children of the view but belong to no layout, which is what
    // lets them lie over the bar and the body. Their geometry comes from `placeDrawer` alone.
    m_scrim = new DrawerScrim(this, [this] { closeDrawer(); });
    m_scrim->hide();
    m_drawer = new ActivityDrawer(this, this);
    m_drawer->hide();

    // Connected before the first request goes out, so that no change signal is missed.
    connect(m_chart->chart(), &DragAndDropTreeView::openDrawerRequested, this, &ScheduleView::openDrawer);
    connect(m_fetch, &FetchApiProvider::changed, this, &ScheduleView::refreshAppBar);
    connect(m_home, &HomeProvider::changed, this, &ScheduleView::refreshAppBar);
    showBody();
    refreshAppBar();

    // Opening: the tree, the templates and the work orders, none awaited.
    m_fetch->fetchRecords(m_context.projectId, m_context.towerId);
    getProjectPms();
    fetchWorkOrders(QString());
}

ScheduleView::~ScheduleView() = default;

QString ScheduleView::projectHeading() const
{
    // Project "Lake View" with tower "T1" gives "LAKE VIEW - T1", and without a tower just "LAKE
    // VIEW". `titleText` puts the result in brackets.
    QString t = m_context.projectName.toUpper();
    if (!m_context.towerName.isEmpty())
        t += QStringLiteral(" - ") + m_context.towerName.toUpper();
    return t;
}

QString ScheduleView::titleText() const { return QStringLiteral("SCHEDULE MANAGEMENT (") + projectHeading() + QStringLiteral(")"); }

QUrl ScheduleView::exportUrl() const
{
    const QString id = m_fetch->currentTemplateId();
    // Without a template id the result is an empty QUrl, which is not valid; the export button's
    // handler tests for exactly that.
    if (id.isEmpty())
        return {};
    QUrl url = Settings::instance().endpoint(QStringLiteral("ws-project-cms-excel-download"));
    // The id is percent-encoded first, so a character such as & stays part of the value: "a&b"
    // becomes id=a%26b. StrictMode then takes the query as already encoded.
    url.setQuery(QStringLiteral("id=") + QString::fromUtf8(QUrl::toPercentEncoding(id)), QUrl::StrictMode);
    return url;
}

QPushButton *ScheduleView::zoomButton(const QString &mode) const
{
    // An unknown mode gives -1 and so nullptr. `value()` also returns nullptr for an index beyond
    // the list, so callers have to test the result.
    const int i = int(kZoomModes.indexOf(mode));
    return i >= 0 ? m_zoom.value(i) : nullptr;
}

// Sets `m_title`, `m_export`, `m_changeTemplate` and `m_zoom`, which `refreshAppBar` uses without
// testing, so it has to run before the first refresh. It must run only once, because the zoom
// buttons are appended to `m_zoom`.
QWidget *ScheduleView::buildAppBar()
{
    // As high as the title's lines need, at least the bar's own height: at the
    // window's least width a long project and tower name take a second line
    // instead of being cut. The actions follow the title.
    ui::HeaderBar::Look look;
    look.margins = QMargins(8, 0, 16, 0);
    look.spacing = 12;
    look.actionSpacing = 12;
    look.sides = ui::HeaderBar::Look::Sides::Fitted;
    look.height = kAppBarHeight;
    look.growsWithTitle = true;
    look.titleWeight = 600;
    look.titleWraps = true;
    auto *bar = new ui::HeaderBar(titleText(), false, look, this);
    bar->setObjectName(QStringLiteral("scheduleAppBar"));
    bar->setBack(ui::HeaderBar::plainBack(art::icon(art::Glyph::Back, 24, Qt::white), 24, bar));
    connect(bar, &ui::HeaderBar::backClicked, this, &ScheduleView::goBack);
    m_title = bar->titleText();
    m_title->setObjectName(QStringLiteral("scheduleTitle"));

    m_export = new QToolButton(bar);
    m_export->setObjectName(QStringLiteral("exportButton"));
    m_export->setIcon(art::icon(art::Glyph::Download, 24, Qt::white));
    m_export->setIconSize(QSize(24, 24));
    m_export->setToolTip(QStringLiteral("Download the schedule"));
    m_export->setAccessibleName(QStringLiteral("Download the schedule"));
    m_export->setAutoRaise(true);
    ui::setLook(m_export, ui::toolButtonLook());
    connect(m_export, &QToolButton::clicked, this, [this] {
        // The address is made at the moment of the click, so it names the template that is current
        // then and not the one known when the bar was built.
        const QUrl url = exportUrl();
        if (url.isValid())
            ui::SystemOpener::open(url); // it says so itself when the address does not open
    });
    bar->addWidget(m_export);

    m_changeTemplate = new ui::BarButton(QStringLiteral("Change Template"), bar, {}, ui::BarButton::defaultShape().tall(36));
    m_changeTemplate->setObjectName(QStringLiteral("changeTemplate"));
    connect(m_changeTemplate, &QPushButton::clicked, this, &ScheduleView::changeTemplate);
    bar->addWidget(m_changeTemplate);

    ui::TabStyle zoomTab;
    zoomTab.base = ui::Look().noBorder().padding(0, 12);
    zoomTab.idle = ui::Look().clear().ink(ui::Role::OnPrimary);
    zoomTab.selected = ui::Look().fill(ui::Role::OnPrimary).ink(ui::Role::Ink).radius(4);
    auto *zoomBox = new ui::TabStrip(kZoomLabels, zoomTab, bar);
    zoomBox->setObjectName(QStringLiteral("zoomBox"));
    zoomBox->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(zoomBox, ui::CardFrame::look(zoomBox->objectName(),
                                             ui::CardFrame::Shape().noFillRule().outlined(ui::Role::OnPrimary).corners(6)));
    zoomBox->row()->setContentsMargins(2, 2, 2, 2);
    zoomBox->row()->setSpacing(2);
    for (int i = 0; i < kZoomModes.size(); ++i) {
        QPushButton *b = zoomBox->tab(i);
        b->setObjectName(kZoomLabels.at(i));
        b->setFont(scheduleFont(14, 600));
        b->setFixedHeight(32);
        // A copy for the lambda, which runs long after this loop has ended.
        const QString mode = kZoomModes.at(i);
        connect(b, &QPushButton::clicked, this, [this, mode] {
            m_home->setZoomMode(mode);
            refreshAppBar(); // pressing the chosen zoom again keeps it chosen
        });
        m_zoom << b;
    }
    bar->addWidget(zoomBox);
    return bar;
}

void ScheduleView::refreshAppBar()
{
    // Everything is worked out again from the current state instead of being adjusted step by
    // step, so the method can be called at any time and as often as needed.
    m_title->setText(titleText());
    m_export->setEnabled(!m_fetch->currentTemplateId().isEmpty());
    // "Change Template" whenever the chart shows, also after a failed or
    // empty structure answer.
    m_changeTemplate->setVisible(!isSetupPending);
    for (int i = 0; i < m_zoom.size(); ++i) {
        // At most one mode matches. If `zoomMode` holds none of the four, every button ends up
        // unchecked.
        const bool on = m_home->zoomMode == kZoomModes.at(i);
        m_zoom.at(i)->setChecked(on);
    }
}

void ScheduleView::showBody()
{
    // The casts give both branches one type; pointers to two unrelated widget classes have no
    // common type for the conditional operator.
    m_body->setCurrentWidget(isSetupPending ? static_cast<QWidget *>(m_form) : static_cast<QWidget *>(m_chart));
    if (isSetupPending)
        m_form->refresh();
    refreshAppBar();
}

void ScheduleView::goBack()
{
    // The tree is collapsed first, because `popPage` is asked to remove this very page and nothing
    // of the view should be touched after it.
    m_fetch->treeController.collapseAll();
    ui::Navigator::instance().popPage(this);
}

// ---- templates ---------------------------------------------------------------

void ScheduleView::getProjectPms()
{
    FormFields f{{QStringLiteral("user_id"), storedMobileNo()},
                 {QStringLiteral("project_id"), m_context.projectId},
                 {QStringLiteral("towar_id"), m_context.towerId}};
    // The answer can arrive after the screen has been closed. The QPointer turns null when the
    // view is destroyed, where a captured `this` would dangle.
    QPointer<ScheduleView> self(this);
    postSchedule<ResponseGetyPmsProjectResponse>(this, kGetProjectPms, f, ui::RoadOptions::quiet(),
                                                 [self](const ResponseGetyPmsProjectResponse &r) {
                                                     if (!self)
                                                         return;
                                                     // Both lists are replaced before the form is
                                                     // refreshed, so it does not draw one new list beside
                                                     // an old one. No failure handler is given, so a
                                                     // failed request leaves the earlier lists in place.
                                                     self->savedTemplates = r.project_pms_details;
                                                     self->defaultTemplates = r.project_default_lsit;
                                                     self->m_form->refresh();
                                                 });
}

// `done` receives true once the chart is back and false when the request fails. It is not called
// when a date is missing, nor when a success arrives after the view has gone. The failure path
// calls it without looking at the view, so `done` has to guard whatever it captures.
void ScheduleView::setProjectPms(const QString &defaultFlag, std::function<void(bool)> done)
{
    const std::optional<QDate> start = m_form->projectStartDate();
    const std::optional<QDate> end = m_form->projectEndDate();
    if (!start || !end)
        return; // nothing is sent without both dates
    FormFields f{{QStringLiteral("user_id"), storedMobileNo()},
                 {QStringLiteral("project_id"), m_context.projectId},
                 {QStringLiteral("towar_id"), m_context.towerId},
                 {QStringLiteral("project_pms_id"), selectedTemplate ? selectedTemplate->mst_project_pms_id.value_or(QString()) : QString()},
                 {QStringLiteral("project_pms_name"), m_form->templateName()},
                 {QStringLiteral("project_pms_start_date"), isoDate(*start)},
                 {QStringLiteral("project_pms_end_date"), isoDate(*end)},
                 {QStringLiteral("default_flag"), defaultFlag},
                 {QStringLiteral("pms_reminder_start_date"), m_form->reminderStart()},
                 {QStringLiteral("pms_reminder_end_date"), m_form->reminderEnd()}};
    QPointer<ScheduleView> self(this);
    ui::RequestRoad::post(
        this, kSetProjectPms, f, ui::RoadOptions().alert().bodyNotRead(),
        [self, done](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // The chart comes back, with the new tree and lists.
            self->isSetupPending = false;
            // Both flags change before `showBody`, which reads `isSetupPending` to choose the
            // page. The chart therefore shows at once with the tree it already had, until
            // `fetchRecords` brings the new one.
            self->isChangeTemplate = false;
            self->showBody();
            self->m_fetch->fetchRecords(self->m_context.projectId, self->m_context.towerId);
            self->getProjectPms();
            if (done)
                done(true);
        },
        [done](const ui::RoadFailure &) {
            if (done)
                done(false);
        });
}

void ScheduleView::deleteProjectPms(const QString &templateId)
{
    FormFields f{{QStringLiteral("user_id"), storedMobileNo()}, {QStringLiteral("project_pms_id"), templateId}};
    QPointer<ScheduleView> self(this);
    // Any 200 or 201 answer: the lists are asked again.
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kDelectProjectPms, f), ui::RoadOptions::quiet(),
                         [self](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
                             // Only the HTTP status is judged and the body is not parsed. Asking
                             // for the lists again then shows what the server holds now, whatever
                             // the answer said.
                             if (auto fail = ui::RequestRoad::statusFailure(r))
                                 return fail;
                             if (self)
                                 self->getProjectPms();
                             return std::nullopt;
                         },
                         {});
}

void ScheduleView::changeTemplate()
{
    // This does not wait. The form opens at once with the lists of the last answer and is
    // refreshed when the new ones arrive.
    getProjectPms();
    ProjectDefaultLsit current;
    if (!m_fetch->projectPmsInfoList.isEmpty()) {
        current.mst_project_pms_id = m_fetch->projectPmsInfoList.first().mst_project_pms_id;
        current.project_pms_name = m_fetch->projectPmsInfoList.first().project_pms_name;
        current.selected_flag = QStringLiteral("1");
        selectedTemplate = current;
    } else {
        // No template known (the structure answer failed or was empty): the
        // form opens with nothing chosen, so nothing is saved under no id.
        selectedTemplate.reset();
    }
    isSetupPending = true;
    isChangeTemplate = true;
    showSelectTemplateError = false;
    // The form takes the current values before `showBody`, which refreshes it. With no template
    // known, `current` is still blank and the name passed on is "".
    m_form->takeCurrent(m_fetch->scheduleStartDate, m_fetch->scheduleEndDate, current.project_pms_name.value_or(QString()));
    showBody();
}

// ---- work orders -------------------------------------------------------------

void ScheduleView::fetchWorkOrders(const QString &searchText, std::function<void()> loaded, bool searchChange)
{
    // Numbers this request so that its answer can be recognised. If request 4 is still out when
    // request 5 is sent, answer 4 finds `m_workOrderSeq` at 5 and is dropped, without calling its
    // `loaded`.
    const int seq = ++m_workOrderSeq;
    // A search text shorter than three characters goes out as "", so "wa" sends no search and
    // "wal" sends "wal". Each call asks for the first 50 entries and replaces the list instead of
    // adding to it.
    FormFields f{{QStringLiteral("user_id"), storedMobileNo()},
                 {QStringLiteral("project_id"), m_context.projectId},
                 {QStringLiteral("towar_id"), m_context.towerId},
                 {QStringLiteral("search_data"), searchText.size() >= 3 ? searchText : QString()},
                 {QStringLiteral("limit"), QStringLiteral("50")},
                 {QStringLiteral("offset"), QStringLiteral("0")}};
    QPointer<ScheduleView> self(this);
    postSchedule<ResponseGetPmsWorkList>(
        this, kGetPmsWorkList, f, ui::RoadOptions::quiet(),
        [self, seq, loaded](const ResponseGetPmsWorkList &r) {
            if (!self || seq != self->m_workOrderSeq)
                return; // an older search's answer
            self->workOrderList = r.work_order_list;
            if (loaded)
                loaded();
        },
        [self, seq, loaded, searchChange](const ui::RoadFailure &f) {
            if (!self || seq != self->m_workOrderSeq)
                return;
            // A refused search empties the list; a refused reload and a
            // transport failure leave it as it was.
            if (searchChange && (f.kind == ui::RoadFailure::HttpStatus || f.kind == ui::RoadFailure::ServerError))
                self->workOrderList.reset();
            // `loaded` also runs after a failure, so it means that the request has finished and
            // not that there is a list. `workOrderList` may be without a value at this point.
            if (loaded)
                loaded();
        });
}

WorkOrderPicker *ScheduleView::selectWorkOrderModal() { return WorkOrderPicker::open(this); }

bool ScheduleView::viewWorkOrder(const WorkOrderList &order)
{
    // Only the project's id and name are passed on; the tower fields keep their defaults.
    ProjectContext ctx;
    ctx.projectId = m_context.projectId;
    ctx.projectName = m_context.projectName;
    // WorkOrderList has no status member, so a fixed one is given. A missing id or number is
    // passed as an empty string.
    return ui::openScreen(workorders::WoPreviewArgs{.woOrderId = order.work_order_id.value_or(QString()),
                                                    .woOrderNo = order.work_order_number.value_or(QString()),
                                                    .status = QStringLiteral("Issued")},
                          ctx);
}

// ---- the drawer --------------------------------------------------------------

void ScheduleView::placeDrawer()
{
    m_scrim->setGeometry(rect());
    // The drawer sits at the right edge and shrinks when the view is narrower than it. If
    // `drawerWidth` were 500, a view 1200 wide would put it at x = 700, and a view 400 wide would
    // give it all 400 from x = 0.
    const int w = std::min(ActivityDrawer::drawerWidth, width());
    m_drawer->setGeometry(width() - w, 0, w, height());
}

void ScheduleView::openDrawer()
{
    showDrawerError = false;
    drawerErrorText.clear();
    placeDrawer();
    m_scrim->show();
    // Raised before the drawer is, so the drawer ends up on top. In the opposite order the dim
    // layer would cover the drawer and take its clicks.
    m_scrim->raise();
    // Filled before it is shown, so the values of the previous opening do not appear first.
    m_drawer->load();
    m_drawer->show();
    m_drawer->raise();
    // The keyboard goes to the drawer, into its first field (Escape closes
    // it as Close does); Tab goes round the drawer alone.
    if (!m_drawer->isAncestorOf(QApplication::focusWidget())) {
        // Reached unless the focus is already inside the drawer, and so also when no widget has
        // it. If there is no field to focus, the drawer itself takes the focus, so that key
        // presses do not stay with the chart.
        if (QWidget *field = ui::FocusOrder::focusOnShow(m_drawer))
            field->setFocus(Qt::OtherFocusReason);
        else
            m_drawer->setFocus(Qt::OtherFocusReason);
    }
}

void ScheduleView::closeDrawer()
{
    showDrawerError = false;
    drawerErrorText.clear();
    // The drawer is hidden and not destroyed, so the same widget is loaded again at the next
    // opening. Nothing is saved here.
    m_drawer->hide();
    m_scrim->hide();
}

// `isVisible` is also false while the view or one of its ancestors is hidden, so an open drawer on
// a page that is not showing counts as closed.
bool ScheduleView::isDrawerOpen() const { return m_drawer->isVisible(); }

void ScheduleView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // No layout moves the dim layer and the drawer, so without this call they would keep their old
    // size when the window changes. It also runs while they are hidden.
    placeDrawer();
}

// Passes the event to the base class, which returns false, so a watched object still receives its
// events.
bool ScheduleView::eventFilter(QObject *obj, QEvent *ev) { return QWidget::eventFilter(obj, ev); }

} // namespace orvane::schedule
