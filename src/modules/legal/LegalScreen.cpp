/*
 * Shows a project's legal items as a searchable, paged list of cards under category tabs. Search
 * text, a tab click or a refresh goes to the list's controller, which answers with a ticket;
 * fetchPage turns the ticket into a request and applyPage checks it before touching tabs or rows.
 * The list holds the records, and this class keeps the tabs, the chosen one and the category the
 * shown list was asked with. Rows are rearranged after each page so that flagged items lead.
 */
#include "modules/legal/LegalScreen.h"

#include "core/Preferences.h"
#include "modules/legal/LegalCard.h"
#include "modules/legal/LegalRules.h"
#include "modules/legal/LegalWidgets.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::legal {

// The sources are constexpr, so these strings can be built at start-up without depending on the
// order in which other files initialise.
const QString LegalScreen::opList = kGetProjectLegal.name();
const QString LegalScreen::opStatus = kUpdateLegalStatus.name();
const QString LegalScreen::opRemark = kSetLegalRemark.name();
const QString LegalScreen::opUpload = kUploadLegalDiagram.name();

LegalScreen::LegalScreen(const NotificationArgs &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("LegalScreen"));
    buildUi();
    // Must follow buildUi, which creates the list and connects fetchPage; an earlier refresh would
    // have no list to act on.
    m_list->controller()->refresh();
}

QString LegalScreen::title() const { return m_args.project_name.toUpper(); }

void LegalScreen::buildUi()
{
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#LegalScreen")).fill(ui::Role::Surface));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_bar = new ui::TitleBar(title(), this);
    connect(m_bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(m_bar);

    // The category tabs scroll sideways when they do not fit.
    m_tabScroll = new QScrollArea(this);
    m_tabScroll->setObjectName(QStringLiteral("legalTabs"));
    m_tabScroll->setFrameShape(QFrame::NoFrame);
    // Lets the host grow to the full width, where its trailing stretch keeps a few tabs packed to
    // the left.
    m_tabScroll->setWidgetResizable(true);
    m_tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tabScroll->setFixedHeight(64);
    m_tabHost = new QWidget(m_tabScroll);
    m_tabHost->setObjectName(QStringLiteral("legalTabHost"));
    m_tabHost->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_tabHost, ui::Look(QStringLiteral("#legalTabHost")).fill(ui::Role::Surface));
    m_tabLayout = new QHBoxLayout(m_tabHost);
    m_tabLayout->setContentsMargins(0, 0, 0, 0);
    m_tabLayout->setSpacing(0);
    m_tabLayout->addStretch(1);
    m_tabScroll->setWidget(m_tabHost);
    // Hidden until an answer brings categories; rebuildCategories then shows it.
    m_tabScroll->hide();
    root->addWidget(m_tabScroll);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("legalSearch"));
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
    // Goes through the field's text, so clearing takes the same path as typing: the textChanged
    // handler hides the button and searches again.
    connect(clear, &QAction::triggered, this, [this] { setSearchText(QString()); });
    // Uses m_list, which is created further down, so no text may be put in the field before that.
    connect(m_search, &QLineEdit::textChanged, this, [this, clear](const QString &text) {
        clear->setVisible(!text.isEmpty());
        // Every keystroke restarts at the first page, with the text as typed.
        m_list->controller()->search(text);
    });
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(20, 10, 20, 10);
    searchRow->addWidget(m_search);
    root->addLayout(searchRow);
    root->addWidget(rule(ui::Theme::color(ui::Role::SoftOutline), this));

    m_list = new ui::PagedCardList(nullptr, this);
    m_list->setObjectName(QStringLiteral("legalList"));
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    m_list->setSpacing(0);
    m_list->setContentsPadding(0);
    // The factory makes a bare card; bindCard fills it and connects its signals.
    m_list->setRowFactory([](QWidget *parent) -> QWidget * { return new LegalCard(parent); },
                          [this](QWidget *card, const QVariant &row, int index) { bindCard(card, row, index); });
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &LegalScreen::fetchPage);
    root->addWidget(m_list, 1);
}

// Can run many times for one card as it is given other rows. The static_cast relies on the row
// factory making nothing but LegalCard widgets.
void LegalScreen::bindCard(QWidget *w, const QVariant &row, int index)
{
    auto *card = static_cast<LegalCard *>(w);
    card->bind(row.value<LegalDetail>(), index);
    // Connects a card's signals once. Without this mark each new bind would add another set of
    // connections, and one tap would open the same page several times. The handlers use the row
    // number the signal carries, not the index of the first bind.
    if (card->property("legalWired").toBool())
        return;
    card->setProperty("legalWired", true);
    connect(card, &LegalCard::tapped, this, [this](int r) { openDocuments(r); });
    connect(card, &LegalCard::documentsTapped, this, [this](int r) { openDocuments(r); });
    connect(card, &LegalCard::statusTapped, this, [this](int r) { openStatusDialog(r); });
    connect(card, &LegalCard::notifyTapped, this, [this](int r) { openNotifyDialog(r); });
    connect(card, &LegalCard::uploadTapped, this, [this](int r) { startUpload(r); });
    connect(card, &LegalCard::arrowTapped, this, [this](int r) { openSubDocuments(r); });
}

