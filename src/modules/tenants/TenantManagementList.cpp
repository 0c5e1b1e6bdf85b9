/*
 * Shows the tenants of one project tower as a paged list with two tabs, a name search, a sort
 * choice and three counters. The constructor builds the page and ends by starting a search; the
 * list's controller then asks for pages through fetch(), which sends the current type, filter and
 * search text. An accepted answer goes to the list first and then renews the link, tabs, filters
 * and counters. Choosing a tab or filter changes that shared state and refreshes, so it comes back
 * through fetch(). The cards hold only a row number and hand taps to the screen, which looks the
 * tenant up again.
 */
#include "modules/tenants/TenantManagementList.h"

#include "core/Preferences.h"
#include "modules/tenants/TenantRules.h"
#include "ui/BusyAnimation.h"
#include "ui/ChoiceDialog.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "modules/bookings/Bookings.h"
#include "modules/tenants/TenantRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcTenantList, "orvane.tenants")

namespace orvane::tenants {

namespace {

// Gathers size, colour, weight and alignment into one style, so a caller names only what differs
// from black, regular, left-aligned text.
ui::AppText *listText(const QString &text, qreal size, QWidget *parent, const QColor &colour = Qt::black, int weight = 400,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.color = colour;
    s.weight = weight;
    s.align = align;
    return new ui::AppText(text, s, parent);
}

// The contact dialog: the tenant's name on a black bar, "Mobile Number : "
// with the number, and "CLOSE".
class ContactDialog : public ui::OverlayDialog {
public:
    ContactDialog(QWidget *context, const QString &name, const std::optional<QString> &mobile)
        : ui::OverlayDialog(context, QSize(420, 220))
    {
        setObjectName(QStringLiteral("contactDialog"));
        auto *card = new ui::CardFrame(QStringLiteral("contactCard"), ui::CardFrame::Shape().corners(8).noBorder(), this);
        card->setAttribute(Qt::WA_StyledBackground);
        card->setFixedWidth(400);
        auto *v = new QVBoxLayout(card);
        v->setContentsMargins(0, 0, 0, 16);
        auto *bar = listText(name, 17, card, Qt::white, 600, Qt::AlignCenter);
        bar->setObjectName(QStringLiteral("contactTitle"));
        bar->setAttribute(Qt::WA_StyledBackground);
        // The bar's upper corners repeat the card's radius of 8, so its fill does not stick out
        // past the rounded outline.
        ui::setLook(bar, ui::Look().fill(ui::Role::Primary).set(QStringLiteral("border-top-left-radius"), ui::Look::pixels(8))
                              .set(QStringLiteral("border-top-right-radius"), ui::Look::pixels(8)));
        bar->setFixedHeight(46);
        v->addWidget(bar);
        // A missing number and an empty one read differently: without a value nothing follows the
        // colon, while an empty string gives "Mobile Number : No Record Found".
        const QString number = !mobile ? QString() : (mobile->isEmpty() ? QStringLiteral("No Record Found") : *mobile);
        m_line = QStringLiteral("Mobile Number : ") + number;
        auto *row = listText(m_line, 16, card, Qt::black, 400, Qt::AlignCenter);
        row->setContentsMargins(16, 16, 16, 16);
        v->addWidget(row);
        auto *close = new ui::SimpleButton(QStringLiteral("CLOSE"), card, [this] { accept(); });
        close->setFixedWidth(200);
        v->addWidget(close, 0, Qt::AlignHCenter);
        auto *outer = new QVBoxLayout(this);
        outer->addStretch(1);
        outer->addWidget(card, 0, Qt::AlignHCenter);
        outer->addStretch(1);
        setCard(card);
        // openContact() keeps no pointer to the dialog, so the dialog has to delete itself once
        // closed.
        setAttribute(Qt::WA_DeleteOnClose);
    }
    QString line() const { return m_line; }

protected:
    // A tap beside the card rejects where "CLOSE" accepts; openContact() reads no result, so both
    // simply end the dialog.
    void outsideTapped() override { reject(); }

private:
    QString m_line;
};

// One tenant's entry; bound again for each row it shows.
class TenantCard : public QFrame {
public:
    // Creates only the empty layout; the card has no content until bind() fills it.
    explicit TenantCard(TenantManagementList *screen, QWidget *parent) : QFrame(parent), m_screen(screen)
    {
        setObjectName(QStringLiteral("tenantCard"));
        auto *lay = new QVBoxLayout(this);
        lay->setContentsMargins(16, 10, 16, 10);
        lay->setSpacing(6);
    }

