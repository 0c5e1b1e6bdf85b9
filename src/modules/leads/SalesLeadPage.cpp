/*
 * Builds the lead list screen and ties its tabs, dates, search box and filter dialog to one paged
 * request. A control changes its state first (the session, a date box or m_applied) and then asks
 * the list's controller for a first page. The controller signals fetchPage, which gathers that
 * state into a form, sends it and hands the parsed rows to the list, which shows them through
 * makeCard and bindCard. LeadSession outlives the page and keeps the tab, the last answer and the
 * loaded rows between visits. Replies and dialogs can finish after the page is gone, so callbacks
 * that touch it check a QPointer first.
 */
#include "SalesLeadPage.h"

#include "LeadSession.h"
#include "Leads.h"
#include "LeadWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/bookings/Bookings.h"
#include "modules/leads/SalesLeadRecords.h"
#include "ui/kit/CardFrame.h"
#include "ui/DatePicker.h"
#include "ui/FilterDialog.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"
#include "ui/TitleBar.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcLeads, "orvane.leads")

namespace orvane::leads {

namespace {

// The rounded outline around a lead's phone number or e-mail address.
class ContactOutline : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::Theme::color(ui::Role::Outline), 1));
        p.setBrush(Qt::white);
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole stroke inside
        // the widget. A box 30 px high gives a rectangle 29 high and a radius of 14.5, which
        // rounds the ends into half circles.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
};

// The position in this list is the tab number used throughout: showTab stores it, fetchPage sends
// it as lead_status and updateTabs pairs it with a counter. A new or moved caption needs the same
// change in the counts of updateTabs.
const QStringList kLeadTabs{QStringLiteral("Total Leads"), QStringLiteral("Successfull Leads"),
                            QStringLiteral("Cancelled Leads")};

} // namespace

