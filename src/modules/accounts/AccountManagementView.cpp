/*
 * Shows the account hub of a project or one of its towers: order and payment counts on tappable
 * cards, and a bar with the amounts due and overdue. One request brings the counts, the towers and
 * the flag that shows the bar; another brings the two amounts. Each answer is stored in members
 * and followed by rebuild(), which discards the widgets of body and bar and makes them again from
 * those members. Choosing a tower fetches the counts anew, and the screens opened from cards and
 * due rows get a callback that does the same.
 */
#include "modules/accounts/AccountManagementView.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/accounts/AccountDashboard.h"
#include "modules/accounts/AccountsWidgets.h"
#include "ui/BusyAnimation.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/FailurePanel.h"
#include "ui/RequestRoad.h"
#include "modules/payments/Payments.h"
#include "modules/accounts/AccountRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/ThreeDotIndicator.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::accounts {

namespace {

QWidget *hubRule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    ui::setLook(line, ui::Look().ink(ui::Role::LedgerBorder).fill(ui::Role::LedgerBorder).noBorder());
    return line;
}

// A due amount as the row shows it; nothing when it is not a number.
std::optional<double> dueAmountOf(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return parseNumber(*text);
}

} // namespace

// One row per card, in the order of the Card values, because countText(), section() and openCard()
// use the card as an index. A row holds the section caption, the label, the answer's member with
// the count, and the route a tap opens. The label is also passed to the opened screen as its
// status or redirect flag, so rewording one changes more than the text on the card.
const QList<AccountManagementView::CardSlot> &AccountManagementView::cardSlots()
{
    using R = ResponseGetProjectAccountManagement;
    static const QList<CardSlot> table = {
        {" PURCHASE ORDER STATUS ", "Verified", &R::po_pending, "/poRequestedViewScreen"},
        {" PURCHASE ORDER STATUS ", "Assigned", &R::po_assing, "/poRequestedViewScreen"},
        {" PURCHASE ORDER STATUS ", "Issued", &R::po_issued, "/poRequestedViewScreen"},
        {" WORK ORDER STATUS ", "Requested", &R::wo_raise, "/woRequestedViewScreen"},
        {" WORK ORDER STATUS ", "Assigned", &R::wo_generated, "/woRequestedViewScreen"},
        {" WORK ORDER STATUS ", "Issued", &R::wo_issued, "/woRequestedViewScreen"},
        {"     PAYMENT STATUS     ", "Requested", &R::payment_request, ""},
        {"     PAYMENT STATUS     ", "Approved", &R::payment_approved, ""},
    };
    return table;
}

