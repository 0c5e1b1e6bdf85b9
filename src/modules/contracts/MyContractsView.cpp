/*
 * Lists the contracts of a category as paged cards, with a search box, project and tower pickers
 * and a totals bar. Opened from the side menu it starts without a project and offers both pickers;
 * opened from a project it keeps that project and takes its towers from the server's answers. The
 * pickers and the search change the ids or the text and then restart the list through its
 * controller, which calls back into fetchPage with a ticket. A current answer updates the shared
 * fields first, then the rows, the selectors and the totals, and last emits answered(). A tapped
 * card leads to the company's own list or to one contract.
 */
#include "MyContractsView.h"

#include "ContractCard.h"
#include "ContractRules.h"
#include "ContractWidgets.h"
#include "MyContractsSubView.h"
#include "WoInvoiceList.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "modules/workorders/WorkOrders.h"
#include "modules/contracts/ContractRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/SearchDebounce.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::contracts {


namespace {
// Absent and empty values are treated alike from here on, for example in the comparison with "--"
// in openCard.
QString textOf(const std::optional<QString> &v) { return v.value_or(QString()); }

// Makes the row with an empty label; rebuildHead writes the text later through setSelector.
ui::TapFrame *pickerRow(QWidget *parent, const QString &name)
{
    auto *f = new ui::TapFrame(parent);
    f->setObjectName(name);
    f->setCursor(Qt::PointingHandCursor);
    auto *l = new QHBoxLayout(f);
    l->setContentsMargins(20, 6, 20, 6);
    ui::AppText::Style s;
    s.fontSize = 16;
    s.weight = 700;
    auto *t = new ui::AppText(QString(), s, f);
    // selectorText() and setSelector() find the label by this name. If it differs from theirs, the
    // text silently stays empty.
    t->setObjectName(QStringLiteral("selectorText"));
    l->addWidget(t, 1);
    auto *arrow = new QLabel(f);
    arrow->setPixmap(ui::icon(QStringLiteral("chevron-down"), Qt::black).pixmap(22, 22));
    l->addWidget(arrow);
    return f;
}

QString selectorText(QWidget *selector)
{
    // Accepts null because the project selector does not exist outside the side menu.
    auto *t = selector ? selector->findChild<ui::AppText *>(QStringLiteral("selectorText")) : nullptr;
    return t ? t->fullText() : QString();
}

void setSelector(QWidget *selector, const QString &text)
{
    // The selector itself must not be null here, unlike in selectorText(); rebuildHead checks the
    // project selector before the call.
    if (auto *t = selector->findChild<ui::AppText *>(QStringLiteral("selectorText")))
        t->setText(text);
}
} // namespace

