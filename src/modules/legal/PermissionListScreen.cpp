/*
 * Shows the permissions of a project as a scrolling list of cards, either as the full register or
 * as the list of one assignee; the variant in Setup decides the heading, the chips and what a tap
 * does. fetch posts the request, applyAnswer stores the items and their groups, and rebuildCards
 * brings the list up to date. m_shown links the two sides: it holds indexes into m_items for the
 * rows on show, so a row position must go through it to reach a permission. A new answer replaces
 * the items, which is why refAt and resolve exist to find a permission again afterwards. The two
 * classes at the end add nothing but a filled Setup.
 */
#include "modules/legal/PermissionListScreen.h"

#include "core/Preferences.h"
#include "modules/legal/LegalWidgets.h"
#include "modules/legal/PermissionCard.h"
#include "modules/legal/TrackPermission.h"
#include "modules/legal/LegalRecords.h"
#include "ui/CardScroller.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/FailurePanel.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvane::legal {

const QString PermissionListScreen::opList = kGetProjectPermission.name();
const QString PermissionListScreen::opStatus = kUpdatePermissionStatus.name();
const QString PermissionListScreen::opRemark = kSetPermissionRemark.name();
const QString PermissionListScreen::opUpload = kUploadPermissionDiagram.name();
const QString PermissionListScreen::opAssign = kProjectPermissionAssign.name();

namespace {
// On the assignee's list, tapCard opens the documents of a permission with one of these names
// instead of expanding it. The match is exact, including case.
const QStringList kApprovedPlans{QStringLiteral("Last Approved Plan"), QStringLiteral("Latest Approved Plan to submit")};
} // namespace

PermissionListScreen::PermissionListScreen(const Setup &setup, QWidget *parent) : QWidget(parent), m_setup(setup)
{
    // The name comes before buildUi, which makes the style selector from it, and fetch comes last
    // because its callbacks use the widgets built there.
    setObjectName(m_setup.variant == Variant::Register ? QStringLiteral("Permissions") : QStringLiteral("TrackPermissionList"));
    buildUi();
    fetch(true);
}

QString PermissionListScreen::title() const { return ui::projectTowerTitle(m_setup.projectName, m_setup.towerName); }

QString PermissionListScreen::heading() const
{
    if (m_setup.variant == Variant::Register)
        return QStringLiteral("PERMISSIONS");
    // An assignee called "North team" gives "PERMISSIONS - NORTH TEAM".
    return QStringLiteral("PERMISSIONS - ") + m_setup.assigneeName.toUpper();
}