AccountManagementView::AccountManagementView(const ProjectContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_towerId(context.towerId)
{
    ensureAccountIcons();
    setObjectName(QStringLiteral("AccountManagementView"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    // Opened from the side menu, the view goes without the Track action and the tower selector.
    const bool sideMenu = m_context.fromSideMenu();
    m_header = new HeaderBar(title(), !sideMenu, this);
    connect(m_header, &HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    // "Project" is also the only origin for which the counts answer fills the tower list.
    if (m_context.origin == QLatin1String("Project")) {
        QPushButton *overview = m_header->addTextAction(QStringLiteral("Overview"));
        connect(overview, &QPushButton::clicked, this, &AccountManagementView::openOverview);
    }
    if (!sideMenu) {
        QPushButton *track = m_header->addTextAction(QStringLiteral("Track"));
        connect(track, &QPushButton::clicked, this, &AccountManagementView::openTrack);
    }
    lay->addWidget(m_header);

    auto *stackHost = new QWidget(this);
    // The stack is not kept in a member: rebuild() finds it as the layout of m_loading's parent.
    // stackHost must therefore keep a QStackedLayout, with m_loading as its direct child.
    auto *stack = new QStackedLayout(stackHost);
    m_loading = new QWidget(stackHost);
    auto *loadingLay = new QVBoxLayout(m_loading);
    loadingLay->addStretch();
    loadingLay->addWidget(new ui::BusyAnimation(false, m_loading), 0, Qt::AlignCenter);
    loadingLay->addStretch();
    stack->addWidget(m_loading);

    auto *scroll = new QScrollArea(stackHost);
    scroll->setObjectName(QStringLiteral("hubScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setContentsMargins(40, 16, 40, 24);
    m_bodyLayout->setSpacing(12);
    scroll->setWidget(body);
    m_scroll = scroll;
    stack->addWidget(scroll);
    lay->addWidget(stackHost, 1);

    // The bar lies outside the scroll area, so the due amounts stay in place while the cards
    // scroll. It is empty here; rebuild() fills it.
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("paymentBar"));
    m_barLayout = new QVBoxLayout(m_bar);
    m_barLayout->setContentsMargins(0, 0, 0, 0);
    m_barLayout->setSpacing(0);
    lay->addWidget(m_bar);

    rebuild();
    // The requests wait for the event loop, so they start after the constructor has returned. With
    // this view as the timer's context, nothing runs if it is destroyed before then.
    QTimer::singleShot(0, this, [this] {
        fetchProjectAccountManagment();
        fetchProjectAccountManagmentDueOverdue();
    });
}

QString AccountManagementView::title() const
{
    return ui::projectTowerTitle(m_context.projectName, m_context.towerName);
}

QString AccountManagementView::countText(Card card) const
{
    // A count the answer left out shows empty.
    if (!m_counts || card < 0 || card >= CardCount)
        return QString();
    // The slot holds a pointer to a member, applied here to the current answer: the first row of
    // the table reads po_pending, the fourth wo_raise.
    return ((*m_counts).*(cardSlots().at(card).count)).value_or(QString());
}

// m_towers stays empty for an origin other than "Project" and for a project without towers, so the
// selector is hidden in those cases too.
bool AccountManagementView::towerSelectorShown() const { return !m_context.fromSideMenu() && !m_towers.isEmpty(); }

// Only the exact text "1" shows the bar; an answer that leaves show_accounts out hides it.
bool AccountManagementView::paymentBarShown() const { return m_showAccounts == QLatin1String("1"); }

// A row can be tapped once the amounts have arrived and its own one reads as a number. dueRow()
// asks this when it builds the row, and openDueList() asks again for calls that come another way.
bool AccountManagementView::dueRowTappable(bool overdue) const
{
    return m_duesApplied && dueAmountOf(overdue ? m_overdue : m_due).has_value();
}

// Gives "Calculating" until the amounts arrive, then the amount as currency, or an empty text when
// it is absent or not a number.
QString AccountManagementView::dueRowText(bool overdue) const
{
    if (!m_duesApplied)
        return QStringLiteral("Calculating");
    const auto amount = dueAmountOf(overdue ? m_overdue : m_due);
    return amount ? currencyFormat(*amount) : QString();
}

void AccountManagementView::fetchProjectAccountManagment()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_towerId}};
    // Each request takes the next number and its answer is used only while that number is the
    // newest. With 4 and 5 both under way, the answer to 4 finds m_countsTicket at 5 and is
    // dropped, so the counts of the earlier tower cannot overwrite those of the later one.
    const quint64 ticket = ++m_countsTicket;
    QPointer<AccountManagementView> self(this);
    ui::RequestRoad::post(
        this, kPoDetailsByProject, fields, ui::RoadOptions::quiet(),
        [self, ticket](const ResponseGetProjectAccountManagement &r) {
            // Only the answer to the newest request counts (two quick tower choices).
            if (!self || ticket != self->m_countsTicket)
                return;
            // Either of the two answers ends the loading page. If this one is first, the due rows
            // read "Calculating"; if the amounts are first, the cards stand with empty counts
            // until this one comes.
            self->m_loaded = true;
            self->m_counts = r;
            self->m_showAccounts = r.show_accounts.value_or(QString());
            if (self->m_context.origin == QLatin1String("Project")) {
                // The list is made afresh from each answer, so towers never pile up. "All Tower"
                // goes in first, and only when there are towers: A and B give three entries, none
                // gives an empty list and no selector.
                self->m_towers.clear();
                if (!r.towar_list.isEmpty())
                    self->m_towers.append(TowarList{QString(), QStringLiteral("All Tower")});
                for (const TowarList &t : r.towar_list) {
                    self->m_towers.append(t);
                    // Picks up the name of the tower in use from the answer. The "All Tower" entry
                    // is not part of this loop, so when no tower matches, the name stays as it
                    // was.
                    if (t.towar_id == self->m_towerId)
                        self->m_selectedTowerName = t.towar_name;
                }
            }
            self->rebuild();
        },
        [self, ticket](const ui::RoadFailure &f) {
            // Nothing shown yet and no answer: say so instead of the figure running on.
            if (!self || ticket != self->m_countsTicket || self->m_loaded || !ui::FailurePanel::noAnswer(f))
                return;
            // The panel lies over the host of both stack pages, and its callback posts the request
            // again under a new ticket. After a first answer of either kind a failure no longer
            // gets here, so figures already on screen are not covered.
            ui::FailurePanel::cover(self->m_loading->parentWidget(), f, [self] {
                if (self)
                    self->fetchProjectAccountManagment();
            }, QStringLiteral("The accounts could not be loaded."));
        });
}

// Takes no ticket as the counts do: the constructor's timer posts it once, so there is no older
// answer to tell from a newer one.
void AccountManagementView::fetchProjectAccountManagmentDueOverdue()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_towerId}};
    QPointer<AccountManagementView> self(this);
    ui::RequestRoad::post(
        this, kPoVenderPaymentDueOptimize, fields, ui::RoadOptions::quiet(),
        [self](const GetProjectAccountManagementNewResponse &r) {
            if (!self)
                return;
            self->m_loaded = true;
            // An amount the answer left out, or one that is not a number,
            // leaves its row without an amount and inert.
            self->m_duesApplied = true;
            self->m_due = r.payment_due;
            self->m_overdue = r.payment_overdue;
            self->rebuild();
        });
}