MyContractsView::MyContractsView(const ContractsArgs &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("MyContractsView"));
    // Runs before the selectors are filled and the first page is requested. The emptied project id
    // goes out in the request and also makes cardContext take the project from the row.
    if (m_args.context.fromSideMenu()) {
        m_args.context.projectName = QStringLiteral("ALL PROJECTS");
        m_args.context.projectId.clear();
        m_args.context.towerId.clear();
    }
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_bar = new ui::ViewerTitleBar(title(), this);
    // The side menu entry has no back button.
    if (m_args.context.fromSideMenu())
        m_bar->backButton()->hide();
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    QToolButton *info = m_bar->addAction(QStringLiteral("info"), QStringLiteral("Info"), 22);
    info->setObjectName(QStringLiteral("infoButton"));
    connect(info, &QToolButton::clicked, this, &MyContractsView::showInfo);
    m_layout->addWidget(m_bar);

    // m_projectSelector stays null in the other case, and the methods using it allow for that.
    if (m_args.context.fromSideMenu()) {
        auto *p = pickerRow(this, QStringLiteral("projectSelector"));
        p->setOnTap([this] { openProjectPicker(); });
        m_projectSelector = p;
        m_layout->addWidget(p);
    }
    // Made in both cases; rebuildHead hides it while there are no towers to choose from.
    auto *t = pickerRow(this, QStringLiteral("towerSelector"));
    t->setOnTap([this] { openTowerPicker(); });
    m_towerSelector = t;
    m_layout->addWidget(t);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(QStringLiteral("Search by consultant or contractor name"));
    m_search->addAction(ui::icon(QStringLiteral("search"), ui::Theme::color(ui::Role::SecondaryInk)), QLineEdit::TrailingPosition);
    m_search->setMinimumHeight(42);
    auto *sr = new QHBoxLayout;
    sr->setContentsMargins(20, 6, 20, 8);
    sr->addWidget(m_search);
    m_layout->addLayout(sr);

    m_debounce = new ui::SearchDebounce(1000, this);
    m_debounce->setMinimumLength(3);
    m_debounce->setCollapseBlanks(true);
    connect(m_search, &QLineEdit::textChanged, m_debounce, &ui::SearchDebounce::textChanged);
    // The signal's second value is not used. Stale answers are recognised by the page ticket
    // instead.
    connect(m_debounce, &ui::SearchDebounce::search, this, [this](const QString &text, quint64) { onSearch(text); });

    m_list = new ui::PagedCardList(nullptr, this);
    // While a search is shown its one page is neither pulled down nor extended.
    m_list->setPagingWhileSearching(false);
    m_list->setObjectName(QStringLiteral("contractList"));
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    m_list->setSpacing(10);
    m_list->setContentsPadding(14);
    // Making and filling a card are separate steps. Signals are connected when the card is made,
    // so a refill adds no second connection and one tap opens one screen.
    m_list->setRowFactory(
        [this](QWidget *parent) -> QWidget * {
            auto *card = new ContractCard(parent);
            connect(card, &ContractCard::opened, this, &MyContractsView::openCard);
            connect(card, &ContractCard::viewWo, this, &MyContractsView::viewWo);
            connect(card, &ContractCard::viewBoq, this, &MyContractsView::viewBoq);
            connect(card, &ContractCard::viewInvoice, this, &MyContractsView::viewInvoice);
            return card;
        },
        [](QWidget *card, const QVariant &row, int index) {
            static_cast<ContractCard *>(card)->bind(ContractCardData::of(row.value<contractor::ContractList>()), index);
        });
    // Must be in place before the queued refresh at the end of the constructor, which sets off the
    // first request.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &MyContractsView::fetchPage);
    // The stretch of 1 lets the list take the height the other rows leave; the totals bar is added
    // later without stretch.
    m_layout->addWidget(m_list, 1);
    // Under the title bar, the running figure alone until the first answer.
    m_layout = runningFigureUntilAnswered(m_layout, m_layout->indexOf(m_bar) + 1, m_list, this);

    // Sets the selectors before the first answer: m_towers is still empty, so the tower selector
    // starts hidden.
    rebuildHead();
    // Queued so that the constructor returns before the first request goes out and a caller can
    // connect to answered() in time.
    QTimer::singleShot(0, this, [this] { m_list->controller()->refresh(); });
}

QString MyContractsView::title() const
{
    if (m_args.context.fromSideMenu())
        return QStringLiteral("MY CONTRACTS");
    // Built from the tower name the screen was opened with; m_towerName belongs to the selector.
    return projectTowerTitle(m_args.context.projectName, m_args.context.towerName);
}

QList<contractor::ContractList> MyContractsView::contracts() const
{
    // Holds the pages fetched so far, in list order.
    QList<contractor::ContractList> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out.append(m_list->row<contractor::ContractList>(i));
    return out;
}

ContractCard *MyContractsView::cardOf(int row) const { return static_cast<ContractCard *>(m_list->cardForRow(row)); }

QString MyContractsView::projectSelectorText() const { return selectorText(m_projectSelector); }

QString MyContractsView::towerSelectorText() const
{
    // isHidden() gives the state rebuildHead set on the selector itself. isVisible() would also be
    // false while the screen as a whole is not shown.
    return m_towerSelector->isHidden() ? QString() : selectorText(m_towerSelector);
}

QStringList MyContractsView::towerNames() const
{
    // Includes the "All Tower" entry at the front, so positions match the index chooseTower
    // expects.
    QStringList out;
    for (const auto &t : m_towers)
        out.append(t.towar_name);
    return out;
}