void PermissionListScreen::buildUi()
{
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QLatin1Char('#') + objectName()).fill(ui::Role::Surface));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_bar = new ui::TitleBar(title(), this);
    connect(m_bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    if (m_setup.variant == Variant::Register) {
        m_track = new ui::BarButton(QStringLiteral("Track"), m_bar, {},
                                    ui::BarButton::defaultShape()
                                        .tall(32)
                                        .corners(4)
                                        .pad(0, 16)
                                        .caption(ui::Theme::Size::Body, ui::Theme::Weight::SemiBold)
                                        .hover(ui::Role::DarkBarHover));
        m_track->setObjectName(QStringLiteral("trackButton"));
        connect(m_track, &QPushButton::clicked, this, &PermissionListScreen::openTracking);
        m_bar->addWidget(m_track);
    }
    root->addWidget(m_bar);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 12, 20, 12);
    header->setSpacing(12);
    auto *filter = ui::iconButton(QStringLiteral("filter"), QStringLiteral("Filter"), 20, Qt::black, this);
    filter->setObjectName(QStringLiteral("filterButton"));
    connect(filter, &QToolButton::clicked, this, [this] { openFilter(); });
    header->addWidget(filter);
    m_heading = legalText(heading(), 18, 700, Qt::black, this);
    m_heading->setObjectName(QStringLiteral("permissionsHeading"));
    header->addWidget(m_heading, 1);
    root->addLayout(header);
    root->addWidget(rule(ui::Theme::color(ui::Role::SoftOutline), this));

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("permissionSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by Name"));
    m_search->setAccessibleName(QStringLiteral("Search by Name"));
    m_search->setFixedHeight(42);
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::SoftOutline).radius(6).padding(0, 8).font(15)
                              .fill(ui::Role::Surface).on(QStringLiteral(":focus"), ui::Look().border(1.5, ui::Role::Primary)));
    m_search->addAction(ui::icon(QStringLiteral("search"), ui::Theme::color(ui::Role::SecondaryInk)), QLineEdit::LeadingPosition);
    auto *clear = m_search->addAction(ui::icon(QStringLiteral("close"), ui::Theme::color(ui::Role::SecondaryInk)), QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("clearSearch"));
    clear->setToolTip(QStringLiteral("Clear"));
    clear->setVisible(false);
    connect(clear, &QAction::triggered, this, [this] { setSearchText(QString()); });
    // Runs for typing, for the clear action and for setSearchText, but not for chooseTab, which
    // blocks the signal. Before the first answer it just updates the clear icon, as there is
    // nothing to search yet.
    connect(m_search, &QLineEdit::textChanged, this, [this, clear](const QString &text) {
        clear->setVisible(!text.isEmpty());
        // The search runs over the list of the selected tab.
        if (!m_answered)
            return;
        // Starts again from the whole list of the tab, not from the last result, so that deleting
        // a letter brings rows back. A tab without a list stays without one and is not searched.
        m_shown = sourceForTab();
        if (m_shown)
            m_shown = searchPermissions(m_items, *m_shown, text);
        rebuildCards(ui::CardScroller::Scroll::ToTop);
    });
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(20, 10, 20, 10);
    searchRow->addWidget(m_search);
    root->addLayout(searchRow);

    // A card for each permission in view, a thin rule under each.
    m_list = new ui::CardScroller(this);
    m_list->setBackground(Qt::white); // as the page: a scroll moves the pixels
    m_list->setObjectName(QStringLiteral("permissionScroll"));
    m_list->setBindAhead(24);
    m_list->setPadding(QMargins(0, 0, 0, 1));
    m_list->setSpacing(1);
    m_list->setDividers(ui::Theme::color(ui::Role::Divider));
    // The first function makes a card and the second fills it for a row. A card may serve
    // different rows over time, so the handlers hold the card and ask for its row at the moment of
    // the tap. A row number captured here would go stale: a card made for row 0 and later showing
    // row 30 would still act on row 0.
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *card = new PermissionCard(parent);
            const auto at = [this, card] { return m_list->rowOf(card); };
            connect(card, &PermissionCard::tapped, this, [this, at] { tapCard(at()); });
            connect(card, &PermissionCard::statusTapped, this, [this, at] { openStatusDialog(at()); });
            connect(card, &PermissionCard::expiryTapped, this, [this, at] { openExpiryDialog(at()); });
            // -1 means the card's own button; the sub-permission buttons pass their index, counted
            // from 0.
            connect(card, &PermissionCard::cardUploadTapped, this, [this, at] { startUpload(at(), -1); });
            connect(card, &PermissionCard::lodTapped, this, [this, at] { openLodList(at()); });
            connect(card, &PermissionCard::assigneeTapped, this, [this, at] { openAssignDialog(at()); });
            connect(card, &PermissionCard::subUploadTapped, this, [this, at](int k) { startUpload(at(), k); });
            connect(card, &PermissionCard::subRowTapped, this, [this, at](int k) {
                // A sub-permission without documents has nothing to show.
                const int pos = at();
                // The row is looked up at tap time and can lie outside the list on show, so it is
                // checked before it is used as an index.
                if (!m_shown || pos < 0 || pos >= m_shown->size())
                    return;
                const PermissionDetail &p = m_items.at(m_shown->at(pos));
                if (k >= 0 && k < p.sub_permission.size() && !p.sub_permission.at(k).sub_permission_pdf.isEmpty())
                    openDocuments(pos, k);
            });
            return card;
        },
        [this](QWidget *card, const QVariant &, int pos) {
            if (!m_shown || pos >= m_shown->size())
                return;
            // Row positions are not item indexes: with m_shown holding 2 and 5, row 1 shows
            // m_items.at(5).
            const PermissionDetail &p = m_items.at(m_shown->at(pos));
            static_cast<PermissionCard *>(card)->setPermission(p, viewOf(p, pos));
        });
    root->addWidget(m_list, 1);

    // Shares the stretch of the card list in the same layout. rebuildCards shows one of the two
    // and hides the other, so this text takes over the space of the list.
    m_noRecord = legalText(QStringLiteral("No Record Found"), 16, 500, Qt::black, this, Qt::AlignCenter);
    m_noRecord->setObjectName(QStringLiteral("noRecord"));
    m_noRecord->hide();
    root->addWidget(m_noRecord, 1);

    m_tabBar = new QWidget(this);
    m_tabBar->setObjectName(QStringLiteral("permissionTabs"));
    m_tabLayout = new QHBoxLayout(m_tabBar);
    m_tabLayout->setContentsMargins(0, 0, 0, 0);
    m_tabLayout->setSpacing(0);
    // The register shows its tabs once an answer is in; the assignee's list always.
    m_tabBar->setVisible(m_setup.variant == Variant::Assignee);
    // The assignee's bar is on show before it has tabs, so it reserves the 56 pixels that the tab
    // buttons will need and the list does not jump when they arrive.
    m_tabBar->setMinimumHeight(m_setup.variant == Variant::Assignee ? 56 : 0);
    root->addWidget(m_tabBar);
}