    // Rebuilds the whole content for one tenant. The row number is copied into the tap handlers,
    // so a card that moves to another index must be bound again, or its buttons would act on the
    // wrong tenant.
    void bind(const TenantListElement &t, int row)
    {
        // The cast holds because the constructor installs a QVBoxLayout; changing the layout type
        // there means changing it here too.
        auto *lay = static_cast<QVBoxLayout *>(layout());
        // The card is reused, so the previous tenant's widgets must go first, or the new rows
        // would be added below them.
        ui::clearLayout(lay);
        // Title row.
        auto *title = new QWidget(this);
        auto *th = new QHBoxLayout(title);
        th->setContentsMargins(0, 0, 0, 0);
        th->setSpacing(10);
        auto *name = listText(t.tenant_name.value_or(QString()), 17, title, Qt::black, 700);
        name->setObjectName(QStringLiteral("tenantName"));
        th->addWidget(name, 1);
        if (t.tenant_flag_opt == QStringLiteral("2")) {
            auto *flag = new QLabel(title);
            flag->setObjectName(QStringLiteral("redFlag"));
            flag->setPixmap(ui::iconPixmap(QStringLiteral("flag"), 20));
            th->addWidget(flag);
        }
        // Adds a flat icon button to the title row. The captures by reference are fine because the
        // helper runs only inside bind(), while the tap handler is moved into the connection and
        // ends with its button.
        const auto iconButton = [&](const QString &icon, const QString &objectName, std::function<void()> onTap) {
            auto *b = new QToolButton(title);
            b->setObjectName(objectName);
            b->setIcon(ui::icon(icon));
            b->setIconSize(QSize(22, 22));
            b->setAutoRaise(true);
            b->setCursor(Qt::PointingHandCursor);
            QObject::connect(b, &QToolButton::clicked, b, std::move(onTap));
            th->addWidget(b);
        };
        // The handlers copy the screen pointer and the row number rather than the tenant, so the
        // record is read from the list at the moment of the tap.
        iconButton(QStringLiteral("message"), QStringLiteral("contactButton"), [s = m_screen, row] { s->openContact(row); });
        iconButton(QStringLiteral("mail"), QStringLiteral("mailButton"), [s = m_screen, row] { s->openMail(row); });
        const ResidenceLabel label = residenceLabel(t);
        auto *chip = listText(label.text, 14, title, label.textColor, 500, Qt::AlignCenter);
        chip->setObjectName(QStringLiteral("residenceLabel"));
        chip->setAttribute(Qt::WA_StyledBackground);
        ui::Look chipLook;
        chipLook.fill(label.box).radius(10);
        if (label.outline)
            chipLook.border(1, ui::Role::Ink);
        else
            chipLook.noBorder();
        ui::setLook(chip, chipLook.padding(2, 10));
        chip->setMinimumWidth(chip->sizeHint().width() + 24);
        chip->setFixedHeight(26);
        th->addWidget(chip);
        lay->addWidget(title);

        // Body: the rows at the left, the document marks at the right.
        auto *body = new QWidget(this);
        auto *bh = new QHBoxLayout(body);
        bh->setContentsMargins(0, 0, 0, 0);
        auto *left = new QVBoxLayout;
        left->setSpacing(2);
        // tenantRows() decides which lines appear and in what order; this loop only lays them out.
        for (const TenantRow &r : tenantRows(t)) {
            ui::RowThreeTextOptions o;
            o.titleSubValue = r.sub;
            o.titleSubValueColor = ui::Theme::color(ui::Role::Success);
            // Inside this loop `row` is the line's widget and hides the index parameter of the
            // same name; the "View Docs" handler after the loop captures the index again.
            QWidget *row = ui::rowThreeText(r.title, r.value, o, body);
            if (!r.sub.isEmpty()) {
                // " (Paid)" stands right behind its value, not at the row's end.
                auto *rl = static_cast<QHBoxLayout *>(row->layout());
                // Without its stretch the value takes only the width of its text, which lets the
                // sub value move up to it.
                if (QWidget *value = row->findChild<QWidget *>(QStringLiteral("rowValue")))
                    rl->setStretchFactor(value, 0);
                if (auto *sub = row->findChild<QWidget *>(QStringLiteral("rowSubValue"))) {
                    // indexOf() gives -1 for a widget that is not in the layout and 0 for the
                    // first item; in both cases there is no item before it to look at, hence the
                    // test for more than 0.
                    const int at = rl->indexOf(sub);
                    if (at > 0 && rl->itemAt(at - 1)->spacerItem())
                        rl->itemAt(at - 1)->spacerItem()->changeSize(0, 0);
                }
                // The new stretch at the end takes the width the value gave up and keeps value and
                // sub value together at the left.
                rl->addStretch(1);
            }
            left->addWidget(row);
        }
        // Together with the 3 given to the right column, this splits the width of the body 7 to 3.
        bh->addLayout(left, 7);
        auto *right = new QVBoxLayout;
        right->setSpacing(4);
        const QList<std::pair<QString, std::optional<QString>>> docs{{QStringLiteral("Consent"), t.doc_name_1},
                                                                     {QStringLiteral("PAAA"), t.doc_name_2},
                                                                     {QStringLiteral("Identity Proof"), t.doc_name_3},
                                                                     {QStringLiteral("TOT"), t.doc_name_4},
                                                                     {QStringLiteral("Receipt"), t.doc_name_5}};
        for (const auto &[caption, flag] : docs) {
            auto *r = new QHBoxLayout;
            r->addStretch(1);
            r->addWidget(listText(caption, 14, body));
            auto *mark = new QLabel(body);
            // Only "1" counts as done. A missing value, an empty one or any other text gives the
            // open circle.
            const bool done = flag == QStringLiteral("1");
            mark->setObjectName(done ? QStringLiteral("docDone") : QStringLiteral("docOpen"));
            mark->setPixmap(ui::markPixmap(done ? ui::Mark::Check : ui::Mark::Circle, 20));
            r->addWidget(mark);
            right->addLayout(r);
        }
        auto *docsButton = new ui::OutlinedButton(QStringLiteral("View Docs"), body, [s = m_screen, row] { s->openDocuments(row); },
                                                  ui::ButtonShape().tall(0).corners(6).pad(4, 14).plainWidth().inheritsFont()
                                                      .roles(ui::Role::Surface, ui::Role::Ink).outlined(ui::Role::Outline)
                                                      .whenDisabled(ui::Role::Surface, ui::Role::Ink, ui::Role::Outline));
        docsButton->setObjectName(QStringLiteral("viewDocs"));
        right->addWidget(docsButton, 0, Qt::AlignRight);
        right->addStretch(1);
        bh->addLayout(right, 3);
        lay->addWidget(body);
        // The list sets its row spacing to 0, so this line at the bottom of each card is what
        // separates two tenants.
        auto *rule = new QFrame(this);
        rule->setFixedHeight(1);
        ui::setLook(rule, ui::Look().fill(ui::Role::Ink));
        lay->addWidget(rule);
    }

private:
    // Not owned. It is the screen whose row factory made this card, and the tap handlers call it
    // with the row number.
    TenantManagementList *m_screen;
};

} // namespace

// One text shared by all instances of the page and kept while the program runs, so a search
// survives closing the page and also applies when the page opens for another project or tower. The
// reference lets the search field's handler write to it.
QString &TenantManagementList::keptSearch()
{
    static QString text;
    return text;
}

TenantManagementList::TenantManagementList(const NotificationArgs &args, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TenantManagementList"));
    // The context must be filled before the rest: title() reads the names for the bar, and fetch()
    // sends the two ids.
    m_context.projectId = args.project_id;
    m_context.projectName = args.project_name;
    m_context.towerName = args.towar_name;
    m_context.towerId = args.response.towar_id;

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    auto *form = new ui::BarButton(QStringLiteral("Tenant Form"), bar, [this] { openTenantForm(); },
                                   ui::BarButton::defaultShape().inheritsFont().pad(4, 12));
    form->setObjectName(QStringLiteral("tenantForm"));
    bar->addWidget(form);
    lay->addWidget(bar);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 8, 16, 4);
    auto *filter = new QToolButton(this);
    filter->setObjectName(QStringLiteral("filterButton"));
    filter->setAccessibleName(QStringLiteral("Filter"));
    filter->setIcon(ui::icon(QStringLiteral("filter")));
    filter->setIconSize(QSize(20, 20));
    filter->setAutoRaise(true);
    connect(filter, &QToolButton::clicked, this, &TenantManagementList::openFilter);
    header->addWidget(filter);
    header->addStretch(1);
    header->addWidget(listText(QStringLiteral("TENANT MANAGEMENT"), 17, this, Qt::black, 700));
    header->addStretch(1);
    // Roughly the width of the filter button at the other end, so that the heading between the two
    // stretches stands near the middle.
    header->addSpacing(28);
    lay->addLayout(header);

