/*
 * Draws a page of contract categories with a search field, a totals bar and, from the side menu,
 * project and tower pickers. Data comes in through fetch(), which posts the current project and
 * tower ids and stores the answer in m_all, m_shown and m_totalsData; applySearch() narrows m_all
 * into m_shown without a request. Both end in rebuild(), which brings the widgets in line with
 * those members, so a change to that state has to be followed by a rebuild(). The pickers change
 * m_project and m_tower first and fetch on ADD. Row indexes refer to m_shown.
 */
#include "MycontractListView.h"

#include "ContractRules.h"
#include "ContractWidgets.h"
#include "MyContractsView.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/CardScroller.h"
#include "ui/Navigator.h"
#include "ui/FailurePanel.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"
#include "modules/contracts/ContractRecords.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::contracts {


namespace {
// An unset value and an empty one come out alike, both in labels and in the request's fields.
QString catText(const std::optional<QString> &v) { return v.value_or(QString()); }

// The row starts without text and without a tap action; the caller sets the action, and
// setSelectorText() finds the label by the object name given here, so the two names must stay
// equal.
ui::TapFrame *selectorRow(QWidget *parent)
{
    auto *f = new ui::TapFrame(parent);
    f->setObjectName(QStringLiteral("selector"));
    f->setCursor(Qt::PointingHandCursor);
    auto *l = new QHBoxLayout(f);
    l->setContentsMargins(20, 6, 20, 6);
    ui::AppText::Style s;
    s.fontSize = 16;
    s.weight = 700;
    auto *t = new ui::AppText(QString(), s, f);
    t->setObjectName(QStringLiteral("selectorText"));
    l->addWidget(t, 1);
    auto *arrow = new QLabel(f);
    arrow->setPixmap(ui::icon(QStringLiteral("chevron-down"), Qt::black).pixmap(24, 24));
    l->addWidget(arrow);
    return f;
}

void setSelectorText(QWidget *selector, const QString &text)
{
    if (auto *t = selector->findChild<ui::AppText *>(QStringLiteral("selectorText")))
        t->setText(text);
}

// A category's row: its name and its number of work orders. The list reuses
// its rows: setCategory() shows another.
class CategoryRow : public ui::TapFrame {
public:
    explicit CategoryRow(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("categoryRow"));
        setCursor(Qt::PointingHandCursor);
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(0, 12, 0, 12);
        m_name = new ui::AppText(QString(), 15, this);
        l->addWidget(m_name, 1);
        ui::AppText::Style ns;
        ns.fontSize = 15;
        ns.align = Qt::AlignRight | Qt::AlignVCenter;
        m_count = new ui::AppText(QString(), ns, this);
        l->addWidget(m_count);
    }
    // Replaces both texts, even with empty ones, so that nothing of the previously shown category
    // stays in a reused row.
    void setCategory(const category::FianlResult &c)
    {
        m_name->setText(catText(c.name));
        m_count->setText(catText(c.count));
    }

private:
    ui::AppText *m_name;
    ui::AppText *m_count;
};
} // namespace