QString PermissionListScreen::searchText() const { return m_search->text(); }

std::optional<QList<PermissionDetail>> PermissionListScreen::shownPermissions() const
{
    // No list for the tab and a list without entries are different results, and callers get that
    // difference passed on.
    if (!m_shown)
        return std::nullopt;
    QList<PermissionDetail> out;
    for (int i : *m_shown)
        out.append(m_items.at(i));
    return out;
}

// isHidden() looks at the widget's own flag, whereas isVisible() would also be false while the
// screen itself is not on show. The same holds for tabBarShown.
bool PermissionListScreen::showsNoRecord() const { return !m_noRecord->isHidden(); }
bool PermissionListScreen::tabBarShown() const { return !m_tabBar->isHidden(); }

void PermissionListScreen::fetch(bool withLoading)
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_setup.projectId);
    f.set(QStringLiteral("towar_id"), m_setup.towerId);
    // The register sends an empty assignee; the assignee's list sends the id, or "0" when it was
    // opened without one.
    f.set(QStringLiteral("assign_to_id"), m_setup.variant == Variant::Register ? QString()
                                                                              : m_setup.assigneeId.value_or(QStringLiteral("0")));
    f.set(QStringLiteral("filter"), m_filter);
    // Both callbacks compare their number with the newest one. If request 3 is still under way
    // when a filter choice sends request 4, the answer to 3 finds 4 in the member and is dropped,
    // whichever arrives first.
    const quint64 generation = ++m_fetchGeneration;
    ui::RoadOptions opts = withLoading ? ui::RoadOptions{} : ui::RoadOptions::quiet();
    ui::RequestRoad::post(this, kGetProjectPermission, f, opts,
                                                    [this, generation](const ProjectPermissionResponse &answer) {
                                                        // Filter choices can race: only the newest answer counts.
                                                        if (generation != m_fetchGeneration)
                                                            return;
                                                        // The answer arrives as const and normalize()
                                                        // changes it in place, hence the copy.
                                                        ProjectPermissionResponse a = answer;
                                                        a.normalize();
                                                        applyAnswer(a);
                                                    },
                                                    [this, generation](const ui::RoadFailure &f) {
                                                        // Nothing shown yet and no answer: say so.
                                                        if (generation != m_fetchGeneration || m_answered || !ui::FailurePanel::noAnswer(f))
                                                            return;
                                                        // The retry may be pressed after the screen is gone;
                                                        // the QPointer is null by then. A failed refresh
                                                        // over an earlier answer does not get here, so the
                                                        // cards already loaded stay on show.
                                                        QPointer<PermissionListScreen> self(this);
                                                        ui::FailurePanel::cover(m_list, f, [self] {
                                                            if (self)
                                                                self->fetch(true);
                                                        }, QStringLiteral("The permissions could not be loaded."));
                                                    });
}