void MyContractsView::fetchPage(const ui::PageTicket &ticket)
{
    // The ids are read from m_args at the moment of the request. Whoever changes the project or
    // tower must therefore do so before restarting the list.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.context.projectId},
                            {QStringLiteral("towar_id"), m_args.context.towerId},
                            {QStringLiteral("limit"), m_list->controller()->limit()},
                            {QStringLiteral("offset"), ticket.offset},
                            {QStringLiteral("search_data"), ticket.search},
                            {QStringLiteral("login_type"), SessionService::loginType()},
                            {QStringLiteral("category_id"), m_args.categoryId}};
    // The view may be gone when the server answers, so both handlers go through a guarded pointer.
    QPointer<MyContractsView> self(this);
    ui::RequestRoad::post(
        this, kGetGroupContractorList, fields, ui::RoadOptions::quiet().needsSession({PrefKey::loginType}),
        [self, ticket](const contractor::ResponseGetProjectMyContracts &r) {
            // An answer to a superseded request (older page, search or project) is dropped whole.
            if (!self || !self->m_list->controller()->isCurrent(ticket))
                return;
            // A missing flag counts as "0", which keeps the totals bar away.
            self->m_accountFlag = r.account_flag.value_or(QStringLiteral("0"));
            // The first answer that carries projects fills the list and later ones leave it alone,
            // so the picker's indexes stay valid.
            if (self->m_projects.isEmpty())
                self->m_projects = r.order_list;
            self->m_totalsData = r.total_bar;
            // Towers come from the answer only outside the side menu. There, chooseProject has set
            // them from the chosen project, and an answer must not overwrite them.
            if (!self->m_args.context.fromSideMenu() && !r.towar_list.isEmpty()) {
                // An entry with an empty id goes in front to stand for no tower filter: two towers
                // from the server make three lines in the picker.
                self->m_towers = {contractor::TowarList{QString(), QStringLiteral("All Tower")}};
                for (const auto &t : r.towar_list) {
                    self->m_towers.append(t);
                    // Gives the selector the name of the tower in use. Without a match, as with an
                    // empty tower id and real towers, the name stays what it was.
                    if (t.towar_id == self->m_args.context.towerId)
                        self->m_towerName = t.towar_name;
                }
            } else if (!self->m_args.context.fromSideMenu()) {
                // No towers in the answer means nothing to pick, and rebuildHead then hides the
                // selector.
                self->m_towers.clear();
            }
            self->m_cost = contracts::costToComplete(r.total_bar.total_amount, r.total_bar.total_paid, r.total_bar.discount_amount);
            // While a search stands every answer replaces the list and there is no next page.
            const std::optional<QString> next = ticket.search.isEmpty() ? r.offset : std::nullopt;
            self->m_list->deliverRecords(ticket, next, r.contract_lists);
            // Comes after the towers and the tower name are set, since it reads both. answered()
            // follows last, when rows, selectors and totals agree.
            self->rebuildHead();
            self->rebuildTotals();
            Q_EMIT self->answered();
        },
        [self, ticket](const ui::RoadFailure &f) {
            if (!self)
                return;
            // The ticket goes along with the failure. Unlike the success path there is no check
            // for a superseded request here, so answered() is emitted in that case too.
            self->m_list->deliverFailure(ticket, ui::RequestRoad::failureText(f));
            Q_EMIT self->answered();
        });
}

void MyContractsView::onSearch(const QString &text)
{
    // Starts the list over with the new text, which comes back to fetchPage inside the ticket.
    m_list->controller()->search(text);
    if (text.isEmpty()) {
        // Clearing a field that is already empty emits no textChanged, so this does not set off
        // another round.
        m_search->clear();
        m_search->clearFocus();
    }
}

void MyContractsView::rebuildHead()
{
    if (m_projectSelector)
        setSelector(m_projectSelector, m_args.context.projectName.toUpper());
    // Depends on m_towers alone, so whoever changes that list has to call rebuildHead afterwards.
    m_towerSelector->setVisible(!m_towers.isEmpty());
    // Capitals are for display; m_towerName keeps the spelling it was given, such as "All Tower".
    setSelector(m_towerSelector, m_towerName.toUpper());
}