    // The chosen tab is a black pill inside the outlined strip.
    ui::TabStyle tabStyle;
    tabStyle.base = ui::Look().noBorder();
    tabStyle.idle = ui::Look().clear().ink(ui::Role::Ink);
    tabStyle.selected = ui::Look().fill(ui::Role::Primary).ink(ui::Role::OnPrimary).radius(6);
    tabStyle.fontPx = ui::Theme::Size::Body;
    tabStyle.weight = ui::Theme::Weight::Regular;
    m_tabs = new ui::TabStrip({QStringLiteral("Transit"), QStringLiteral("Rental")}, tabStyle, this);
    m_tabs->setObjectName(QStringLiteral("tenantTabs"));
    m_tabs->setFrame(ui::CardFrame::Shape().corners(8).noFillRule().outlined(ui::Role::Primary));
    m_tabs->setFixedHeight(40);
    m_tabs->row()->setContentsMargins(2, 2, 2, 2);
    m_transit = m_tabs->tab(0);
    m_rental = m_tabs->tab(1);
    for (QPushButton *b : {m_transit, m_rental})
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The group numbers run against the tab positions: tab 0, "Transit", is "2" and tab 1,
    // "Rental", is "1". showTabs() maps them back the same way, so the two places must change
    // together.
    connect(m_transit, &QPushButton::clicked, this, [this] { chooseTab(QStringLiteral("2")); });
    connect(m_rental, &QPushButton::clicked, this, [this] { chooseTab(QStringLiteral("1")); });
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(16, 4, 16, 4);
    tabRow->addWidget(m_tabs);
    lay->addLayout(tabRow);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("tenantSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by Name"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(ui::icon(QStringLiteral("search"), Qt::black), QLineEdit::LeadingPosition);
    m_search->setFixedHeight(40);
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Ink).radius(20).padding(0, 12).fill(ui::Role::Surface));
    // Restored before textChanged is connected, so that it starts no search of its own; the last
    // line of the constructor sends the first one.
    m_search->setText(keptSearch());
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 4, 16, 8);
    searchRow->addWidget(m_search);
    lay->addLayout(searchRow);
    auto *divider = new QFrame(this);
    divider->setFixedHeight(1);
    ui::setLook(divider, ui::Look().fill(ui::Role::SoftOutline));
    lay->addWidget(divider);

    m_list = new ui::PagedCardList(nullptr, this);
    m_list->setSpacing(0);
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    // The first function makes an empty card and the second fills it for a row. The cast in the
    // second relies on the first making nothing but TenantCard objects.
    m_list->setRowFactory([this](QWidget *parent) -> QWidget * { return new TenantCard(this, parent); },
                          [](QWidget *w, const QVariant &row, int index) {
                              static_cast<TenantCard *>(w)->bind(row.value<TenantListElement>(), index);
                          });
    // Until the first answer the running figure shows in the list's place.
    auto *listStack = new QStackedWidget(this);
    auto *loadingPage = new QWidget(listStack);
    loadingPage->setObjectName(QStringLiteral("tenantLoading"));
    auto *ll = new QVBoxLayout(loadingPage);
    ll->addStretch(1);
    ll->addWidget(new ui::BusyAnimation(false, loadingPage), 0, Qt::AlignCenter);
    ll->addStretch(1);
    // A QStackedWidget shows the first page added to it, so the loading page has to go in before
    // the list.
    listStack->addWidget(loadingPage);
    listStack->addWidget(m_list);
    // Any state other than Loading, a failure included, brings the list forward. Nothing switches
    // back, so later reloads leave the list in view.
    connect(m_list, &ui::PagedListBase::stateChanged, listStack, [listStack, this](ui::PagedListBase::State state) {
        if (state != ui::PagedListBase::State::Loading)
            listStack->setCurrentWidget(m_list);
    });
    m_loading = loadingPage;
    lay->addWidget(listStack, 1);

    auto *counters = new QFrame(this);
    counters->setObjectName(QStringLiteral("tenantCounters"));
    counters->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(counters, ui::Look(QStringLiteral("#tenantCounters")).fill(ui::Role::Primary));
    counters->setFixedHeight(50);
    auto *ch = new QHBoxLayout(counters);
    ch->setContentsMargins(8, 2, 8, 2);
    for (const QString &caption : {QStringLiteral("Total Tenants"), QStringLiteral("Signed Consents"),
                                   QStringLiteral("Registered PAAA")}) {
        auto *v = new QVBoxLayout;
        v->setSpacing(0);
        v->addWidget(listText(caption, 13, counters, Qt::white, 400, Qt::AlignCenter));
        auto *value = listText(QString(), 15, counters, Qt::white, 600, Qt::AlignCenter);
        v->addWidget(value);
        // The values are kept in the order of the captions, and showCounters() fills them by
        // position; a new caption needs a value at the same place there.
        m_counterValues << value;
        ch->addLayout(v, 1);
    }
    lay->addWidget(counters);

    // Must be connected before the search at the end of the constructor, because fetch() is
    // reached only through this signal.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &TenantManagementList::fetch);
    // Every keystroke searches: from three characters with the text, below that without.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The text is kept as typed, even when it is too short to be sent: "Ra" comes back in the
        // field on the next visit although the list was loaded without it.
        keptSearch() = text;
        m_list->controller()->search(tenantSearchSent(text));
    });
    showTabs();
    // Starts the first load, with the text kept from an earlier visit if there is one.
    m_list->controller()->search(tenantSearchSent(keptSearch()));
}