// The order matters: m_ctx is set before title() and sideMenu() read it, and the closing rebuild()
// needs the layout, the list and the empty text to exist.
MycontractListView::MycontractListView(const ProjectContext &context, QWidget *parent)
    : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("MycontractListView"));
    // Only the name is set; the id stays unset, so the first request from the side menu sends an
    // empty project_id.
    m_project.name = QStringLiteral("All");
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_bar = new ui::ViewerTitleBar(title(), this);
    if (sideMenu())
        m_bar->backButton()->hide();
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    m_layout->addWidget(m_bar);

    ui::AppText::Style hs;
    hs.fontSize = 18;
    hs.weight = 700;
    hs.align = Qt::AlignCenter;
    auto *heading = new ui::AppText(QStringLiteral("MY CONTRACTS"), hs, this);
    heading->setContentsMargins(0, 12, 0, 6);
    m_layout->addWidget(heading);

    // Both selectors are made together or not at all. Outside the side menu their pointers stay
    // null, and rebuild() relies on the first one standing for the pair.
    if (sideMenu()) {
        auto *p = selectorRow(this);
        p->setOnTap([this] { openProjectPicker(); });
        m_projectSelector = p;
        m_layout->addWidget(p);
        auto *t = selectorRow(this);
        t->setOnTap([this] { openTowerPicker(); });
        m_towerSelector = t;
        m_layout->addWidget(t);
    }

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(QStringLiteral("Search by Category"));
    m_search->addAction(ui::icon(QStringLiteral("search"), ui::Theme::color(ui::Role::SecondaryInk)), QLineEdit::TrailingPosition);
    m_search->setMinimumHeight(42);
    auto *sr = new QHBoxLayout;
    sr->setContentsMargins(20, 6, 20, 8);
    sr->addWidget(m_search);
    m_layout->addLayout(sr);
    // textEdited comes from the user's typing and not from setText(), so code can change the
    // field's text without starting a search.
    connect(m_search, &QLineEdit::textEdited, this, [this] {
        m_searched = true;
        applySearch();
    });

    auto *header = new QWidget(this);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(20, 6, 20, 6);
    ui::AppText::Style cs;
    cs.fontSize = 15;
    cs.weight = 700;
    hl->addWidget(new ui::AppText(QStringLiteral("Category"), cs, header), 1);
    cs.align = Qt::AlignRight | Qt::AlignVCenter;
    hl->addWidget(new ui::AppText(QStringLiteral("No. of WO"), cs, header));
    m_layout->addWidget(header);

    // A row for each category in view.
    m_list = new ui::CardScroller(this);
    m_list->setObjectName(QStringLiteral("categoryList"));
    m_list->setPadding(QMargins(20, 0, 20, 10));
    m_list->setSpacing(0);
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new CategoryRow(parent);
            // The index is asked for at the tap. One captured when the row was made would be out
            // of date as soon as the row is reused for another category.
            row->setOnTap([this, row] { openRow(m_list->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            // Rows are filled by index from m_shown, which can already be shorter than the list's
            // row count while a change is under way; such an index is passed over.
            if (index < m_shown.size())
                static_cast<CategoryRow *>(row)->setCategory(m_shown.at(index));
        });
    ui::AppText::Style es;
    es.fontSize = 15;
    es.align = Qt::AlignCenter;
    m_empty = new ui::AppText(QStringLiteral("No Data Found"), es);
    m_empty->setContentsMargins(0, 30, 0, 0);
    m_list->setHeader(m_empty);
    m_layout->addWidget(m_list, 1);

    rebuild();
    // The request waits for the event loop, so the code that creates the page can connect to
    // answered() first. With this as context the call is dropped if the page is destroyed before
    // that.
    QTimer::singleShot(0, this, [this] { fetch(); });
}

QString MycontractListView::title() const
{
    if (sideMenu())
        return QStringLiteral("ALL PROJECTS");
    return projectTowerTitle(m_ctx.projectName, m_ctx.towerName);
}

QString MycontractListView::projectSelectorText() const { return sideMenu() ? catText(m_project.name) : QString(); }

// isHidden() tells whether the selector itself was hidden by rebuild(). isVisible() would also be
// false while the page is not yet on screen, and the text would then wrongly come back empty.
QString MycontractListView::towerSelectorText() const
{
    if (!m_towerSelector || m_towerSelector->isHidden())
        return QString();
    const QString name = catText(m_tower.towar_name);
    return name.isEmpty() ? QStringLiteral("All") : name;
}