void MyContractsView::rebuildTotals()
{
    if (m_totals) {
        m_totals->deleteLater();
        // The early return below may leave the screen without a bar, and totals() must then return
        // null rather than the widget about to be deleted.
        m_totals = nullptr;
    }
    // Only the flag "1" shows money. An answer with another flag also removes the bar of an
    // earlier one.
    if (m_accountFlag != QLatin1String("1"))
        return;
    const auto &t = m_totalsData;
    // Kept in a variable because it is used twice: for the text and to choose red for a non-zero
    // amount, black for zero.
    const double payables = amountOf(t.payables);
    m_totals = totalsBar({{QStringLiteral("Total"), currencyFormat(amountOf(t.total_amount))},
                          {QStringLiteral("Work Done"), currencyFormat(amountOf(t.work_done))},
                          {QStringLiteral("Total Paid"), currencyFormat(amountOf(t.total_paid))},
                          {QStringLiteral("Amount Due"), currencyFormat(payables),
                           payables != 0 ? ui::Theme::color(ui::Role::Danger) : QColor(Qt::black)}},
                         QStringLiteral("Cost to Complete: ") + currencyFormat(m_cost), this);
    m_layout->addWidget(m_totals);
    m_totals->show(); // at once, not on the next turn of the event loop
}

void MyContractsView::openProjectPicker()
{
    QStringList names;
    // Stays -1 when no project matches, as on first opening from the side menu, where the project
    // id is empty.
    int chosen = -1;
    for (int i = 0; i < m_projects.size(); ++i) {
        names.append(m_projects.at(i).name);
        if (m_projects.at(i).id == m_args.context.projectId)
            chosen = i;
    }
    // The choice arrives later through a callback, when this view may no longer exist.
    QPointer<MyContractsView> self(this);
    pickFrom(
        this, QStringLiteral("SELECT PROJECT"), names, chosen, false, QString(),
        [self](int line) {
            if (self)
                self->chooseProject(line);
        },
        {QStringLiteral("OK")}, [](const QString &) {}, {}, true);
}

void MyContractsView::chooseProject(int index)
{
    // Also covers a choice made with nothing selected, should the line be -1.
    if (index < 0 || index >= m_projects.size())
        return;
    const auto &p = m_projects.at(index);
    m_args.context.projectId = p.id;
    m_args.context.projectName = p.name;
    // The old tower belongs to the previous project and must not go out with the new project id.
    m_args.context.towerId.clear();
    m_towerName = QStringLiteral("ALL TOWER");
    m_towers.clear();
    // A project with three towers gives four entries, "All Tower" first; one without towers leaves
    // the list empty and the selector hidden.
    if (!p.towar_list.isEmpty()) {
        m_towers.append(contractor::TowarList{QString(), QStringLiteral("All Tower")});
        m_towers.append(p.towar_list);
    }
    // Drops a typed search that is still waiting, which would otherwise fire after the reset and
    // restart the list with the old text.
    m_debounce->cancel();
    rebuildHead();
    // An empty search restarts the list for the new project. It comes last because the request
    // reads the ids set above.
    m_list->controller()->search(QString());
}

void MyContractsView::openTowerPicker()
{
    QStringList names;
    int chosen = -1;
    for (int i = 0; i < m_towers.size(); ++i) {
        names.append(m_towers.at(i).towar_name);
        if (m_towers.at(i).towar_id == m_args.context.towerId)
            chosen = i;
    }
    QPointer<MyContractsView> self(this);
    pickFrom(
        this, QStringLiteral("SELECT TOWER"), names, chosen, false, QString(),
        [self](int line) {
            if (self)
                self->chooseTower(line);
        },
        {QStringLiteral("OK")}, [](const QString &) {}, {}, true);
}

void MyContractsView::chooseTower(int index)
{
    if (index < 0 || index >= m_towers.size())
        return;
    // Index 0 is "All Tower" with an empty id, so choosing it removes the tower filter from the
    // next request.
    m_args.context.towerId = m_towers.at(index).towar_id;
    m_towerName = m_towers.at(index).towar_name;
    // Same order as in chooseProject: ids first, then the waiting search cancelled, then the
    // restart.
    m_debounce->cancel();
    rebuildHead();
    m_list->controller()->search(QString());
}