QString TenantManagementList::title() const { return ui::projectTowerTitle(m_context.projectName, m_context.towerName); }

// Copies of the rows the list holds now; pages not yet fetched are not included.
QList<TenantListElement> TenantManagementList::tenants() const
{
    QList<TenantListElement> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out << m_list->row<TenantListElement>(i);
    return out;
}

// The shown texts in caption order: total tenants, signed consents, registered PAAA.
QStringList TenantManagementList::counters() const
{
    QStringList out;
    for (ui::AppText *t : m_counterValues)
        out << t->fullText();
    return out;
}

// Loads one page for the controller. The ticket carries the offset and search text to send, and it
// goes back to the list with the answer or the failure so that the list can tell which request is
// meant.
void TenantManagementList::fetch(const ui::PageTicket &ticket)
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    // An empty offset stands for the start of the list and is sent as "0". Later offsets come from
    // the server's answers, which are passed on to the list below.
    fields.set(QStringLiteral("offset"), ticket.offset.isEmpty() ? QStringLiteral("0") : ticket.offset);
    // While no tab is known this is sent empty, and the answer then names the group to show.
    fields.set(QStringLiteral("type"), m_type);
    fields.set(QStringLiteral("limit"), QStringLiteral("20"));
    fields.set(QStringLiteral("search_data"), ticket.search);
    fields.set(QStringLiteral("filter"), m_filter);
    fields.set(QStringLiteral("filter_type"), m_filterType);
    // The answer can arrive after the page is closed; the QPointer is then null and both handlers
    // do nothing.
    QPointer<TenantManagementList> self(this);
    ui::RequestRoad::post(
        this, kProjectTenantList, fields, ui::RoadOptions::quiet(),
        [self, ticket](const ResponseTenantList &r) {
            // The delivery comes before the other updates on purpose: when the list refuses the
            // answer, the link, tabs, filters and counters also stay as they are, so a late answer
            // for one tab cannot overwrite those of the other.
            if (!self || !self->m_list->deliverRecords(ticket, r.offset, r.tenant_list))
                return; // an answer to a superseded request
            self->m_link = r.tenant_link.value_or(QString());
            // Type and counts are taken only while no tab is known, so later answers never move
            // the user off a chosen tab. With type "2", transit_count "5" and rental_count "0",
            // "Transit" becomes the chosen tab and "Rental" is hidden. An answer without a type
            // leaves it empty, and the next accepted answer is used instead.
            if (self->m_type.isEmpty()) {
                self->m_transitCount = r.transit_count.value_or(QString());
                self->m_rentalCount = r.rental_count.value_or(QString());
                self->m_type = r.type.value_or(QString());
            }
            self->m_filters = r.filter_arr;
            self->m_last = r;
            self->showTabs();
            self->showCounters();
        },
        [self, ticket](const ui::RoadFailure &f) {
            // The list shows the failure in its own place; tabs, filters and counters keep their
            // last state.
            if (self)
                self->m_list->deliverFailure(ticket, ui::RequestRoad::failureText(f));
        });
}