void PermissionListScreen::applyAnswer(const ProjectPermissionResponse &answer)
{
    // Counts applied answers, unlike m_fetchGeneration, which counts requests. A PermissionRef
    // taken under an earlier number no longer trusts its index.
    ++m_answerGeneration;
    // Must be set before rebuildCards, which shows "No Record Found" for an empty list only once
    // an answer is in.
    m_answered = true;
    // The groups below are lists of indexes into m_items, so the items have to be replaced before
    // the groups are worked out.
    m_items = answer.permission_details;
    if (m_setup.variant == Variant::Register) {
        m_userTrack = answer.permission_user_track;
        m_lodFlag = answer.permission_lod_flag;
        m_employees = answer.assing_to_list;
        m_groups = registerGroups(m_items);
    } else {
        m_groups = assigneeGroups(m_items);
    }
    m_tabs = answer.select_details;
    // The selected tab, the search text and the expanded card stay; the list
    // on show is the full list, whichever tab is highlighted.
    m_shown = m_groups.full;
    m_tabBar->setVisible(true);
    rebuildTabs();
    rebuildCards(ui::CardScroller::Scroll::Keep);
}

std::optional<QList<int>> PermissionListScreen::sourceForTab() const { return m_groups.forTab(m_selectedTab); }

void PermissionListScreen::chooseTab(int index)
{
    // The index comes from a button made for an earlier state of m_tabs, so it is checked against
    // the current one.
    if (index < 0 || index >= m_tabs.size())
        return;
    // m_expanded is a row position, not a permission; kept across tabs, it would open whichever
    // card lands on that row.
    m_expanded = -1;
    m_selectedTab = m_tabs.at(index).select_type.value_or(QString());
    // Without the blocker, clear() would run the search handler and build the cards once more than
    // needed. The handler also hides the clear icon, so that has to be done by hand below.
    const QSignalBlocker block(m_search);
    m_search->clear();
    if (auto *clear = m_search->findChild<QAction *>(QStringLiteral("clearSearch")))
        clear->setVisible(false);
    // Depends on m_selectedTab, which is why the tab is stored first.
    m_shown = sourceForTab();
    rebuildTabs();
    rebuildCards(ui::CardScroller::Scroll::ToTop);
}

void PermissionListScreen::setSearchText(const QString &text)
{
    // The list follows through textChanged. QLineEdit emits that only when the text differs, so
    // setting the same text again does not search again.
    m_search->setText(text);
}

void PermissionListScreen::rebuildTabs()
{
    // A click on one of these buttons leads here through chooseTab, so the button is still sending
    // its signal. deleteLater puts off its destruction until control is back in the event loop; a
    // plain delete would destroy the sender under its own call.
    for (QPushButton *b : std::as_const(m_tabButtons))
        b->deleteLater();
    m_tabButtons.clear();
    for (int i = 0; i < m_tabs.size(); ++i) {
        const SelectDetail &t = m_tabs.at(i);
        const bool selected = t.select_type.value_or(QString()) == m_selectedTab;
        auto *b = new QPushButton(ui::plainCaption(t.name.value_or(QString()) + QLatin1Char('\n') + t.total_count.value_or(QString())),
                                  m_tabBar);
        b->setObjectName(QStringLiteral("permissionTab"));
        b->setCursor(Qt::PointingHandCursor);
        b->setCheckable(true);
        b->setChecked(selected);
        b->setMinimumHeight(56);
        // Ignoring the width hint, together with the equal stretch given on adding, makes the tabs
        // equally wide however long their captions are.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        ui::TabStyle ts;
        ts.fontPx = 14;
        ts.weight = selected ? ui::Theme::Weight::SemiBold : ui::Theme::Weight::Medium;
        ts.base = ui::Look().font(14);
        ts.idle = ui::Look().fill(ui::Role::Surface).ink(ui::Role::Ink).border(1, ui::Role::SoftOutline).weight(ui::Theme::Weight::Medium)
                      .on(QStringLiteral(":hover"), ui::Look().fill(ui::Role::WhiteButtonHover));
        ts.selected = ui::Look().fill(ui::Role::Primary).ink(ui::Role::OnPrimary).border(1, ui::Role::Primary)
                          .weight(ui::Theme::Weight::SemiBold);
        ui::TabStrip::styleTab(b, ts);
        // i is the place in m_tabs, which holds as long as the buttons are rebuilt whenever m_tabs
        // changes, as applyAnswer does.
        connect(b, &QPushButton::clicked, this, [this, i] { chooseTab(i); });
        m_tabLayout->addWidget(b, 1);
        m_tabButtons.append(b);
    }
}