ProjectContext MyContractsView::cardContext(const contractor::ContractList &row) const
{
    ProjectContext c;
    // Decides for project and tower together, so a row's tower is not paired with the screen's
    // project. With no project on the screen, a row of project "7" and tower "2" gives 7 and 2;
    // with a project set, the row's values are ignored.
    if (m_args.context.projectId.isEmpty()) {
        c.projectId = textOf(row.project_id);
        c.towerId = row.towar_id;
        c.projectName = textOf(row.project_name);
    } else {
        c.projectId = m_args.context.projectId;
        c.towerId = m_args.context.towerId;
        c.projectName = m_args.context.projectName;
    }
    return c;
}

void MyContractsView::openCard(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const auto r = m_list->row<contractor::ContractList>(row);
    const ProjectContext c = cardContext(r);
    // An order number of "--" marks a card that stands for a company, which opens that company's
    // own list. A number such as "WO-12" goes to the contract detail.
    if (textOf(r.wo_order_no) == QLatin1String("--")) {
        CompanyArgs a;
        // These come from cardContext, so in the side menu's view of all projects the company list
        // opens within the row's project.
        a.projectId = c.projectId;
        a.towerId = c.towerId;
        a.projectName = c.projectName;
        a.companyId = textOf(r.company_id_fk);
        a.gradeId = textOf(r.grade_id);
        a.companyType = textOf(r.company_type);
        // The company list shows the name as given, so the capitals for its title are made here.
        a.companyName = textOf(r.mst_company_name).toUpper();
        a.categoryId = m_args.categoryId;
        a.developerId = m_args.developerId;
        ui::Navigator::instance().push(new MyContractsSubView(a));
        return;
    }
    NotificationArgs n;
    // The detail screen is reached by route name, and this record carries the project, tower and
    // order it is to show.
    n.project_id = c.projectId;
    n.project_name = c.projectName;
    n.response.towar_id = c.towerId;
    n.response.wo_order_no = r.wo_order_no;
    n.response.wo_order_id = r.wo_order_id;
    ui::Navigator::instance().pushNamed(QStringLiteral("/myContractsDetailViewScreen"), n);
}

void MyContractsView::viewWo(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const auto r = m_list->row<contractor::ContractList>(row);
    ProjectContext c = cardContext(r);
    c.towerId = m_args.context.towerId; // the card's tower is the screen's
    // The order number is upper-cased for the preview while the id goes through unchanged.
    ui::openScreen(workorders::WoPreviewArgs{.woOrderId = textOf(r.wo_order_id),
                                             .woOrderNo = textOf(r.wo_order_no).toUpper(),
                                             .status = QStringLiteral("project")},
                   c);
}

void MyContractsView::viewBoq(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const auto r = m_list->row<contractor::ContractList>(row);
    QStringList names;
    // The image list itself may be absent here, unlike in the company list; it then counts as
    // empty and the dialog gets no names.
    for (const auto &img : r.upload_note_image.value_or(QList<NoteImage>()))
        names.append(img.image_name.value_or(QString()));
    showFilesDialog(this, QStringLiteral("VIEW BOQ"), QStringLiteral("images/wo_before_image"), names,
                    QStringLiteral("CLOSE"), QStringLiteral("No Result Found"));
}

void MyContractsView::viewInvoice(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const auto r = m_list->row<contractor::ContractList>(row);
    const ProjectContext c = cardContext(r);
    // Project id and name may come from the row, but the tower is the screen's own, as in viewWo.
    ui::Navigator::instance().push(new WoInvoiceList(c.projectId, m_args.context.towerId, c.projectName,
                                                     textOf(r.wo_order_id)));
}

void MyContractsView::showInfo()
{
    // show() returns the alert it has opened, and the title is set on that.
    ui::MessageAlert::show(this, QStringLiteral("The pending invoice count is shown as per Total Pending invoices to Pay "
                                                "against Total Uploaded Invoices"))
        ->setTitle(QStringLiteral("INFO"));
}

} // namespace orvane::contracts