// Safe to call again while a request is running: each call takes a new generation number, and both
// handlers compare theirs with the latest. If request 4 answers after request 5 was sent, 4
// differs from 5 and the answer is dropped, without answered() being emitted for it.
void MycontractListView::fetch()
{
    const quint64 generation = ++m_generation;
    const FormFields fields{
        {QStringLiteral("user_id"), SessionService::userId()},
        {QStringLiteral("project_id"), sideMenu() ? catText(m_project.id) : m_ctx.projectId},
        {QStringLiteral("towar_id"), sideMenu() ? catText(m_tower.towar_id) : m_ctx.towerId},
        {QStringLiteral("limit"), QStringLiteral("20")},
        {QStringLiteral("offset"), QStringLiteral("0")},
        {QStringLiteral("login_type"), SessionService::loginType()},
    };
    // The answer can arrive after the page has been destroyed; the guarded pointer is then null
    // and the handlers return.
    QPointer<MycontractListView> self(this);
    ui::RequestRoad::post(
        this, kGetGroupContractorCategoryList, fields, ui::RoadOptions::quiet(),
        [self, generation](const category::GroupContractorCategoryListResponse &r) {
            // Only the answer to the newest request counts.
            if (!self || generation != self->m_generation)
                return;
            // Takes away the panel that an earlier failure may have laid over the list.
            ui::FailurePanel::uncover(self->m_list);
            // A missing flag counts as "0", which leaves the totals bar out.
            self->m_accountFlag = r.account_flag.value_or(QStringLiteral("0"));
            // The picker's projects are taken from the first answer that has some and then kept,
            // so a later request for one project cannot shorten the list to choose from.
            if (self->m_projects.isEmpty())
                self->m_projects = r.order_list;
            self->m_all = r.fianl_result;
            self->m_shown = r.fianl_result;
            self->m_totalsData = r.total_btm_bar;
            self->rebuild();
            Q_EMIT self->answered();
        },
        [self, generation](const ui::RoadFailure &f) {
            if (!self || generation != self->m_generation)
                return;
            // No answer and nothing on show: say so, rather than "No Data Found".
            if (ui::FailurePanel::noAnswer(f) && self->m_all.isEmpty())
                ui::FailurePanel::cover(self->m_list, f, [self] {
                    if (self)
                        self->fetch();
                }, QStringLiteral("The contracts could not be loaded."));
            // Emitted after a failure too: the signal says that the newest request has ended, not
            // that it brought data.
            Q_EMIT self->answered();
        });
}

// Starts from m_all each time, so deleting letters brings rows back. The match is a case-blind
// substring: "pl" finds both "Plumbing" and "Tile Supply". An empty text matches each named
// category, while one without a name drops out of any search.
void MycontractListView::applySearch()
{
    const QString needle = m_search->text().toLower();
    m_shown.clear();
    for (const auto &c : m_all) {
        if (c.name && c.name->toLower().contains(needle))
            m_shown.append(c);
    }
    rebuild();
}

void MycontractListView::rebuild()
{
    if (m_projectSelector) {
        setSelectorText(m_projectSelector, catText(m_project.name));
        // The tower selector shows only when the chosen project has towers; for "All", which has
        // none, it is hidden.
        m_towerSelector->setVisible(!m_project.towar_list.isEmpty());
        const QString tower = catText(m_tower.towar_name);
        setSelectorText(m_towerSelector, tower.isEmpty() ? QStringLiteral("All") : tower);
    }

    m_empty->setVisible(m_shown.isEmpty());
    // m_shown must be final before this call, because the row factory reads the categories from it
    // by index.
    m_list->setRowCount(int(m_shown.size()));

    // The bar is made anew instead of updated. The pointer is cleared at once, so totals() does
    // not return a widget that is waiting for deletion.
    if (m_totals) {
        m_totals->deleteLater();
        m_totals = nullptr;
    }
    if (m_accountFlag == QLatin1String("1")) {
        // The answer may set the flag without sending totals; the figures are then shown as 0.
        const auto &t = m_totalsData;
        const double total = t ? amountOf(t->total_payment) : 0;
        // The captions differ from the field names: due_amount goes under "Work Done" and
        // over_due_amount under "Amount Due".
        const double done = t ? t->due_amount.value_or(0) : 0;
        const double paid = t ? amountOf(t->paid_amount) : 0;
        const double due = t ? t->over_due_amount.value_or(0) : 0;
        m_totals = totalsBar({{QStringLiteral("Total"), currencyFormat(total)},
                              {QStringLiteral("Work Done"), currencyFormat(done)},
                              {QStringLiteral("Total Paid"), currencyFormat(paid)},
                              {QStringLiteral("Amount Due"), currencyFormat(due), ui::Theme::color(ui::Role::Danger)}},
                             QStringLiteral("Cost to Complete : ") + (t ? catText(t->total_payment) : QString()), this);
        // Added behind the list, which has the stretch, so the bar sits at the bottom and takes
        // just its own height.
        m_layout->addWidget(m_totals);
        m_totals->show(); // at once, not on the next turn of the event loop
    }
}