void LegalScreen::fetchPage(const ui::PageTicket &ticket)
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_args.project_id);
    f.set(QStringLiteral("offset"), ticket.offset);
    // Later pages belong to the list on show: the first answer highlights its
    // first tab without asking for it, so its next page is still of "0".
    if (ticket.replace)
        m_listSelectType = selectTypeField(m_selected);
    f.set(QStringLiteral("select_type"), m_listSelectType);
    f.set(QStringLiteral("search_data"), ticket.search);
    f.set(QStringLiteral("limit"), m_list->controller()->limit());
    f.set(QStringLiteral("towar_id"), m_args.response.towar_id);
    // Both callbacks keep a copy of the ticket, so an answer can be matched to its request. A
    // failure goes to the list alone and leaves tabs and selection as they were.
    ui::RequestRoad::post(
        this, kGetProjectLegal, f, ui::RoadOptions::quiet(),
        [this, ticket](const GetAllLegalResponse &page) { applyPage(ticket, page); },
        [this, ticket](const ui::RoadFailure &f) { m_list->deliverFailure(ticket, ui::RequestRoad::failureText(f)); });
}

void LegalScreen::applyPage(const ui::PageTicket &ticket, const GetAllLegalResponse &page)
{
    // Keystrokes, tabs and refreshes race: only the newest request counts.
    if (!m_list->controller()->isCurrent(ticket))
        return;
    m_categories = page.main_category_list;
    if (!m_selected) {
        // The first answer highlights its first tab without asking for it.
        if (!m_categories.isEmpty())
            m_selected = m_categories.first();
    } else {
        // Refreshes the stored copy, so its count and label follow the answer. If the chosen id is
        // no longer there, the old copy stays: no tab is highlighted by it, but its id is still
        // sent.
        for (const MainCategoryList &c : std::as_const(m_categories))
            if (c.id == m_selected->id)
                m_selected = c;
    }
    rebuildCategories();
    // The list takes the rows first, since the ordering below works on all pages together and not
    // on this page alone.
    if (!m_list->deliverRecords(ticket, page.offset, page.legal_details))
        return;
    // Flagged items stand first across every page on show.
    const QList<LegalDetail> current = records();
    const QList<LegalDetail> ordered = flaggedLegalFirst(current);
    // Writes just the rows whose item changed. With A*, B, C* the order becomes A*, C*, B, so row
    // 0 is left alone and rows 1 and 2 are set. Both lists are copies, so writing to m_list does
    // not disturb the comparison.
    for (int i = 0; i < ordered.size(); ++i)
        if (ordered.at(i).project_legal_id != current.at(i).project_legal_id || ordered.at(i).legal_name != current.at(i).legal_name)
            m_list->setRow(i, QVariant::fromValue(ordered.at(i)));
}

// Makes all buttons anew from m_categories and m_selected, so both must be up to date before the
// call.
void LegalScreen::rebuildCategories()
{
    // deleteLater is needed because a click on one of these buttons leads here through
    // chooseCategory; deleting it at once would destroy the button while its own signal is still
    // running.
    for (QPushButton *b : std::as_const(m_categoryButtons))
        b->deleteLater();
    m_categoryButtons.clear();
    for (int i = 0; i < m_categories.size(); ++i) {
        const MainCategoryList &c = m_categories.at(i);
        const bool selected = m_selected && m_selected->id == c.id;
        auto *b = new QPushButton(ui::plainCaption(c.new_name.value_or(QString()) + QLatin1Char('\n') + c.count.value_or(QString())),
                                  m_tabHost);
        b->setObjectName(QStringLiteral("legalCategory"));
        b->setCursor(Qt::PointingHandCursor);
        b->setCheckable(true);
        b->setChecked(selected);
        b->setFixedHeight(60);
        b->setMinimumWidth(150);
        ui::TabStyle ts;
        ts.fontPx = 14;
        ts.weight = selected ? ui::Theme::Weight::SemiBold : ui::Theme::Weight::Medium;
        ts.base = ui::Look().noBorder().border(QStringLiteral("right"), 1, ui::Role::Primary)
                      .border(QStringLiteral("bottom"), 1, ui::Role::Primary).font(14).padding(0, 18);
        ts.idle = ui::Look().clear().ink(ui::Role::Ink).weight(ui::Theme::Weight::Medium)
                      .on(QStringLiteral(":hover"), ui::Look().fill(ui::Role::WhiteButtonHover));
        ts.selected = ui::Look().fill(ui::Role::Primary).ink(ui::Role::OnPrimary).weight(ui::Theme::Weight::SemiBold);
        ui::TabStrip::styleTab(b, ts);
        // The captured index stays valid because the buttons are rebuilt whenever m_categories is
        // replaced.
        connect(b, &QPushButton::clicked, this, [this, i] { chooseCategory(i); });
        // Inserting at i puts the new buttons in order ahead of the stretch and of old buttons
        // still waiting to be deleted.
        m_tabLayout->insertWidget(i, b);
        m_categoryButtons.append(b);
    }
    m_tabScroll->setVisible(!m_categories.isEmpty());
}

// Out-of-range indexes are ignored. The selection is set first, since the tab highlight and the
// next request's select_type both read it. Choosing the current tab again reloads it.
void LegalScreen::chooseCategory(int index)
{
    if (index < 0 || index >= m_categories.size())
        return;
    m_selected = m_categories.at(index);
    rebuildCategories();
    m_list->controller()->refresh();
}

void LegalScreen::setSearchText(const QString &text) { m_search->setText(text); }

void LegalScreen::refresh() { m_list->controller()->refresh(); }

void LegalScreen::loadMore() { m_list->controller()->loadMore(); }

// Copies every row in the order shown, which after applyPage can differ from the order the server
// sent.
QList<LegalDetail> LegalScreen::records() const
{
    QList<LegalDetail> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out.append(m_list->row<LegalDetail>(i));
    return out;
}

std::optional<LegalDetail> LegalScreen::recordAt(int row) const
{
    if (row < 0 || row >= m_list->rowCount())
        return std::nullopt;
    return m_list->row<LegalDetail>(row);
}

// Null when the list has no card for the row.
LegalCard *LegalScreen::cardAt(int row) const { return qobject_cast<LegalCard *>(m_list->cardForRow(row)); }

} // namespace orvane::legal
