/*
 * Shows a tower's finishing work on two tabs and keeps the server's lists in step with it.
 * Exterior rows go from a fetch into m_rows and then into one set of widgets per row, and interior
 * floors go into m_floors, which the floor cards point into. Typed quantities change m_rows at
 * once but reach the server only through a confirmed save, while interior switches and marks are
 * posted as they are made. Tab changes, closed pages, saves and refused interior marks lead back
 * to the fetch methods. Each list has its own generation counter, so a late answer cannot
 * overwrite a newer one.
 */
#include "modules/finishing/FinishingManagement.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/finishing/AddFinishing.h"
#include "modules/finishing/CertifyFinishingScreen.h"
#include "modules/finishing/FinishingChecklists.h"
#include "modules/finishing/FinishingDpr.h"
#include "modules/finishing/FinishingInteriorNew.h"
#include "modules/finishing/InventoryQuantification.h"
#include "modules/finishing/FinishingRules.h"
#include "modules/finishing/FinishingWidgets.h"
#include "modules/rccchecks/RccChecks.h"
#include "modules/finishing/FinishingRecords.h"
#include "ui/Alerts.h"
#include "ui/InputFormatters.h"
#include "ui/Navigator.h"
#include "ui/FailurePanel.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/ScreenRegistry.h"
#include "ui/TitleBar.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/WholeText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QIcon>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcFinishing, "orvane.finishing")