SalesLeadPage::SalesLeadPage(const Arguments &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("SalesLeadPage"));
    LeadSession &session = LeadSession::instance();
    // The project is chosen before anything is read from the session, because the kept rows, the
    // counters and the tab index used further down all come from it.
    session.useProject(m_args.projectId, m_args.towarId);
    session.leadOffset = QStringLiteral("0");

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(ui::projectTowerTitle(m_args.projectName, m_args.towarName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    auto *overview = new ui::BarButton(QStringLiteral("Overview"), m_title, {},
                                       ui::BarButton::defaultShape().tall(32).inheritsFont().corners(4).pad(0, 12));
    connect(overview, &QPushButton::clicked, this, [this] { openOverview(); });
    // The button is already a child of the title bar; this step only gives it a place in the bar's
    // layout. With any other kind of layout it would stay unplaced.
    if (auto *lay = qobject_cast<QBoxLayout *>(m_title->layout()))
        lay->addWidget(overview);
    root->addWidget(m_title);

    auto *header = new QWidget(this);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(20, 10, 20, 6);
    m_filterButton = new QToolButton(header);
    m_filterButton->setObjectName(QStringLiteral("leadFilterButton"));
    m_filterButton->setIconSize(QSize(24, 24));
    m_filterButton->setFixedSize(36, 36);
    m_filterButton->setCursor(Qt::PointingHandCursor);
    connect(m_filterButton, &QToolButton::clicked, this, [this] { openFilter(); });
    hl->addWidget(m_filterButton);
    hl->addStretch(1);
    hl->addWidget(leadLabel(QStringLiteral("SALES LEAD"), 18, header, 700));
    hl->addStretch(1);
    auto *add = leadButton(QStringLiteral("ADD LEADS"), true, header);
    add->setObjectName(QStringLiteral("addLeads"));
    connect(add, &QPushButton::clicked, this, [this] { addLead(); });
    hl->addWidget(add);
    root->addWidget(header);

    auto *dates = new QWidget(this);
    auto *dl = new QHBoxLayout(dates);
    dl->setContentsMargins(20, 4, 20, 4);
    dl->setSpacing(10);
    dl->addStretch(1);
    dl->addWidget(leadLabel(QStringLiteral("Filter"), 16, dates, 600));
    m_from = dateBox(QStringLiteral("Select From Date"), dates);
    m_to = dateBox(QStringLiteral("Select To Date"), dates);
    m_from->setObjectName(QStringLiteral("leadFromDate"));
    m_to->setObjectName(QStringLiteral("leadToDate"));
    // The event filter opens the date picker from these boxes. Their text is also what fetchPage
    // sends as start_date and end_date, so the way a date is written here is part of the request.
    m_from->installEventFilter(this);
    m_to->installEventFilter(this);
    dl->addWidget(m_from);
    dl->addWidget(m_to);
    auto *submit = leadButton(QStringLiteral("Submit"), true, dates);
    auto *reset = leadButton(QStringLiteral("Reset"), false, dates);
    connect(submit, &QPushButton::clicked, this, [this] { submitDates(); });
    connect(reset, &QPushButton::clicked, this, [this] { resetDates(); });
    dl->addWidget(submit);
    dl->addWidget(reset);
    dl->addStretch(1);
    root->addWidget(dates);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("leadSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by Name"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(ui::icon(QStringLiteral("search"), ui::Theme::color(ui::Role::SecondaryInk)), QLineEdit::LeadingPosition);
    m_search->setFixedHeight(42);
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Outline).radius(21).padding(0, 12).fill(ui::Role::Surface));
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(20, 6, 20, 8);
    searchRow->addWidget(m_search);
    root->addLayout(searchRow);

    m_list = new ui::PagedCardList(nullptr, this);
    m_list->setObjectName(QStringLiteral("leadList"));
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    m_list->setContentsPadding(0);
    m_list->setSpacing(0);
    // Two steps, because cards are recycled: makeCard builds the fixed shell, and bindCard fills
    // it for a row and may run many times on the same card. The rows must hold SalesLead values,
    // or row.value would yield an empty lead.
    m_list->setRowFactory([this](QWidget *p) { return makeCard(p); },
                          [this](QWidget *card, const QVariant &row, int) { bindCard(card, row.value<SalesLead>()); });
    // Connected before the refresh at the end of the constructor, since a page asked for earlier
    // would reach no one.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &SalesLeadPage::fetchPage);
    root->addWidget(m_list, 1);

    // Boxed tabs of equal width; the chosen one is bold. A tap on the chosen
    // tab loads its first page again.
    ui::TabStyle tabStyle = ui::TabStyle::boxed();
    tabStyle.selected.weight(ui::Theme::Weight::Bold);
    tabStyle.fontPx = ui::Theme::Size::Body;
    tabStyle.weight = ui::Theme::Weight::Regular;
    m_tabStrip = new ui::TabStrip(kLeadTabs, tabStyle, this);
    for (int i = 0; i < m_tabStrip->count(); ++i) {
        QPushButton *tab = m_tabStrip->tab(i);
        tab->setObjectName(QStringLiteral("leadTab%1").arg(i));
        tab->setFixedHeight(52);
        m_tabStrip->row()->setStretch(i, 1);
        // The index is captured by value, as the loop variable is gone when the click comes.
        connect(tab, &QPushButton::clicked, this, [this, i] { showTab(i); });
        m_tabs.append(tab);
    }
    root->addWidget(m_tabStrip);

    // Every change of the box asks again; a newer answer supersedes an older one.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        LeadSession::instance().searchText = text;
        LeadSession::instance().leadOffset = QStringLiteral("0");
        m_list->controller()->search(text);
    });

    // Needs m_tabs and m_tabStrip to be complete, as it writes every caption and marks the
    // session's tab as chosen.
    updateTabs();
    updateFilterIcon();
    // The list and counters of the last visit stay on show until the new
    // first page arrives.
    if (!session.salesLeadList.isEmpty())
        m_list->showKeptRecords(session.salesLeadList);
    // Runs once all the widgets fetchPage reads exist, above all the two date boxes and the list.
    // Moving it up would let a request be built from null pointers.
    m_list->controller()->refresh();
    loadReferenceLists();
    loadFilterCatalogue();
}

SalesLeadPage::~SalesLeadPage()
{
    // Only the offset and the search text are dropped, because the next page starts with an empty
    // search box. The tab index, the last answer and the rows stay for the next visit.
    LeadSession &session = LeadSession::instance();
    session.leadOffset = QStringLiteral("0");
    session.searchText.clear();
}