bool PermissionListScreen::firstTwoOfMainTabs(int position) const
{
    // Counts rows as shown, from 0: on tab "0" or "1", rows 0 and 1 pass and row 2 does not. On
    // other tabs no row passes. A search changes which permissions hold those two rows.
    return position < 2 && (m_selectedTab == QLatin1String("0") || m_selectedTab == QLatin1String("1"));
}

PermissionCardView PermissionListScreen::viewOf(const PermissionDetail &p, int position) const
{
    // Starts with the switches off, so the assignee's list gets no card upload, no "LOD" link and
    // no assignee line without saying so.
    PermissionCardView v;
    v.expanded = position == m_expanded;
    if (m_setup.variant == Variant::Register) {
        v.expiry = registerExpiryChip(p);
        // A permission without sub-permissions has nothing to upload to.
        v.cardUpload = firstTwoOfMainTabs(position) && !p.sub_permission.isEmpty();
        // The two flags lean in opposite ways: the link needs exactly "1", while the assignee line
        // is hidden by "0" alone. With both values empty, the link is hidden and the line is
        // shown.
        v.lodLink = m_lodFlag == QStringLiteral("1");
        v.assigneeLine = m_userTrack != QStringLiteral("0");
    } else {
        v.expiry = assigneeExpiryChip(p);
        v.plainSubLabel = true;
    }
    return v;
}

QList<PermissionCard *> PermissionListScreen::cards() const { return m_list->cardsOf<PermissionCard>(); }

void PermissionListScreen::rebuildCards(ui::CardScroller::Scroll scroll)
{
    // An empty list means different things in the two variants. The register reports "No Record
    // Found" for a missing list and for an empty one; the assignee's list does so just for a
    // missing one and otherwise shows an empty scroller. Before an answer, neither reports it.
    bool noRecord = false;
    if (!m_answered)
        noRecord = false;
    else if (m_setup.variant == Variant::Register)
        noRecord = !m_shown || m_shown->isEmpty();
    else
        noRecord = !m_shown; // a category the answer left without a list
    m_noRecord->setVisible(noRecord);
    m_list->setVisible(!noRecord);
    const int count = m_shown ? int(m_shown->size()) : 0;
    // Rebinding is enough when the row count is unchanged and the scroll position should stay. A
    // search or a tab change asks for ToTop and so sets the count again even if it is equal,
    // because the scroller must also move.
    if (scroll == ui::CardScroller::Scroll::Keep && count == m_list->rowCount())
        m_list->updateRows(); // the same list: each card in view shows its permission again
    else
        m_list->setRowCount(count, scroll);
}

void PermissionListScreen::tapCard(int position)
{
    if (!m_shown || position < 0 || position >= m_shown->size())
        return;
    // In the register, the cards that open documents are chosen by row and tab; in the assignee's
    // list, by permission name. The remaining cards expand and collapse.
    const bool opensDocuments = m_setup.variant == Variant::Register
                                    ? firstTwoOfMainTabs(position)
                                    : kApprovedPlans.contains(m_items.at(m_shown->at(position)).name());
    if (opensDocuments) {
        openDocuments(position, 0);
        return;
    }
    // At most one card is open, so two rows may need a refresh. With row 2 open, a tap on row 5
    // closes 2 and opens 5; a second tap on row 5 sets m_expanded back to -1. Either value can be
    // -1, when no card was open or none is left open.
    const int previous = m_expanded;
    m_expanded = m_expanded == position ? -1 : position;
    m_list->updateRow(previous);
    m_list->updateRow(m_expanded);
}

ui::ChoiceDialog *PermissionListScreen::openFilter()
{
    const QList<OrderShort> options = permissionFilterOptions();
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("FILTER");
    // Lines are added in the order of options, so the line number reported by the dialog can index
    // options directly. An option without an id is marked while m_filter is empty.
    for (const OrderShort &option : options)
        o.lines.append(ui::ChoiceDialog::Line{option.name.value_or(QString()), option.id.value_or(QString()) == m_filter});
    o.mark = ui::ChoiceMark::CheckCircle;
    o.buttons = {QStringLiteral("OKAY")};
    o.contentSize = QSize(400, 420);
    // The dialog's callback can run after the screen has been destroyed, so it holds a guarded
    // pointer and its own copy of the options, not references to locals of this function.
    QPointer<PermissionListScreen> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, options](ui::ChoiceDialog *dialog, int line) {
            dialog->finish();
            if (self)
                self->chooseFilter(options.at(line).id.value_or(QString()));
            return true;
        },
        {});
}