namespace orvane::finishing {

namespace {

// Word wrap lets a long name grow downwards, so the columns keep the widths that addCells() gives
// them.
QLabel *cellText(const QString &text, QWidget *parent, bool bold = false)
{
    auto *l = ui::plainLabel(text, parent);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(14);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

QPushButton *blackRounded(const QString &text, QWidget *parent)
{
    return new ui::PrimaryButton(text, parent, {},
                                 ui::ButtonShape().tall(0).corners(6).pad(6, 16).text(ui::Theme::Size::Body,
                                                                                      ui::Theme::Weight::SemiBold).hugging());
}

// The column widths of the exterior table, as stretch factors (30, 10 x 4, 11).
void addCells(QHBoxLayout *h, const QList<QWidget *> &cells)
{
    // A column's share of the free width is its factor over the sum of 81, so the name column gets
    // 30/81, about 37 percent. The header and the rows both go through this table, which keeps
    // them aligned. The list passed in may hold at most six cells, as the index is not checked
    // against the array.
    static const int stretch[] = {30, 10, 10, 10, 10, 11};
    for (int i = 0; i < cells.size(); ++i)
        h->addWidget(cells.at(i), stretch[i]);
}

} // namespace

// Builds both tabs once; later calls only switch visibility, refill rows or replace cards. The
// members that updateTabs() touches must exist before it is called at the end.
FinishingManagement::FinishingManagement(const ProjectContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("FinishingManagement"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(ui::projectTowerTitle(context.projectName, context.towerName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    // The actions: the checklists and reports always, the inventory on the Interior tab,
    // the exterior work types on the Exterior tab.
    auto action = [this](const QString &text) { return titleBarAction(text, m_title); };
    auto *checklist = action(QStringLiteral("Checklist"));
    connect(checklist, &QPushButton::clicked, this, [this] {
        openAction(ui::ScreenRegistry::instance().create(
                       rccchecks::TradeChecklistArgs{.variant = finishingChecklistListVariant(), .item = finishingChecklistArgs(m_context)},
                       m_context),
                   false);
    });
    auto *reports = action(QStringLiteral("DPR"));
    connect(reports, &QPushButton::clicked, this, [this] {
        if (QWidget *list = finishingDprList(m_context))
            openAction(list, false);
    });
    m_inventoryAction = action(QStringLiteral("Inventory Quantification"));
    connect(m_inventoryAction, &QPushButton::clicked, this,
            [this] { openAction(new InventoryQuantification(m_context), true); });
    m_workTypeAction = action(QStringLiteral("Add/Edit Work Type"));
    connect(m_workTypeAction, &QPushButton::clicked, this,
            [this] { openAction(new AddFinishing(m_context, QStringLiteral("1")), false); });
    root->addWidget(m_title);

    auto *tabs = new QWidget(this);
    // The look selects by this object name, which keeps the bottom border on the bar itself and
    // off the tab buttons inside it.
    tabs->setObjectName(QStringLiteral("finishingTabs"));
    ui::setLook(tabs, ui::Look(QStringLiteral("#finishingTabs")).border(QStringLiteral("bottom"), 2, ui::Role::Primary));
    auto *tl = new QHBoxLayout(tabs);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    m_exteriorTab = new QPushButton(QStringLiteral("Exterior"), tabs);
    m_interiorTab = new QPushButton(QStringLiteral("Interior"), tabs);
    ui::TabStyle tabStyle;
    tabStyle.base = ui::Look().noBorder();
    tabStyle.idle = ui::Look().clear().ink(ui::Role::Ink);
    tabStyle.selected = ui::Look().fill(ui::Role::Primary).ink(ui::Role::OnPrimary);
    // No button group: Tab reaches both tabs (a group lets it reach only the
    // chosen one); selectTab() checks the chosen one again after every click.
    for (QPushButton *b : {m_exteriorTab, m_interiorTab}) {
        ui::TabStrip::styleTab(b, tabStyle);
        b->setFixedHeight(44);
        tl->addWidget(b, 1);
    }
    connect(m_exteriorTab, &QPushButton::clicked, this, [this] { selectTab(Tab::Exterior); });
    connect(m_interiorTab, &QPushButton::clicked, this, [this] { selectTab(Tab::Interior); });
    root->addWidget(tabs);

    m_searchRow = new QWidget(this);
    auto *sl = new QHBoxLayout(m_searchRow);
    sl->setContentsMargins(16, 10, 16, 10);
    // "Search by Name" as label and hint, behind a search icon.
    m_search = new ui::FloatTextInputField(QStringLiteral("Search by Name"), QStringLiteral("Search by Name"), m_searchRow);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->addAction(QIcon(ui::iconPixmap(QStringLiteral("search"), 20, Qt::black)), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(38);
    // Typing only hides and shows rows that are already loaded; nothing is fetched.
    connect(m_search, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    sl->addWidget(m_search, 70);
    auto *save = blackRounded(QStringLiteral("SAVE"), m_searchRow);
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    sl->addWidget(save, 0);
    sl->addStretch(30);
    root->addWidget(m_searchRow);

    // The order of the pages is fixed: exterior is index 0 and interior index 1. updateTabs() and
    // the failure panels address them by these numbers.
    m_stack = new QStackedWidget(this);
    // Exterior: the header row and the rows.
    auto *exterior = new QWidget(m_stack);
    auto *el = new QVBoxLayout(exterior);
    el->setContentsMargins(0, 0, 0, 0);
    el->setSpacing(0);
    auto *header = new QWidget(exterior);
    header->setObjectName(QStringLiteral("exteriorHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(header, ui::Look(QStringLiteral("#exteriorHeader")).fill(ui::Role::FinishingTableHead));
    // The header lies outside the scroll area, so it stays in place while the rows move. Its side
    // margins of 16 must match those of the rows in rebuildExterior(), or the columns no longer
    // line up.
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(16, 10, 16, 10);
    // Kept as a member because rebuildExterior() widens this heading to fit the quantity fields
    // below it.
    m_quantityHeading = cellText(QStringLiteral("Certify Quantity"), header, true);
    addCells(hl, {cellText(QStringLiteral("Finishing Exterior Name"), header, true),
                  m_quantityHeading, cellText(QStringLiteral("Total BOQ"), header, true),
                  cellText(QStringLiteral("Units"), header, true), cellText(QStringLiteral("Work Completed"), header, true),
                  cellText(QString(), header, true)});
    el->addWidget(header);
    auto *scroll = new QScrollArea(exterior);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *host = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(host);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_noRows = cellText(QStringLiteral("No Record Found"), host);
    m_noRows->setAlignment(Qt::AlignCenter);
    m_noRows->setMinimumHeight(120);
    m_rowsLayout->addWidget(m_noRows);
    // The stretch stays the last item and pushes the rows to the top. rebuildExterior() relies on
    // this when it inserts at count() - 1.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(host);
    el->addWidget(scroll, 1);
    m_stack->addWidget(exterior);

    // Interior: one line per floor.
    auto *interiorScroll = new QScrollArea(m_stack);
    interiorScroll->setFrameShape(QFrame::NoFrame);
    interiorScroll->setWidgetResizable(true);
    auto *ihost = new QWidget(interiorScroll);
    m_floorsLayout = new QVBoxLayout(ihost);
    m_floorsLayout->setContentsMargins(16, 12, 16, 12);
    m_floorsLayout->setSpacing(8);
    m_noFloors = cellText(QStringLiteral("No Record Found"), ihost);
    m_noFloors->setAlignment(Qt::AlignCenter);
    m_noFloors->setMinimumHeight(120);
    // This label stays item 0 of the layout, shown or hidden, so rebuildInterior() places card i
    // at 1 + i.
    m_floorsLayout->addWidget(m_noFloors);
    m_floorsLayout->addStretch(1);
    interiorScroll->setWidget(ihost);
    m_stack->addWidget(interiorScroll);
    root->addWidget(m_stack, 1);

    m_saveBar = new ui::PrimaryButton(QStringLiteral("SAVE"), this, {},
                                      ui::ButtonShape().tall(48).corners(0).pad(0, 0).text(ui::Theme::Size::Field, ui::Theme::Weight::Bold));
    m_saveBar->setObjectName(QStringLiteral("saveBar"));
    connect(m_saveBar, &QPushButton::clicked, this, [this] { this->save(); });
    root->addWidget(m_saveBar);

    updateTabs();
    // The first fetch waits for the event loop, so it starts after the constructor has returned.
    // With this as the timer's context, nothing runs if the widget is destroyed before then.
    QTimer::singleShot(0, this, [this] { getFinishingExteriorNew(); });
}

// Derives the whole tab state from m_tab, so m_tab has to be set first. The checked state is
// written to both buttons each time, because a click may have toggled the button of the tab that
// is already open.
void FinishingManagement::updateTabs()
{
    m_exteriorTab->setChecked(m_tab == Tab::Exterior);
    m_interiorTab->setChecked(m_tab == Tab::Interior);
    m_searchRow->setVisible(m_tab == Tab::Exterior);
    m_saveBar->setVisible(m_tab == Tab::Exterior);
    m_inventoryAction->setVisible(m_tab == Tab::Interior);
    m_workTypeAction->setVisible(m_tab == Tab::Exterior);
    m_stack->setCurrentIndex(m_tab == Tab::Exterior ? 0 : 1);
}

// Fetches on every click, also when the tab is already selected, so pressing a tab again works as
// a refresh. On the exterior tab the new rows come with empty fields, which drops quantities that
// were typed but not saved.
void FinishingManagement::selectTab(Tab tab)
{
    m_tab = tab;
    updateTabs();
    if (tab == Tab::Exterior)
        getFinishingExteriorNew();
    else
        getFinishingInteriorNew();
}

// Loads the exterior rows and rebuilds the table from them. The optional callback runs once the
// answer has been handled, whether it was used, outdated or a failure; save uses it to show its
// message after the refresh.
void FinishingManagement::getFinishingExteriorNew(std::function<void()> finished)
{
    // Each call takes the next number, and an answer counts only while its number is still the
    // latest. If fetches 4 and 5 are both under way, the answer to 4 finds the counter at 5 and
    // leaves the rows alone, whichever arrives first.
    const quint64 generation = ++m_exteriorGeneration;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId}};
    // The handlers run later, when this widget may be gone. They reach it through the guarded
    // pointer and test it before use.
    QPointer<FinishingManagement> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kGetFinishingExteriorList, fields), ui::RoadOptions{},
        [self, generation, finished](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (auto f = ui::RequestRoad::statusFailure(r))
                return f;
            auto parsed = getFinishingExteriorListNewFromJson(r.body);
            if (!parsed)
                return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
            // Only error_code "0" counts as success. An answer without a Response object is
            // refused in the same way, so an empty list is taken as real only when the server
            // confirmed it.
            if (!parsed->Response || parsed->Response->error_code != QStringLiteral("0"))
                return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, QString(), r.body};
            // Only the newest fetch decides what the table shows.
            if (self && generation == self->m_exteriorGeneration) {
                self->m_rows = parsed->Response->final_result;
                self->rebuildExterior();
            }
            if (finished)
                finished();
            return std::nullopt;
        },
        [self, generation, finished](const ui::RoadFailure &f) {
            // No rows yet and no answer: say so, not "No Record Found".
            if (self && generation == self->m_exteriorGeneration && self->m_rows.isEmpty() && ui::FailurePanel::noAnswer(f))
                ui::FailurePanel::cover(self->m_stack->widget(0), f, [self] {
                    if (self)
                        self->getFinishingExteriorNew();
                }, QStringLiteral("The exterior work could not be loaded."));
            // A failed refresh still runs the callback. After a save the server has already
            // accepted the values, so the success message is due even if the new rows did not
            // arrive.
            if (finished)
                finished();
        });
}

// Works like the exterior fetch but with its own counter, so loading one tab does not make a
// pending answer for the other outdated.
void FinishingManagement::getFinishingInteriorNew()
{
    const quint64 generation = ++m_interiorGeneration;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId}};
    QPointer<FinishingManagement> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kGetFinishingInteriorList, fields), ui::RoadOptions{},
        [self, generation](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (auto f = ui::RequestRoad::statusFailure(r))
                return f;
            auto parsed = getFinishingInteriorNewFromJson(r.body);
            if (!parsed)
                return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
            if (!parsed->Response || parsed->Response->error_code != QStringLiteral("0"))
                return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, QString(), r.body};
            if (self && generation == self->m_interiorGeneration) {
                // The existing cards hold pointers into the old list, so the rebuild has to follow
                // this assignment directly, with no use of a card in between.
                self->m_floors = parsed->Response->final_result;
                self->rebuildInterior();
            }
            return std::nullopt;
        },
        [self, generation](const ui::RoadFailure &f) {
            // Floors that are already shown stay on screen when a refresh fails. The panel covers
            // the interior page only when there is nothing to show and the server gave no answer.
            if (self && generation == self->m_interiorGeneration && self->m_floors.isEmpty() && ui::FailurePanel::noAnswer(f))
                ui::FailurePanel::cover(self->m_stack->widget(1), f, [self] {
                    if (self)
                        self->getFinishingInteriorNew();
                }, QStringLiteral("The interior work could not be loaded."));
        });
}