// Can be called at any time: it reads only members, picks the page to show and makes the body and
// the bar again. References to widgets inside them do not survive a call, which is why handlers
// capture the view and plain values.
void AccountManagementView::rebuild()
{
    static_cast<QStackedLayout *>(m_loading->parentWidget()->layout())->setCurrentWidget(m_loaded ? m_scroll : m_loading);
    buildBody();

    while (QLayoutItem *item = m_barLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Out of the tree at once, so nothing finds the old widgets.
            w->hide();
            w->setParent(nullptr);
            // deleteLater() lets an event handler of the widget that is still running finish
            // before the widget is destroyed.
            w->deleteLater();
        }
        // takeAt() hands the item over to the caller, and a layout item does not own its widget,
        // so the two are freed separately.
        delete item;
    }
    m_bar->setVisible(paymentBarShown());
    if (paymentBarShown()) {
        m_barLayout->addWidget(hubRule(m_bar));
        m_barLayout->addWidget(dueRow(false));
        m_barLayout->addWidget(hubRule(m_bar));
        m_barLayout->addWidget(dueRow(true));
    }
}

void AccountManagementView::buildBody()
{
    while (QLayoutItem *item = m_bodyLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Out of the tree at once, so nothing finds the old widgets.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    // The new widgets need the scrolled body as their parent; it is not kept in a member and is
    // reached through its layout.
    QWidget *body = m_bodyLayout->parentWidget();
    ui::AppText::Style hs;
    hs.fontSize = 20;
    hs.weight = 700;
    hs.align = Qt::AlignCenter;
    auto *heading = new ui::AppText(QStringLiteral("ACCOUNT MANAGEMENT"), hs, body);
    heading->setFixedHeight(36);
    m_bodyLayout->addWidget(heading);
    m_bodyLayout->addWidget(hubRule(body));

    if (towerSelectorShown()) {
        auto *selector = new ui::TapFrame(body);
        selector->setObjectName(QStringLiteral("towerSelector"));
        selector->setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(selector);
        row->setContentsMargins(0, 4, 0, 4);
        row->addStretch();
        ui::AppText::Style ts;
        ts.fontSize = 17;
        ts.weight = 600;
        auto *name = new ui::AppText(m_selectedTowerName.toUpper(), ts, selector);
        name->setObjectName(QStringLiteral("towerName"));
        // Mouse events pass through the text and the arrow, so a press on them reaches the
        // TapFrame underneath, which holds the tap handler. The cards and due rows do the same.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(name);
        auto *arrow = new QLabel(selector);
        arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-down"), 22, Qt::black));
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(arrow);
        row->addStretch();
        selector->setOnTap([this] { openTowerDialog(); });
        m_bodyLayout->addWidget(selector);
        m_bodyLayout->addWidget(hubRule(body));
    }

    // Each call names a first card and a number of cards: 3, 3 and 2 cover the eight rows of
    // cardSlots(). The caption is taken from the first card's row, so a section's rows should
    // carry the same one.
    m_bodyLayout->addWidget(section(PoVerified, 3, QString::fromLatin1(cardSlots().at(PoVerified).section)));
    m_bodyLayout->addWidget(section(WoRequested, 3, QString::fromLatin1(cardSlots().at(WoRequested).section)));
    m_bodyLayout->addWidget(section(PayRequested, 2, QString::fromLatin1(cardSlots().at(PayRequested).section)));
    m_bodyLayout->addStretch();
}

// Makes the cards from first up to first + count - 1, so the cards of one section must be
// neighbours in cardSlots(). Object names carry the card's index, as in "card_3" and "count_3".
QWidget *AccountManagementView::section(int first, int count, const QString &caption)
{
    auto *panel = new CaptionPanel(caption, m_bodyLayout->parentWidget());
    panel->setObjectName(QStringLiteral("section_%1").arg(first));
    auto *row = new QHBoxLayout(panel->body());
    row->setContentsMargins(16, 10, 16, 14);
    row->setSpacing(16);
    for (int i = first; i < first + count; ++i) {
        auto *card = new ui::TapFrame(panel->body());
        card->setObjectName(QStringLiteral("card_%1").arg(i));
        card->setCursor(Qt::PointingHandCursor);
        card->setFixedHeight(86);
        // The look is given the same name as the card's object name; change the two together.
        ui::setLook(card, ui::CardFrame::look(QStringLiteral("card_%1").arg(i), ui::CardFrame::Shape().corners(8).filled(ui::Role::GroupRowFill).outlined(ui::Role::Divider)));
        auto *col = new QVBoxLayout(card);
        col->setContentsMargins(8, 10, 8, 10);
        col->setSpacing(6);
        ui::AppText::Style ls;
        ls.fontSize = 16;
        ls.weight = 500;
        ls.align = Qt::AlignCenter;
        auto *label = new ui::AppText(QString::fromLatin1(cardSlots().at(i).label), ls, card);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        ui::AppText::Style cs;
        cs.fontSize = 22;
        cs.weight = 700;
        cs.align = Qt::AlignCenter;
        auto *value = new ui::AppText(countText(Card(i)), cs, card);
        value->setObjectName(QStringLiteral("count_%1").arg(i));
        value->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(label);
        col->addWidget(value);
        // Captured by value, because the tap comes long after the loop and its counter are gone.
        const Card which = Card(i);
        card->setOnTap([this, which] { openCard(which); });
        row->addWidget(card, 1);
    }
    return panel;
}

QWidget *AccountManagementView::dueRow(bool overdue)
{
    auto *row = new ui::TapFrame(m_bar);
    row->setObjectName(overdue ? QStringLiteral("overdueRow") : QStringLiteral("dueRow"));
    row->setFixedHeight(52);
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(40, 0, 32, 0);
    lay->setSpacing(12);
    auto *icon = new QLabel(row);
    icon->setPixmap(ui::iconPixmap(overdue ? QStringLiteral("shield-warning") : QStringLiteral("bank"), 26));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    lay->addWidget(icon);
    ui::AppText::Style ls;
    ls.fontSize = 17;
    ls.weight = 600;
    auto *label = new ui::AppText(overdue ? QStringLiteral("Payment Overdue :") : QStringLiteral("Payment Due :"), ls, row);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    lay->addWidget(label);
    lay->addStretch();
    // Dots stand in for the amount until the answer arrives; the rebuild() that follows it
    // replaces the whole row.
    if (!m_duesApplied) {
        auto *dots = new ui::ThreeDotIndicator(QStringLiteral("Calculating"), row, Qt::black, 6, 16);
        dots->setObjectName(QStringLiteral("calculating"));
        dots->setAttribute(Qt::WA_TransparentForMouseEvents);
        lay->addWidget(dots);
    } else {
        ui::AppText::Style as;
        as.fontSize = 17;
        as.weight = 700;
        as.color = overdue ? ui::Theme::color(ui::Role::Danger) : QColor(Qt::black);
        auto *amount = new ui::AppText(dueRowText(overdue), as, row);
        amount->setObjectName(QStringLiteral("amount"));
        amount->setAttribute(Qt::WA_TransparentForMouseEvents);
        lay->addWidget(amount);
    }
    auto *arrow = new QLabel(row);
    arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    lay->addWidget(arrow);
    // The handler is attached only when the row is built, so a row without a readable amount has
    // neither a hand cursor nor a tap.
    if (dueRowTappable(overdue)) {
        row->setCursor(Qt::PointingHandCursor);
        row->setOnTap([this, overdue] { openDueList(overdue); });
    }
    return row;
}

// m_context keeps the tower the view was opened with, while m_towerId follows the selector.
// Screens opened from here get a copy with the chosen tower's id, and m_context itself is left
// alone.
ProjectContext AccountManagementView::openedContext() const
{
    ProjectContext c = m_context;
    c.towerId = m_towerId;
    return c;
}

// Opens a card's screen in one of two ways: a row with a route goes through the navigator by name,
// with the label as flag_redirect, and a row without one opens the payment requests with the label
// as status. An index outside the table does nothing.
void AccountManagementView::openCard(Card card)
{
    if (card < 0 || card >= CardCount)
        return;
    const CardSlot &slot = cardSlots().at(card);
    QPointer<AccountManagementView> self(this);
    // Handed to the opened screen's call as a callback that fetches the counts again; the pointer
    // test covers a view destroyed in the meantime.
    const auto refresh = [self](const QVariant &) {
        if (self)
            self->fetchProjectAccountManagment();
    };
    // Tests the route's first character: the payment rows have "", whose first character is the
    // closing zero, so they skip this branch.
    if (*slot.route) {
        NotificationArgs args;
        args.project_id = m_context.projectId;
        args.project_name = m_context.projectName;
        args.towar_name = m_context.towerName;
        args.response.towar_id = m_towerId;
        args.response.assign_to_id = QString();
        args.response.flag_redirect = QString::fromLatin1(slot.label);
        ui::Navigator::instance().pushNamed(QString::fromLatin1(slot.route), args, refresh);
        return;
    }
    ui::openScreen(payments::PaymentRequestedArgs{.status = QString::fromLatin1(slot.label)}, openedContext(),
                   [refresh] { refresh(QVariant()); });
}

void AccountManagementView::openTowerDialog()
{
    // The second test keeps another tap from putting a second dialog over the open one.
    if (!towerSelectorShown() || m_towerDialog)
        return;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT TOWER");
    o.mark = ui::ChoiceMark::CheckCircle;
    o.closeOnOutsideTap = false;
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    o.lineFontSize = 16;
    // The lines follow the order of m_towers, because chooseTower() uses the line number as an
    // index into it. The tower in use is passed as the marked line.
    for (const TowarList &t : std::as_const(m_towers))
        o.lines.append({t.towar_name, t.towar_id == m_towerId});
    QPointer<AccountManagementView> self(this);
    m_towerDialog = ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *dialog, int line) {
            if (self)
                self->chooseTower(line);
            // Closes the dialog whether or not the view still exists.
            dialog->finish();
            return true;
        },
        {});
}