void TenantManagementList::showTabs()
{
    // Only the exact text "0" hides a tab. An empty count, as after an answer without one, leaves
    // it visible.
    m_transit->setVisible(m_transitCount != QLatin1String("0"));
    m_rental->setVisible(m_rentalCount != QLatin1String("0"));
    // A type other than "1" or "2", such as the empty one before the first answer, gives -1, so
    // neither tab is marked.
    const int chosen = m_type == QLatin1String("2") ? 0 : m_type == QLatin1String("1") ? 1 : -1;
    m_tabs->setCurrent(chosen);
    m_transit->setProperty("chosen", chosen == 0);
    m_rental->setProperty("chosen", chosen == 1);
}

void TenantManagementList::showCounters()
{
    // Before the first accepted answer an empty record stands in, which leaves the counters blank.
    const ResponseTenantList r = m_last.value_or(ResponseTenantList{});
    // The order must match the captions made in the constructor, and there must be at least as
    // many values as counters, because at() below does not allow an index past the end.
    const QList<std::optional<QString>> values{r.total_tenants, r.signed_consents, r.registered_paa};
    for (int i = 0; i < m_counterValues.size(); ++i)
        m_counterValues.at(i)->setText(values.at(i).value_or(QString()));
}

// Marks the new tab at once, then reloads from the start with the new type. Tapping the tab
// already chosen also clears the filter and reloads.
void TenantManagementList::chooseTab(const QString &group)
{
    m_type = group;
    m_filter.clear(); // the filter type stays as it was
    showTabs();
    m_list->controller()->refresh();
}