// Throws away all row widgets and builds new ones, so that m_rowWidgets.at(i) belongs to
// m_rows.at(i). The lambdas below capture that index, so any change to the order or number of rows
// needs a full rebuild.
void FinishingManagement::rebuildExterior()
{
    for (const RowWidgets &w : std::as_const(m_rowWidgets))
        delete w.row;
    m_rowWidgets.clear();
    QWidget *host = m_rowsLayout->parentWidget();
    for (int i = 0; i < m_rows.size(); ++i) {
        const FinalResult &r = m_rows.at(i);
        RowWidgets w;
        w.row = new QWidget(host);
        w.row->setObjectName(QStringLiteral("exteriorRow"));
        w.row->setAttribute(Qt::WA_StyledBackground);
        ui::setLook(w.row, ui::Look(QStringLiteral("#exteriorRow")).border(QStringLiteral("bottom"), 1, ui::Role::ChecklistDivider));
        auto *h = new QHBoxLayout(w.row);
        h->setContentsMargins(16, 8, 16, 8);
        w.field = new QLineEdit(w.row);
        w.field->setPlaceholderText(QStringLiteral("Please Enter Quantity"));
        ui::setLook(w.field, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Primary).radius(6).padding(4, 6));
        // Limits typing to two decimals. The filter has the field as its parent and is deleted
        // with it.
        w.field->setValidator(new ui::LeadingDecimalFilter(2, ui::LeadingDecimalFilter::Leading::AtLeastOneDigit, w.field));
        // The hint whole, and the column's heading above it as wide.
        ui::keepPlaceholderWhole(w.field);
        if (m_quantityHeading)
            m_quantityHeading->setMinimumWidth(qMax(m_quantityHeading->minimumWidth(), w.field->minimumWidth()));
        connect(w.field, &QLineEdit::textChanged, this, [this, i](const QString &text) {
            // Guards against an index that outlived its row, should the list be shorter than when
            // the field was made.
            if (i >= m_rows.size())
                return;
            // An empty field gives the row back its BOQ as loaded.
            m_rows[i].boq_quantity = text.isEmpty() ? m_rows.at(i).loadedBoq : std::optional<QString>(text);
            // Refreshes the BOQ text and the mark while typing. With 40 certified, changing the
            // BOQ from 50 to 30 makes the mark be worked out from 40 and 30, before anything is
            // saved.
            updateRow(i);
        });
        w.boq = cellText(QString(), w.row);
        auto *certifyBox = new QWidget(w.row);
        auto *cv = new QVBoxLayout(certifyBox);
        cv->setContentsMargins(0, 0, 0, 0);
        cv->setSpacing(2);
        w.certify = blackRounded(QStringLiteral("Certify"), certifyBox);
        connect(w.certify, &QPushButton::clicked, this, [this, i] { certify(i); });
        cv->addWidget(w.certify);
        w.mark = new QWidget(certifyBox);
        w.mark->setObjectName(QStringLiteral("certifyMark"));
        w.mark->setFixedHeight(3);
        w.mark->setAttribute(Qt::WA_StyledBackground);
        cv->addWidget(w.mark);
        addCells(h, {cellText(textOf(r.finishing_name), w.row), w.field, w.boq, cellText(textOf(r.unit_name), w.row),
                     cellText(fixedText(quantityOf(r.cetify_quantity), 2), w.row), certifyBox});
        // Inserting just before the closing stretch keeps the rows in list order, below the "No
        // Record Found" label.
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, w.row);
        // The append must come before updateRow(), which looks the widgets up by index and would
        // return without filling the BOQ text and the mark.
        m_rowWidgets.append(w);
        updateRow(i);
    }
    // A search text stays in its field across a refresh, so the new rows have to be filtered
    // again.
    applyFilter();
}