void PermissionListScreen::chooseFilter(const QString &id)
{
    // Stored before fetch, which reads it into the request. The quiet fetch leaves the present
    // cards on show until the new answer replaces them.
    m_filter = id;
    fetch(false);
}

void PermissionListScreen::openTracking()
{
    ui::Navigator::instance().push(new TrackPermission(m_setup.projectId, m_setup.towerId, m_setup.projectName, m_setup.towerName));
}

PermissionListScreen::PermissionRef PermissionListScreen::refAt(int position) const
{
    // Keeps three things for resolve: the number of the answer, the index in m_items and the id of
    // the permission. For a position outside the list, just the answer number is filled in.
    PermissionRef ref;
    ref.answer = m_answerGeneration;
    if (m_shown && position >= 0 && position < m_shown->size()) {
        ref.index = m_shown->at(position);
        ref.transId = m_items.at(ref.index).transId();
    }
    return ref;
}

// Take a ref made under answer 3 with index 4. While answer 3 is current, m_items[4] is returned
// at once. Under answer 4 that index may belong to another permission, so the id is searched
// instead; the first match wins, and a permission no longer in the list gives nullptr. The pointer
// leads into m_items, so it must not be kept past the next applyAnswer.
PermissionDetail *PermissionListScreen::resolve(const PermissionRef &ref)
{
    if (ref.index < 0)
        return nullptr;
    if (ref.answer == m_answerGeneration && ref.index < m_items.size())
        return &m_items[ref.index];
    // A newer answer came in meanwhile: the same permission by its id.
    if (ref.transId.isEmpty())
        return nullptr;
    for (PermissionDetail &p : m_items)
        if (p.transId() == ref.transId)
            return &p;
    return nullptr;
}

// Refreshes the cards after an item was changed in place. The groups are not worked out again
// here, so the permission keeps its row and its tab.
void PermissionListScreen::permissionChanged() { rebuildCards(ui::CardScroller::Scroll::Keep); }

// ---- Permissions / TrackPermissionList ------------------------------------

namespace {
// Setup is filled in a free function because the base constructor needs it complete: it builds the
// widgets and sends the first request before the derived body runs.
PermissionListScreen::Setup registerSetup(const NotificationArgs &args)
{
    PermissionListScreen::Setup s;
    s.variant = PermissionListScreen::Variant::Register;
    s.projectId = args.project_id;
    s.towerId = args.response.towar_id;
    s.projectName = args.project_name;
    s.towerName = args.towar_name;
    return s;
}

// Several neighbouring parameters are of type QString, so the compiler does not notice two swapped
// arguments; keep the order in step with the constructor of TrackPermissionList.
PermissionListScreen::Setup assigneeSetup(const QString &projectId, const QString &towerId, const QString &projectName,
                                          const QString &towerName, const std::optional<QString> &assigneeId,
                                          const QString &assigneeName)
{
    PermissionListScreen::Setup s;
    s.variant = PermissionListScreen::Variant::Assignee;
    s.projectId = projectId;
    s.towerId = towerId;
    s.projectName = projectName;
    s.towerName = towerName;
    s.assigneeId = assigneeId;
    s.assigneeName = assigneeName;
    return s;
}
} // namespace

Permissions::Permissions(const NotificationArgs &args, QWidget *parent) : PermissionListScreen(registerSetup(args), parent) {}

TrackPermissionList::TrackPermissionList(const QString &projectId, const QString &towerId, const QString &projectName,
                                         const QString &towerName, const std::optional<QString> &assigneeId,
                                         const QString &assigneeName, QWidget *parent)
    : PermissionListScreen(assigneeSetup(projectId, towerId, projectName, towerName, assigneeId, assigneeName), parent)
{
}

} // namespace orvane::legal