void TenantManagementList::openFilter()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SORT BY");
    QStringList texts;
    QList<bool> marks;
    // Texts and marks are built in the order of m_filters, because the dialog reports the choice
    // as a line number that is used as an index into that list.
    for (const FilterArr &f : std::as_const(m_filters)) {
        texts << f.title.value_or(QString());
        // A missing id counts as empty, so an entry without an id is the marked one while no
        // filter is chosen.
        marks << (f.id.value_or(QString()) == m_filter);
    }
    o.lines = ui::ChoiceDialog::linesOf(texts, marks);
    o.mark = ui::ChoiceMark::Radio;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.buttons = {QStringLiteral("OK")};
    o.contentSize = QSize(400, 300);
    QPointer<TenantManagementList> self(this);
    ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *d, int line) {
            // An answer may replace m_filters while the dialog is open, so the line is checked
            // against the list as it is now.
            if (self && line >= 0 && line < self->m_filters.size())
                self->chooseFilter(self->m_filters.at(line));
            // The dialog closes even when the line matched no filter.
            d->finish();
            return true;
        },
        [](const QString &) {});
}

// Id and type belong together and go out as "filter" and "filter_type"; a missing one is sent
// empty. The chosen tab and the search text stay in force for the reload.
void TenantManagementList::chooseFilter(const FilterArr &choice)
{
    m_filter = choice.id.value_or(QString());
    m_filterType = choice.type.value_or(QString());
    m_list->controller()->refresh();
}

void TenantManagementList::openContact(int row)
{
    // The row number dates from the card's last binding, and the list may have become shorter
    // since, so it is checked before use. openMail() and openDocuments() do the same.
    if (row < 0 || row >= m_list->rowCount())
        return;
    const TenantListElement t = m_list->row<TenantListElement>(row);
    // The mobile number is passed on as an optional, not flattened to a text, because the dialog
    // shows a missing number differently from an empty one.
    auto *d = new ContactDialog(this, t.tenant_name.value_or(QString()), t.mobile);
    d->open();
}

void TenantManagementList::openMail(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    // A tenant without an email address still opens the mail program, with an empty address.
    ui::SystemOpener::openMail(m_list->row<TenantListElement>(row).email.value_or(QString()));
}

void TenantManagementList::openDocuments(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const TenantListElement t = m_list->row<TenantListElement>(row);
    // The holder's id and name come from the row, while project and tower travel in the context.
    // If the page cannot be opened, this is only logged and the user stays on the list.
    if (!ui::openScreen(bookings::DocumentsArgs{.holderId = t.tenant_id.value_or(QString()),
                                                .kind = QStringLiteral("TENANAT"),
                                                .holderName = t.tenant_name.value_or(QString()),
                                                .compensation = receiptFlag(t)},
                        m_context))
        qCInfo(lcTenantList) << "the documents page is not available";
}

void TenantManagementList::openTenantForm()
{
    // The link comes from the latest accepted answer, so the button does nothing before that or
    // when the server sent none. Trimming serves only this test; the link is opened as received.
    if (m_link.trimmed().isEmpty())
        return;
    ui::SystemOpener::open(QUrl(m_link));
}

} // namespace orvane::tenants