// Redraws what depends on the BOQ: its text and the mark comparing it with the certified quantity.
// The name, unit and certified cells are set once in rebuildExterior() and do not change until the
// next one.
void FinishingManagement::updateRow(int i)
{
    if (i < 0 || i >= m_rowWidgets.size())
        return;
    const FinalResult &r = m_rows.at(i);
    const RowWidgets &w = m_rowWidgets.at(i);
    w.boq->setText(boqText(quantityOf(r.boq_quantity)));
    const CertifyMark mark = certifyMark(quantityOf(r.cetify_quantity), quantityOf(r.boq_quantity));
    // The mark is also kept as a number in a property, so it can be read back from the widget that
    // markOf() returns without comparing colours.
    w.mark->setProperty("mark", int(mark));
    ui::setLook(w.mark, mark == CertifyMark::None ? ui::Look().clear() : ui::Look().fill(markColor(mark)));
}

// Returns indexes into m_rows in list order. Both sides are lowered before comparing, so "PAINT"
// finds "External Painting", and an empty search returns every row.
QList<int> FinishingManagement::shownRows() const
{
    const QString search = m_search->text().toLower();
    QList<int> out;
    for (int i = 0; i < m_rows.size(); ++i)
        if (search.isEmpty() || textOf(m_rows.at(i).finishing_name).toLower().contains(search))
            out.append(i);
    return out;
}