bool SalesLeadPage::eventFilter(QObject *watched, QEvent *event)
{
    // The release is consumed, so the box itself never handles it. The comparison tells pickDate
    // which end of the range is meant.
    if ((watched == m_from || watched == m_to) && event->type() == QEvent::MouseButtonRelease) {
        pickDate(watched == m_from);
        return true;
    }
    // The mail link's button covers the address's outline, whatever its size.
    if (event->type() == QEvent::Resize && watched->objectName() == QLatin1String("leadContactBox")) {
        auto *box = static_cast<QWidget *>(watched);
        // The button lies over the box without being in its layout, so nothing else would resize
        // it. Only the size is copied here; the event still goes on to the box's own handling.
        if (auto *button = box->findChild<QPushButton *>(QStringLiteral("leadMail"), Qt::FindDirectChildrenOnly))
            button->setGeometry(box->rect());
    }
    return QWidget::eventFilter(watched, event);
}

QList<SalesLead> SalesLeadPage::leads() const
{
    // Copies the rows in list order. fetchPage stores the result in the session, where it serves
    // as the list shown at the start of the next visit.
    QList<SalesLead> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out.append(m_list->row<SalesLead>(i));
    return out;
}

bool SalesLeadPage::contactsMasked() const
{
    // Reads the last list answer, so before the first one arrives the result is false. Cards take
    // their masking from here, which is why fetchPage stores an answer before it delivers the
    // rows.
    const auto &r = LeadSession::instance().leadListResponse;
    return r && r->masksContacts();
}

void SalesLeadPage::fetchPage(const ui::PageTicket &ticket)
{
    // The ticket identifies the request: it carries the offset and search text, and tells whether
    // the answer replaces the rows (replace) and whether the user pulled the list down (pulled).
    // The rest of the form is read from the page and the session at this moment, so callers set
    // their state before asking.
    LeadSession &session = LeadSession::instance();
    const bool first = ticket.replace;
    // One or two letters are sent as no search at all: "ab" brings the unfiltered list, "abc" the
    // matches. The request still goes out, so deleting letters back below three restores the full
    // list.
    const QString search = ticket.search.size() >= 3 ? ticket.search : QString();
    FormFields fields;
    fields.set(QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString()));
    fields.set(QStringLiteral("project_id"), m_args.projectId);
    fields.set(QStringLiteral("towar_id"), m_args.towarId);
    fields.set(QStringLiteral("offset"), ticket.offset);
    // The tab number itself is the status: 0 for all leads, 1 for the successful ones, 2 for the
    // cancelled ones.
    fields.set(QStringLiteral("lead_status"), QString::number(session.leadStatusIndex));
    fields.set(QStringLiteral("limit"), QStringLiteral("20"));
    fields.set(QStringLiteral("search_data"), search);
    fields.set(QStringLiteral("filter_invester"), QString());
    fields.set(QStringLiteral("filter_date"), session.leadFilterDate);
    fields.set(QStringLiteral("fliterlist"), fliterlistText(m_applied));
    // The dates go with a first page the screen asks for, not with a next
    // page nor with a pull-down refresh.
    if (first && !ticket.pulled) {
        fields.set(QStringLiteral("start_date"), m_from->text());
        fields.set(QStringLiteral("end_date"), m_to->text());
    }
    fields.set(QStringLiteral("assign_to_id"), m_args.assignToId.value_or(QString()));
    QPointer<SalesLeadPage> self(this);
    // Returning nullopt accepts the answer, while a returned RoadFailure describes why it is
    // refused. The ticket is captured by value because the reply comes long after this method has
    // returned.
    ui::RequestRoad::Interpreter read = [self, ticket, first](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = getAllSalesLeadFromJson(r.body);
        if (!parsed || !parsed->Response)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QStringLiteral("Response: null") : parsed.error(), r.body};
        const ResponseGetAllSalesLead &a = *parsed->Response;
        // A missing error_code becomes an empty text, which is not "0", so such an answer counts
        // as a server error too.
        if (a.error_code.value_or(QString()) != QLatin1String("0"))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, leadText(a.msg), r.body};
        // This check stands before every write to the session. Otherwise a late answer for the
        // previous tab or search could overwrite the counters and rows of the current one. It ends
        // as a success, so no error appears for a request nobody waits for.
        if (!self || !self->m_list->controller()->isCurrent(ticket))
            return std::nullopt; // a newer request decides what shows
        LeadSession &s = LeadSession::instance();
        s.leadClientAccess = leadText(a.client_access);
        // Must precede deliverRecords: binding the new cards calls contactsMasked, which reads
        // this answer. In the other order they would be masked by the rule of the previous answer.
        s.leadListResponse = a;
        if (ticket.pulled && a.sales_lead.isEmpty()) {
            // A pull answered with nothing: the list and its paging stay as
            // they were (the counters are the answer's).
            self->m_list->keepRows(ticket);
            self->updateTabs();
            return std::nullopt;
        }
        // An empty later page ends the list and leaves it as it is.
        const std::optional<QString> next = a.sales_lead.isEmpty() && !first ? std::nullopt : a.offset;
        // An answer without rows passes no next offset, so paging ends there even if the server
        // sent one. With rows, the server's own offset is handed on; it is not worked out from the
        // limit of 20.
        self->m_list->deliverRecords(ticket, a.sales_lead.isEmpty() ? std::nullopt : next, a.sales_lead);
        // Taken from the list after delivery and not from the answer, so that a later page is kept
        // together with the pages before it.
        s.salesLeadList = self->leads();
        // An answer without an offset leaves the previous value in place.
        s.leadOffset = a.offset.value_or(s.leadOffset);
        self->updateTabs();
        return std::nullopt;
    };
    // On failure only the list hears of it, with the ticket and a readable text. The session is
    // not touched, so the counters and the kept rows remain those of the last good answer.
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kSalesLeadList, fields), ui::RoadOptions::quiet(), std::move(read),
                         [self, ticket](const ui::RoadFailure &f) {
                             if (self)
                                 self->m_list->deliverFailure(ticket, ui::RequestRoad::failureText(f));
                         });
}