// Tapping a line changes m_project and the selectors at once, but the rows stay those of the last
// answer until ADD sends a request. CLOSE keeps the choice without asking the server.
void MycontractListView::openProjectPicker()
{
    QStringList names;
    int chosen = -1;
    for (int i = 0; i < m_projects.size(); ++i) {
        names.append(catText(m_projects.at(i).name));
        // Two unset ids compare equal, so an entry without an id is marked while the initial "All"
        // is chosen. Without a match chosen stays -1.
        if (m_projects.at(i).id == m_project.id)
            chosen = i;
    }
    QPointer<MycontractListView> self(this);
    pickFrom(
        this, QStringLiteral("SELECT PROJECT"), names, chosen, true, m_search->text(),
        [self](int line) {
            if (!self || line < 0 || line >= self->m_projects.size())
                return;
            // Has to be worked out before the assignment below, after which the two ids would be
            // equal and the tower of the old project would stay.
            const bool other = self->m_projects.at(line).id != self->m_project.id;
            self->m_project = self->m_projects.at(line);
            // A tower belongs to its project: another project starts at "All".
            if (other)
                self->m_tower = category::TowarList{QString(), QString()};
            self->rebuild();
        },
        {QStringLiteral("CLOSE"), QStringLiteral("ADD")},
        [self](const QString &caption) {
            if (!self)
                return;
            if (caption == QLatin1String("ADD"))
                self->fetch();
            self->rebuild();
        },
        [self](const QString &text) {
            // The picker edits the category search's text without filtering the rows again.
            if (self)
                self->m_search->setText(text);
        });
}

// Works like the project picker, on the towers of m_project, except that a tapped line only stores
// the tower; the selector's text follows when a caption button is pressed.
void MycontractListView::openTowerPicker()
{
    QStringList names;
    int chosen = -1;
    for (int i = 0; i < m_project.towar_list.size(); ++i) {
        names.append(catText(m_project.towar_list.at(i).towar_name));
        if (m_project.towar_list.at(i).towar_id == m_tower.towar_id)
            chosen = i;
    }
    QPointer<MycontractListView> self(this);
    pickFrom(
        this, QStringLiteral("SELECT TOWER"), names, chosen, false, QString(),
        [self](int line) {
            if (self && line >= 0 && line < self->m_project.towar_list.size())
                self->m_tower = self->m_project.towar_list.at(line);
        },
        {QStringLiteral("CLOSE"), QStringLiteral("ADD")},
        [self](const QString &caption) {
            if (!self)
                return;
            // Shows the new tower's name straight away, while the request that ADD starts is still
            // running.
            self->rebuild();
            if (caption == QLatin1String("ADD"))
                self->fetch();
        });
}

QList<QWidget *> MycontractListView::rows() const { return m_list->cards(); }

// row counts the categories after the search: with a filter on, row 0 is the first match and not
// the first of m_all. An index outside m_shown is ignored.
void MycontractListView::openRow(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    const auto &c = m_shown.at(row);
    ContractsArgs a;
    a.context.projectId = m_ctx.projectId;
    a.context.towerId = m_ctx.towerId;
    a.context.projectName = m_ctx.projectName;
    a.context.towerName = m_ctx.towerName;
    a.context.origin = QStringLiteral("Project");
    a.categoryId = catText(c.id);
    a.developerId = catText(c.developer_id);
    ui::Navigator::instance().push(new MyContractsView(a));
}

} // namespace orvane::contracts