void FinishingManagement::applyFilter()
{
    const QList<int> shown = shownRows();
    for (int i = 0; i < m_rowWidgets.size(); ++i)
        m_rowWidgets.at(i).row->setVisible(shown.contains(i));
    // The label serves both cases: no rows loaded, and rows loaded but none matching the search.
    m_noRows->setVisible(shown.isEmpty());
}

// Takes the row's index in m_rows, not its position among the rows the filter shows. An index out
// of range gives null.
QLineEdit *FinishingManagement::quantityField(int row) const
{
    return row >= 0 && row < m_rowWidgets.size() ? m_rowWidgets.at(row).field : nullptr;
}

QPushButton *FinishingManagement::certifyButton(int row) const
{
    return row >= 0 && row < m_rowWidgets.size() ? m_rowWidgets.at(row).certify : nullptr;
}

QWidget *FinishingManagement::markOf(int row) const
{
    return row >= 0 && row < m_rowWidgets.size() ? m_rowWidgets.at(row).mark : nullptr;
}

// Opens the certification of an exterior row, unless its BOQ was edited and not saved. The
// certification gets the BOQ as its total, so a row loaded with 10 and now holding 15 is stopped
// here until it is saved or its field is emptied.
void FinishingManagement::certify(int i)
{
    if (i < 0 || i >= m_rows.size())
        return;
    const FinalResult &r = m_rows.at(i);
    if (textOf(r.boq_quantity) != textOf(r.loadedBoq)) {
        ui::PlainDialog::show(this, QStringLiteral("Please Save Changes?"), {}, QStringLiteral("Ok"));
        return;
    }
    CertifyFinishingArgs a;
    a.context = m_context;
    a.finishingType = QStringLiteral("1");
    a.finishingId = textOf(r.finishing_id);
    // An exterior entry belongs to no floor: the floor id is "0", and the work's name serves as
    // both floor label and material label.
    a.floorId = QStringLiteral("0");
    a.floorLabel = textOf(r.finishing_name);
    a.materialLabel = textOf(r.finishing_name);
    a.totalQuantity = quantityOf(r.boq_quantity);
    a.certifiedQuantity = quantityOf(r.cetify_quantity);
    openCertification(a, true);
}