void SalesLeadPage::loadReferenceLists()
{
    // Fills the session's choice lists, which addLead requires before it opens the form. A failure
    // has no handler here, so the lists simply stay as they were.
    FormFields fields{{QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString())},
                      {QStringLiteral("project_id"), m_args.projectId},
                      {QStringLiteral("towar_id"), m_args.towarId}};
    // Copies for the reply, which compares them with the session's project at that time. If the
    // user has moved to another project or tower meanwhile, the answer is dropped and does not
    // fill the wrong lists. No QPointer is needed, because the reply writes to the session alone
    // and is useful even after this page has closed.
    const QString project = m_args.projectId, tower = m_args.towarId;
    ui::RequestRoad::Interpreter read = [project, tower](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = salesLeadDefaultFilterFromJson(r.body);
        if (!parsed || !parsed->Response)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QStringLiteral("Response: null") : parsed.error(), r.body};
        if (parsed->Response->error_code.value_or(QString()) != QLatin1String("0"))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, leadText(parsed->Response->msg), r.body};
        LeadSession &s = LeadSession::instance();
        if (s.projectId() == project && s.towerId() == tower) {
            s.lists.take(*parsed->Response);
            s.detailsLists.campaign = parsed->Response->campaign;
            s.detailsLists.nationality = parsed->Response->nationality;
            s.detailsLists.currentConfiguration = parsed->Response->current_configuration;
        }
        return std::nullopt;
    };
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kSalesLeadDefault, fields), ui::RoadOptions::quiet(), std::move(read), {});
}

void SalesLeadPage::loadFilterCatalogue()
{
    FormFields fields{{QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString())},
                      {QStringLiteral("project_id"), m_args.projectId},
                      {QStringLiteral("towar_id"), m_args.towarId}};
    // Unlike the reference lists, the catalogue belongs to the page, so the answer is of use only
    // while the page exists.
    QPointer<SalesLeadPage> self(this);
    ui::RequestRoad::Interpreter read = [self](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = salesLeadFilterFromJson(r.body);
        if (!parsed || !parsed->Response)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QStringLiteral("Response: null") : parsed.error(), r.body};
        if (parsed->Response->error_code.value_or(QString()) != QLatin1String("0"))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, leadText(parsed->Response->msg), r.body};
        if (self)
            self->m_catalogue = parsed->Response->filter_list;
        return std::nullopt;
    };
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kLeadFilter, fields), ui::RoadOptions::quiet(), std::move(read), {});
}

void SalesLeadPage::restart()
{
    // The common way back to a first page for the tabs, dates, filters and closed screens. It
    // takes no arguments: fetchPage picks up the current state, so a change must be made before
    // this call, not after it.
    LeadSession::instance().leadOffset = QStringLiteral("0");
    m_list->controller()->refresh();
}