// The id is set before the fetch, which sends it. The first rebuild() shows the new name at once,
// with the previous counts standing until the answer brings new ones. An index outside the list
// changes nothing.
void AccountManagementView::chooseTower(int index)
{
    if (index < 0 || index >= m_towers.size())
        return;
    const TowarList tower = m_towers.at(index);
    m_towerId = tower.towar_id;
    m_selectedTowerName = tower.towar_name;
    rebuild();
    fetchProjectAccountManagment();
}

// Kind, amount and type belong together: the overdue row sends "PaymentOverDue", m_overdue and
// "1", the due row "PaymentDue", m_due and "0". The amount goes out as the text the server gave,
// not in the currency format of the row.
void AccountManagementView::openDueList(bool overdue)
{
    if (!dueRowTappable(overdue))
        return;
    QPointer<AccountManagementView> self(this);
    ui::openScreen(payments::PaymentDueArgs{.kind = overdue ? QStringLiteral("PaymentOverDue") : QStringLiteral("PaymentDue"),
                                            .amount = (overdue ? m_overdue : m_due).value_or(QString()),
                                            .paymentType = overdue ? QStringLiteral("1") : QStringLiteral("0")},
                   openedContext(), [self] {
                       if (self)
                           self->fetchProjectAccountManagment();
                   });
}

// Passes no callback, unlike openCard() and openDueList(), so the counts are not fetched again
// from here.
void AccountManagementView::openTrack()
{
    ui::openScreen(payments::TrackAccountsArgs{}, openedContext());
}

// Uses m_towerId, so the dashboard covers the tower chosen in the selector and not the one the
// view was opened with.
void AccountManagementView::openOverview()
{
    ui::Navigator::instance().push(new AccountDashboard(m_context.projectId, m_towerId, m_context.projectName));
}

} // namespace orvane::accounts