// Pushes a page and refetches a list when the navigator calls back. With floors set it is always
// the interior list. Otherwise the tab selected at that moment decides, so the DPR list opened
// from the Interior tab refreshes the floors.
void FinishingManagement::openAction(QWidget *page, bool floors)
{
    if (!page)
        return; // a screen of another module that is not registered
    QPointer<FinishingManagement> self(this);
    ui::Navigator::instance().push(page, [self, floors](const QVariant &) {
        if (!self)
            return;
        // The list of the tab selected now (the inventory is on the Interior tab alone).
        if (floors || self->m_tab == Tab::Interior)
            self->getFinishingInteriorNew();
        else
            self->getFinishingExteriorNew();
    });
}

// The caller names the list to refetch, since the certified quantities of that list may have
// changed while the screen was open.
void FinishingManagement::openCertification(const CertifyFinishingArgs &args, bool exterior)
{
    QPointer<FinishingManagement> self(this);
    ui::Navigator::instance().push(new CertifyFinishingScreen(args), [self, exterior](const QVariant &) {
        if (!self)
            return;
        if (exterior)
            self->getFinishingExteriorNew();
        else
            self->getFinishingInteriorNew();
    });
}

// Collects the BOQ of every row, edited or not and also those the search hides, before asking.
// "Yes" sends this copy, so a fetch that replaces m_rows while the question is open does not
// change what is sent.
void FinishingManagement::save()
{
    QList<FinalResultTemp> list;
    for (const FinalResult &r : std::as_const(m_rows))
        list.append({r.boq_quantity, r.finishing_id});
    QPointer<FinishingManagement> self(this);
    ui::PlainDialog::confirm(
        this, QStringLiteral("Are you Sure, You want to update Exterior Quantification?"),
        [self, list] {
            if (self)
                self->setFinishingExteriorQuantification(list);
        },
        [self] {
            if (!self)
                return;
            // "No" gives every row back its BOQ as loaded, also the hidden ones.
            for (int i = 0; i < self->m_rows.size(); ++i) {
                self->m_rows[i].boq_quantity = self->m_rows.at(i).loadedBoq;
                if (QLineEdit *f = self->quantityField(i)) {
                    // Clearing the field would otherwise run its textChanged handler, which sets
                    // the same BOQ and updates the row a second time. The BOQ is already restored
                    // above, so the signal is held back.
                    const QSignalBlocker block(f);
                    f->clear();
                }
                self->updateRow(i);
            }
        });
}

// Sends all rows in one request as JSON text in a single form field. The fetch that follows brings
// new loadedBoq values and empty fields, which is what lets certify() open the saved rows again.
void FinishingManagement::setFinishingExteriorQuantification(const QList<FinalResultTemp> &list)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("finishing_type"), QStringLiteral("1")},
                            {QStringLiteral("finishing_arr"), QString::fromUtf8(toJsonText(list))}};
    QPointer<FinishingManagement> self(this);
    // Saved on 200/201 (the answer is not read); a readable refusal says why and keeps the typed values.
    ui::RequestRoad::post(
        this, kSetFinishingExteriorQuantification, fields, ui::RoadOptions{}.alert().bodyNotRead(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // The message follows the rows as they now stand, 200 ms after they came.
            self->getFinishingExteriorNew([self] {
                QTimer::singleShot(200, self, [self] {
                    if (self)
                        ui::PlainDialog::show(self, QStringLiteral("Saved Successfully."));
                });
            });
        });
}