void SalesLeadPage::showTab(int index)
{
    LeadSession &s = LeadSession::instance();
    // The index must be a valid position in kLeadTabs. The session's date filter ends with a
    // change of tab, while the two date boxes and the applied filters carry over.
    s.leadStatusIndex = index;
    s.leadFilterDate.clear();
    // Marks the new tab at once, without waiting for the server. The counters stay those of the
    // last answer until the new one arrives.
    updateTabs();
    restart();
}

void SalesLeadPage::updateTabs()
{
    const LeadSession &s = LeadSession::instance();
    const auto &r = s.leadListResponse;
    // Same order as kLeadTabs. With a generated_lead of 12 the first caption reads "Total Leads"
    // with 12 on the line below; before any answer that second line is empty.
    const QStringList counts{r ? leadText(r->generated_lead) : QString(), r ? leadText(r->converted_lead) : QString(),
                             r ? leadText(r->cancel_lead) : QString()};
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setText(kLeadTabs.at(i) + QLatin1Char('\n') + counts.at(i));
    // The chosen tab comes from the session and not from the click, so it is also right on a
    // return visit and after addLead has gone back to the first tab.
    m_tabStrip->setCurrent(s.leadStatusIndex);
}

void SalesLeadPage::updateFilterIcon()
{
    // The look follows m_applied alone, so every place that changes that list has to call this
    // method afterwards.
    const bool on = !m_applied.isEmpty();
    // The plain funnel on black while filters apply, the funnel with its sort arrow otherwise.
    m_filterButton->setIcon(on ? ui::icon(QStringLiteral("filter"), Qt::white) : ui::icon(QStringLiteral("filter-sort"), Qt::black));
    ui::ButtonShape shape = ui::ButtonShape().toolButton().corners(4).pad(-1, -1);
    if (on)
        shape.fill = ui::Role::Primary;
    else
        shape.clearFill().outlined(ui::Role::Primary);
    ui::setLook(m_filterButton, ui::toolButtonLook(shape));
    m_filterButton->setProperty("highlighted", on);
}

void SalesLeadPage::pickDate(bool from)
{
    LeadSession &s = LeadSession::instance();
    const std::optional<QDate> current = from ? s.fromSelectedDate : s.toSelectedDate;
    QPointer<SalesLeadPage> self(this);
    // Opens on the day picked last, or on today if there is none. Closing without a day gives no
    // value and changes nothing. A picked day does not load the list; that waits for Submit.
    ui::showAutoFormatDatePicker(this, QDate(2000, 1, 1), current.value_or(QDate::currentDate()), QDate(2101, 1, 1),
                                 [self, from](std::optional<QDate> d) {
                                     if (!self || !d)
                                         return;
                                     if (from)
                                         self->setFromDate(*d);
                                     else
                                         self->setToDate(*d);
                                 });
}

void SalesLeadPage::setFromDate(const QDate &day)
{
    // The day is kept twice for two uses: as a date in the session, where the picker starts next
    // time, and as text in the box, from which the request is built.
    LeadSession::instance().fromSelectedDate = day;
    m_from->setText(englishDate(day, QString::fromLatin1(kDashDate)));
}

void SalesLeadPage::setToDate(const QDate &day)
{
    LeadSession::instance().toSelectedDate = day;
    m_to->setText(englishDate(day, QString::fromLatin1(kDashDate)));
}

// No dates are passed along, because fetchPage reads them from the boxes when the refresh asks for
// its first page.
void SalesLeadPage::submitDates() { restart(); }

void SalesLeadPage::resetDates()
{
    // Empty boxes send empty dates, which lifts the range from the next first page. The days in
    // the session stay, so the picker still opens on the last one.
    m_from->clear();
    m_to->clear();
    restart();
}

void SalesLeadPage::openFilter()
{
    ui::FilterDialog::Options o;
    o.groupIndex = m_filterGroup;
    o.reset = ui::FilterDialog::ResetMode::StayOpen;
    o.apply = ui::FilterDialog::ApplyMode::CloseAtOnce;
    // In group 0 one choice excludes the others; the remaining groups are not restricted here.
    o.singleChoiceGroups = {0};
    QPointer<SalesLeadPage> self(this);
    // Two lists are kept apart. The first callback stores the groups and the open group, from
    // which the dialog starts next time; the second stores the applied filters, the only ones that
    // reach the request. The third clears those and reloads while the dialog stays open.
    ui::FilterDialog::open(
        this, m_catalogue, o,
        [self](const QList<FilterList> &groups, int group) {
            if (!self)
                return;
            self->m_catalogue = groups;
            self->m_filterGroup = group;
        },
        [self](const QList<FilterList> &applied, const std::function<void()> &) {
            if (!self)
                return;
            self->m_applied = applied;
            self->updateFilterIcon();
            self->restart();
        },
        [self](ui::FilterDialog *) {
            if (!self)
                return;
            self->m_applied.clear();
            self->updateFilterIcon();
            self->restart();
        });
}

ProjectContext SalesLeadPage::context() const
{
    // The project data handed to each screen opened from here. The page's towarId and towarName
    // become the context's towerId and towerName.
    ProjectContext ctx;
    ctx.projectId = m_args.projectId;
    ctx.towerId = m_args.towarId;
    ctx.projectName = m_args.projectName;
    ctx.towerName = m_args.towarName;
    return ctx;
}

bool SalesLeadPage::openDoor(const ui::ScreenDoor &door, bool reloadOnClose)
{
    // The result is what the door reports on opening. The closing callback can come after the page
    // has been destroyed, hence the guard. A reload is asked for only where the opened screen may
    // have changed what the list shows.
    QPointer<SalesLeadPage> self(this);
    return door.open(context(), [self, reloadOnClose] {
        if (self && reloadOnClose)
            self->restart();
    });
}

void SalesLeadPage::openLead(const SalesLead &lead)
{
    // The access value is the one from the last list answer. The list loads again on return, so
    // edits made in the details show up.
    openDoor(SalesLeadDetailsArgs{.lead = lead, .clientAccess = LeadSession::instance().leadClientAccess}, true);
}

void SalesLeadPage::openBooking(const SalesLead &lead)
{
    openDoor(bookings::BookingDetailsArgs{.mode = QStringLiteral("SoldInventory"), .flatBuyerId = leadText(lead.flat_buyer_id_fk)}, false);
}

void SalesLeadPage::addLead()
{
    const LeadSession &s = LeadSession::instance();
    // Either list being empty is enough to stop here, and the tap then has no effect.
    if (s.lists.requirementFilter.isEmpty() || s.lists.intrestFilters.isEmpty())
        return; // the form needs the reference lists first
    QPointer<SalesLeadPage> self(this);
    ui::openScreen(AddSalesLeadArgs{.clientAccess = s.leadClientAccess}, context(), [self](const QString &) {
        if (!self)
            return;
        // Back from the form: the first tab's first page, no date filter, no search.
        LeadSession &session = LeadSession::instance();
        session.leadOffset = QStringLiteral("0");
        session.leadFilterDate.clear();
        session.searchText.clear();
        session.leadStatusIndex = 0;
        {
            // Clearing the box would otherwise emit textChanged, whose handler starts a search of
            // its own. With the signal held back, the search call below is the single request, and
            // the session was already reset above.
            const QSignalBlocker quiet(self->m_search);
            self->m_search->clear();
        }
        self->m_list->controller()->search(QString());
        self->updateTabs();
        self->loadReferenceLists();
    });
}

void SalesLeadPage::openOverview() { openDoor(LeadsOverviewArgs{}, false); }

void SalesLeadPage::mailTo(const SalesLead &lead)
{
    const QString address = leadText(lead.lead_buyer_email);
    // Tapping a masked address therefore does nothing, which matches the plain arrow cursor
    // bindCard gives its button.
    if (contactsMasked() || address.isEmpty())
        return; // a masked address is not for writing to
    ui::SystemOpener::openMail(address);
}

// ---- cards --------------------------------------------------------------------------