// Replaces all cards, since each one points at its floor inside m_floors. Those pointers hold only
// as long as the list keeps its storage, so anything that resizes, replaces or detaches m_floors
// must be followed by this method.
void FinishingManagement::rebuildInterior()
{
    for (FinishingInteriorNew *card : std::as_const(m_floorCards)) {
        // The old cards live on until the event loop deletes them, so a card whose own handler is
        // still running is not destroyed under it. Hiding them at once keeps old and new cards
        // from showing together.
        card->hide();
        card->deleteLater();
    }
    m_floorCards.clear();
    QWidget *host = m_floorsLayout->parentWidget();
    for (int i = 0; i < m_floors.size(); ++i) {
        InteriorCardActions actions;
        actions.expand = [this, i] { expandFloor(i); };
        actions.setTypeFlag = [this](const QString &floorId, const QString &id, const QString &flag) {
            setFinishingTypeFlag(floorId, id, flag);
        };
        actions.setReady = [this](const QString &floorIds, const QString &flag) { setFinishingReadyForPossesion(floorIds, flag); };
        actions.certify = [this, i](int unit, int column) { certifyInterior(i, unit, column); };
        // m_expanded survives a refresh, so the card at the same position opens again. It is an
        // index and not a floor id: if the server sends the floors in another order, a different
        // floor is open.
        auto *card = new FinishingInteriorNew(&m_floors[i], i == m_expanded, std::move(actions), host);
        // The old cards are still in the layout at this point. Counting from the top puts the new
        // ones at 1, 2, 3 and so on, ahead of the hidden ones.
        m_floorsLayout->insertWidget(1 + i, card);
        card->show();
        m_floorCards.append(card);
    }
    m_noFloors->setVisible(m_floors.isEmpty());
}

// At most one card is open, and -1 means none. With card 2 open, a tap on 2 gives -1 and closes
// it, while a tap on 3 closes 2 and opens 3.
void FinishingManagement::expandFloor(int index)
{
    // The open card closes on a tap; another card opens alone.
    m_expanded = m_expanded == index ? -1 : index;
    for (int i = 0; i < m_floorCards.size(); ++i)
        m_floorCards.at(i)->setOpen(i == m_expanded);
}

void FinishingManagement::certifyInterior(int floor, int unit, int column)
{
    if (floor < 0 || floor >= m_floors.size())
        return;
    const FinalResultInterior &f = m_floors.at(floor);
    // Column 0 holds the unit's name and the last row of body_part is not a unit, so neither can
    // be certified. With five rows, units 0 to 3 pass and 4 is turned away. The column is checked
    // against its own row, as rows may differ in length.
    if (unit < 0 || unit + 1 >= f.body_part.size() || column < 1 || column >= f.body_part.at(unit).size())
        return;
    const BodyPart &entry = f.body_part.at(unit).at(column);
    CertifyFinishingArgs a;
    a.context = m_context;
    a.finishingType = QStringLiteral("2");
    a.finishingId = textOf(entry.id);
    a.floorId = textOf(entry.floor_id);
    // Joins the unit's name with the first header entry. Reading the header through value() gives
    // an empty entry instead of an access out of range when it is shorter than the row.
    a.floorLabel = textOf(f.body_part.at(unit).at(0).name) + QStringLiteral(" - ") + textOf(f.header_part.value(0).name);
    a.materialLabel = textOf(f.header_part.value(column).name);
    a.totalQuantity = quantityOf(entry.finishing_qty);
    a.certifiedQuantity = quantityOf(entry.consume_qty);
    openCertification(a, false);
}

// A switch or mark the server does not take is undone: the floors are
// fetched again, and its message says why.
void FinishingManagement::setFinishingTypeFlag(const QString &floorId, const QString &id, const QString &flag)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("floor_id"), floorId},
                            {QStringLiteral("id"), id},
                            {QStringLiteral("is_checked"), flag}};
    QPointer<FinishingManagement> self(this);
    // The success handler is left empty because the card has already changed the floor in m_floors
    // and shows the new state. Only a failure needs a fetch to bring back what the server holds.
    ui::RequestRoad::post(this, kSetFinishingTypeFlag, fields,
                                                  ui::RoadOptions{}.alert().bodyNotRead(), {}, [self](const ui::RoadFailure &) {
                                                      if (self)
                                                          self->getFinishingInteriorNew();
                                                  });
}

// Unlike the type flag, this takes the ids as one string that may name several floors or units,
// and sends the project id along. The answer is handled the same way, with a fetch on failure
// only.
void FinishingManagement::setFinishingReadyForPossesion(const QString &floorIds, const QString &flag)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("floor_id"), floorIds},
                            {QStringLiteral("is_checked"), flag},
                            {QStringLiteral("project_id"), m_context.projectId}};
    QPointer<FinishingManagement> self(this);
    ui::RequestRoad::post(this, kSetFinishingReadyPosition, fields,
                                                  ui::RoadOptions{}.alert().bodyNotRead(), {}, [self](const ui::RoadFailure &) {
                                                      if (self)
                                                          self->getFinishingInteriorNew();
                                                  });
}

} // namespace orvane::finishing