QWidget *SalesLeadPage::makeCard(QWidget *parent)
{
    // Builds only what is the same for every lead: the frame, an empty column and the arrow.
    // bindCard finds the column by the name "leadRows" and casts its layout to QVBoxLayout, so the
    // name and the layout type must change in both places together.
    auto *card = new ui::TapFrame(parent);
    card->setObjectName(QStringLiteral("leadCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(card, ui::CardFrame::look(QStringLiteral("leadCard"), ui::CardShape().corners(0).noFillRule()
                                                                          .outlined(ui::Role::Ink)
                                                                          .sideRule(QStringLiteral("bottom"))));
    auto *lay = new QHBoxLayout(card);
    lay->setContentsMargins(20, 10, 16, 10);
    auto *rows = new QWidget(card);
    rows->setObjectName(QStringLiteral("leadRows"));
    auto *rl = new QVBoxLayout(rows);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(2);
    lay->addWidget(rows, 1);
    auto *arrow = new QLabel(card);
    arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
    lay->addWidget(arrow, 0, Qt::AlignVCenter);
    return card;
}

void SalesLeadPage::bindCard(QWidget *card, const SalesLead &lead)
{
    // Expects a card made by makeCard; neither the column nor its layout is checked for null.
    auto *rows = card->findChild<QWidget *>(QStringLiteral("leadRows"));
    auto *rl = static_cast<QVBoxLayout *>(rows->layout());
    // The previous row's parts go at once: a recycled card never shows (or
    // offers Tab) both.
    ui::clearLayout(rl);
    // Read once for the whole card, so that the phone, the address and the cursor of the mail link
    // agree. When masked, 9876543210 shows as ******3210.
    const bool masked = contactsMasked();
    const auto shown = [masked](const std::optional<QString> &v) { return masked ? maskedContact(leadText(v)) : leadText(v); };
    QPointer<SalesLeadPage> self(this);

    auto *top = new QHBoxLayout;
    top->addWidget(leadLabel(leadText(lead.lead_buyer_name), 19, rows, 700), 1);
    if (lead.lead_intrested)
        top->addWidget(capsule(*lead.lead_intrested, ui::Role::LeadInterestTag, rows));
    rl->addLayout(top);
    // A row of the card whose value is built by the caller: the title, the
    // dash, then the caller's widgets.
    const auto iconRow = [&](const QString &title, const QString &objectName) {
        auto *row = ui::rowThreeText(title, QString(), {}, rows);
        row->setObjectName(objectName);
        auto *lay = static_cast<QHBoxLayout *>(row->layout());
        // The caller's widgets take the place of the row's own value widget. deleteLater acts only
        // when control is back in the event loop, so the widget is taken out of the layout and
        // hidden first.
        if (auto *empty = row->findChild<QWidget *>(QStringLiteral("rowValue"))) {
            lay->removeWidget(empty);
            empty->hide();
            empty->deleteLater();
        }
        return std::pair{row, lay};
    };
    auto *lastRow = new QHBoxLayout;
    {
        auto [row, lay] = iconRow(QStringLiteral("Last Followed"), QStringLiteral("leadLastFollowed"));
        auto *timer = new QLabel(row);
        timer->setObjectName(QStringLiteral("leadTimer"));
        timer->setPixmap(ui::iconPixmap(QStringLiteral("timer"), 18, Qt::black));
        lay->addWidget(timer, 0, Qt::AlignVCenter);
        lay->addSpacing(6);
        lay->addWidget(leadLabel(leadText(lead.lead_buyer_updated_at), 16, row), 1);
        lastRow->addWidget(row, 1);
    }
    // Relies on leadText giving an empty text for a missing source, which makes the dereference
    // below valid.
    if (!leadText(lead.lead_source).isEmpty())
        lastRow->addWidget(capsule(*lead.lead_source, ui::Role::LeadSourceTag, rows));
    rl->addLayout(lastRow);

    // The icon and the value in a rounded outline, the blue check-circle after
    // the value when it is verified.
    const auto contactRow = [&](const QString &title, const QString &iconName, const QColor &iconColor,
                                const QString &value, bool verified, const QString &objectName) {
        auto [row, lay] = iconRow(title, objectName);
        auto *box = new ContactOutline(row);
        // eventFilter recognises the box by this name, so a new name here has to be repeated
        // there. The box is returned so that the e-mail row can lay its button over it.
        box->setObjectName(QStringLiteral("leadContactBox"));
        auto *bl = new QHBoxLayout(box);
        bl->setContentsMargins(12, 3, 12, 3);
        bl->setSpacing(6);
        auto *icon = new QLabel(box);
        icon->setPixmap(ui::iconPixmap(iconName, 18, iconColor));
        bl->addWidget(icon, 0, Qt::AlignVCenter);
        auto *text = leadLabel(value, 16, box);
        text->setObjectName(QStringLiteral("rowValue"));
        bl->addWidget(text, 0, Qt::AlignVCenter);
        if (verified) {
            auto *check = ui::markLabel(ui::Mark::BlueCheck, 18, box);
            check->setObjectName(QStringLiteral("leadVerified"));
            bl->addWidget(check, 0, Qt::AlignVCenter);
        }
        lay->addWidget(box, 0, Qt::AlignVCenter);
        lay->addStretch(1);
        rl->addWidget(row);
        return box;
    };
    // Only the exact text "1" counts as verified; a missing value or any other text leaves the
    // check mark out.
    contactRow(QStringLiteral("Contact No"), QStringLiteral("chat-phone"), ui::Theme::color(ui::Role::LeadPhoneMark), shown(lead.lead_buyer_phone),
               leadText(lead.sms_verify) == QLatin1String("1"), QStringLiteral("leadPhone"));
    QWidget *mail = contactRow(QStringLiteral("Email"), QStringLiteral("mail"), ui::Theme::color(ui::Role::LeadMailMark), shown(lead.lead_buyer_email),
                               leadText(lead.email_verify) == QLatin1String("1"), QStringLiteral("leadEmail"));
    // The whole outline of the address is the tap target of the mail link.
    auto *mailButton = new ui::LinkButton(QString(), mail, {}, ui::LinkButton::defaultShape().corners(-1).pad(-1, -1));
    mailButton->setObjectName(QStringLiteral("leadMail"));
    mailButton->setAccessibleName(QStringLiteral("Email"));
    mailButton->setFlat(true);
    mailButton->setCursor(masked ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // The box has not been laid out yet, so the geometry set below is provisional. Each later
    // Resize passes through the filter, which fits the button again.
    mail->installEventFilter(this);
    mailButton->setGeometry(mail->rect());
    mailButton->raise();
    // The lead is captured by copy, since the reference lasts only for this call. The button goes
    // with the card's other parts at the next bind, so old connections do not pile up.
    connect(mailButton, &QPushButton::clicked, this, [self, lead] {
        if (self)
            self->mailTo(lead);
    });
    rl->addWidget(ui::rowThreeText(QStringLiteral("Requirement"), leadText(lead.lead_requirement), {}, rows));
    rl->addWidget(ui::rowThreeText(QStringLiteral("Location"), leadText(lead.lead_location), {}, rows));
    rl->addWidget(ui::rowThreeText(QStringLiteral("Budget"), leadText(lead.lead_budget_value), {}, rows));
    // A total_lead of 3 reads "3 times"; without a value the row stays empty instead of showing
    // the word alone.
    rl->addWidget(ui::rowThreeText(QStringLiteral("Follow Up"),
                                   lead.total_lead ? *lead.total_lead + QStringLiteral(" times") : QString(), {}, rows));
    rl->addWidget(ui::rowThreeText(QStringLiteral("Lead Owner"), leadText(lead.lead_owner), {}, rows));
    rl->addWidget(ui::rowThreeText(QStringLiteral("Assign To"), lead.latestDetail(QStringLiteral("assignto_name")), {}, rows));
    // The dashes stand for a missing broker only; a name sent as an empty text is shown empty.
    rl->addWidget(ui::rowThreeText(QStringLiteral("Broker"), lead.broker_name.value_or(QStringLiteral("--")), {}, rows));
    // The row is left out only when the server sends an empty flat name. A missing name still
    // gives a row, with no value in it.
    if (!lead.flat_name || !lead.flat_name->isEmpty()) {
        ui::RowThreeTextOptions booking;
        // The button needs a buyer id, because that id is what openBooking passes to the booking
        // screen.
        if (!leadText(lead.flat_buyer_id_fk).isEmpty()) {
            booking.buttonText = QStringLiteral("View Details");
            booking.isActionButtonBlack = true;
            booking.onTapButton = [self, lead] {
                if (self)
                    self->openBooking(lead);
            };
        }
        rl->addWidget(ui::rowThreeText(QStringLiteral("Flat Allocated"), leadText(lead.flat_name), booking, rows));
    }
    // Set again on every bind, because the card is reused and the tap must open the lead it shows
    // now.
    static_cast<ui::TapFrame *>(card)->setOnTap([self, lead] {
        if (self)
            self->openLead(lead);
    });
}

} // namespace orvane::leads
