/*
 * Shows one company's contracts as a paged card list with a search box above and a money totals
 * bar below. The list's controller asks for a page by ticket, fetchPage posts the request, and the
 * answer fills the rows, the totals data and the cost figure together before answered() is
 * emitted. The ticket ties an answer to its request, so late answers are dropped. Card signals
 * carry a row index, which the open and view methods look up again in the list before they push
 * the next screen or dialog.
 */
#include "MyContractsSubView.h"

#include "ContractCard.h"
#include "ContractRules.h"
#include "ContractWidgets.h"
#include "WoInvoiceList.h"
#include "core/Format.h"
#include "core/NotificationArgs.h"
#include "core/Preferences.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "modules/workorders/WorkOrders.h"
#include "modules/contracts/ContractRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/SearchDebounce.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::contracts {


namespace {
// An absent value and an empty one look the same to the callers.
QString textIn(const std::optional<QString> &v) { return v.value_or(QString()); }

// The totals must carry a total and a discount that are empty or numbers.
bool totalsReadable(const company::TotalBar &t)
{
    // The loop runs over pointers to the optionals, so *v tests presence and **v is the text. An
    // absent amount fails the check, "" passes without parsing, and other text must get through
    // parseNumber.
    for (const auto *v : {&t.discount_amount, &t.total_amount}) {
        if (!*v || (!(*v)->isEmpty() && !parseNumber(**v)))
            return false;
    }
    return true;
}
} // namespace

MyContractsSubView::MyContractsSubView(const CompanyArgs &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    // title() can be called while the widgets are built because the initialiser list has already
    // set m_args.
    setObjectName(QStringLiteral("MyContractsSubView"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_bar = new ui::ViewerTitleBar(title(), this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    m_layout->addWidget(m_bar);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(QStringLiteral("Search by consultant or contractor name"));
    m_search->addAction(ui::icon(QStringLiteral("search"), ui::Theme::color(ui::Role::SecondaryInk)), QLineEdit::TrailingPosition);
    m_search->setMinimumHeight(42);
    auto *sr = new QHBoxLayout;
    sr->setContentsMargins(20, 10, 20, 8);
    sr->addWidget(m_search);
    m_layout->addLayout(sr);

    m_debounce = new ui::SearchDebounce(1000, this);
    m_debounce->setMinimumLength(3);
    m_debounce->setCollapseBlanks(true);
    connect(m_search, &QLineEdit::textChanged, m_debounce, &ui::SearchDebounce::textChanged);
    // m_list is created further down; the lambda reads the member when the signal fires, by which
    // time the constructor has finished.
    connect(m_debounce, &ui::SearchDebounce::search, this, [this](const QString &text, quint64) {
        m_list->controller()->search(text);
        if (text.isEmpty()) {
            m_search->clear();
            m_search->clearFocus();
        }
    });

    m_list = new ui::PagedCardList(nullptr, this);
    // While a search is shown its one page is neither pulled down nor extended.
    m_list->setPagingWhileSearching(false);
    m_list->setObjectName(QStringLiteral("companyList"));
    m_list->setEmptyText(QString());
    m_list->setSpacing(10);
    m_list->setContentsPadding(14);
    m_list->setTriggerDelay(500);
    // Copied by value into the binding lambda below, which runs long after this constructor has
    // returned.
    const bool consultant = m_args.companyType == QLatin1String("consultant");
    // The first function makes a card, the second fills it with a row. The connections belong in
    // the first, so that filling the same card again does not connect it twice.
    m_list->setRowFactory(
        [this](QWidget *parent) -> QWidget * {
            auto *card = new ContractCard(parent);
            connect(card, &ContractCard::opened, this, &MyContractsSubView::openCard);
            connect(card, &ContractCard::viewWo, this, &MyContractsSubView::viewWo);
            connect(card, &ContractCard::viewBoq, this, &MyContractsSubView::viewBoq);
            connect(card, &ContractCard::viewInvoice, this, &MyContractsSubView::viewInvoice);
            return card;
        },
        [consultant](QWidget *card, const QVariant &row, int index) {
            ContractCardData d = ContractCardData::of(row.value<company::ContractList>());
            // The wording follows the company type the screen was opened with, not a value in the
            // row.
            d.consultant = consultant;
            // The cast is unchecked and relies on the first function producing nothing but
            // ContractCard.
            static_cast<ContractCard *>(card)->bind(d, index);
        });
    // Has to be connected before the first refresh below, or the request for the first page would
    // reach nobody.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &MyContractsSubView::fetchPage);
    m_layout->addWidget(m_list, 1);
    // Under the title bar, the running figure alone until the first answer.
    m_layout = runningFigureUntilAnswered(m_layout, m_layout->indexOf(m_bar) + 1, m_list, this);
    // The first load waits for the event loop, so the code that creates the view can still connect
    // to answered(). With this as context the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { m_list->controller()->refresh(); });
}

QString MyContractsSubView::title() const
{
    // Only the project is upper-cased here: "Block A" and "Pile Works" give "BLOCK A - Pile
    // Works". MyContractsView passes the company name in capitals already.
    return m_args.projectName.toUpper() + QStringLiteral(" - ") + m_args.companyName;
}

QList<company::ContractList> MyContractsSubView::contracts() const
{
    // Covers the rows loaded so far, not the whole result on the server.
    QList<company::ContractList> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out.append(m_list->row<company::ContractList>(i));
    return out;
}

// A null card stays null through the cast.
ContractCard *MyContractsSubView::cardOf(int row) const { return static_cast<ContractCard *>(m_list->cardForRow(row)); }

void MyContractsSubView::fetchPage(const ui::PageTicket &ticket)
{
    // Paging state is not kept here: offset and search text come from the ticket, the page size
    // from the controller.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.projectId},
                            {QStringLiteral("towar_id"), m_args.towerId},
                            {QStringLiteral("grade_id"), m_args.gradeId},
                            {QStringLiteral("company_id"), m_args.companyId},
                            {QStringLiteral("limit"), m_list->controller()->limit()},
                            {QStringLiteral("offset"), ticket.offset},
                            {QStringLiteral("search_data"), ticket.search},
                            {QStringLiteral("login_type"), SessionService::loginType()},
                            {QStringLiteral("category_id"), m_args.categoryId},
                            {QStringLiteral("developer_id"), m_args.developerId}};
    // The answer may arrive after the view has been closed; the guarded pointer then reads null.
    QPointer<MyContractsSubView> self(this);
    ui::RequestRoad::post(
        this, kGetGroupCompanyContractorList, fields, ui::RoadOptions::quiet(),
        [self, ticket](const company::ResponseGetProjectMyContractsSubListing &r) {
            // A superseded answer changes nothing and does not emit answered().
            if (!self || !self->m_list->controller()->isCurrent(ticket))
                return;
            // Unreadable totals reject the whole answer, records included. This comes before the
            // assignments, so the previous totals and cost stay as they were.
            if (!totalsReadable(r.total_bar)) {
                self->m_list->deliverFailure(ticket, QStringLiteral("The server's answer could not be read."));
                Q_EMIT self->answered();
                return;
            }
            self->m_totalsData = r.total_bar;
            self->m_cost = contracts::costToComplete(r.total_bar.total_amount, r.total_bar.total_paid, r.total_bar.discount_amount);
            // A search is limited to one page: with a search text a server offset of "20" is
            // discarded, without one it is passed on for the next page.
            const std::optional<QString> next = ticket.search.isEmpty() ? r.offset : std::nullopt;
            // Rows first, then totals, then the signal, so that a listener to answered() finds
            // both in place.
            self->m_list->deliverRecords(ticket, next, r.contract_lists);
            self->rebuildTotals();
            Q_EMIT self->answered();
        },
        [self, ticket](const ui::RoadFailure &f) {
            if (!self)
                return;
            self->m_list->deliverFailure(ticket, ui::RequestRoad::failureText(f));
            Q_EMIT self->answered();
        });
}

void MyContractsSubView::rebuildTotals()
{
    // Deletion is left to the event loop. The pointer needs no reset because a new bar is assigned
    // below on every path.
    if (m_totals)
        m_totals->deleteLater();
    const auto &t = m_totalsData;
    // Amount Due is red here even at zero, while MyContractsView shows a zero in black.
    const QColor red = ui::Theme::color(ui::Role::Danger);
    m_totals = totalsBar({{QStringLiteral("Total"), currencyFormat(amountOf(t.total_amount))},
                          {QStringLiteral("Work Done"), currencyFormat(amountOf(t.work_done))},
                          {QStringLiteral("Total Paid"), currencyFormat(amountOf(t.total_paid))},
                          {QStringLiteral("Amount Due"), currencyFormat(amountOf(t.payables)), red}},
                         QStringLiteral("Cost to Complete: ") + currencyFormat(m_cost), this);
    // m_layout is by now the layout returned by runningFigureUntilAnswered, not the one first
    // created in the constructor.
    m_layout->addWidget(m_totals);
    m_totals->show(); // at once, not on the next turn of the event loop
}

void MyContractsSubView::projectOf(const company::ContractList &row, QString &id, QString &name) const
{
    // Id and name are taken from the same source, so they cannot be mixed. With no project on the
    // screen, a row of project "7" gives 7 and its name; with "3" on the screen the row's project
    // is ignored.
    if (m_args.projectId.isEmpty()) {
        id = textIn(row.project_id);
        name = textIn(row.project_name);
    } else {
        id = m_args.projectId;
        name = m_args.projectName;
    }
}

void MyContractsSubView::openCard(int row)
{
    // With 20 rows loaded, indexes 0 to 19 pass; -1 and 20 do nothing.
    if (row < 0 || row >= m_list->rowCount())
        return;
    const auto r = m_list->row<company::ContractList>(row);
    NotificationArgs n;
    projectOf(r, n.project_id, n.project_name);
    // projectOf supplies no tower, so the screen's own is passed on.
    n.response.towar_id = m_args.towerId;
    n.response.wo_order_no = r.wo_order_no;
    n.response.wo_order_id = r.wo_order_id;
    ui::Navigator::instance().pushNamed(QStringLiteral("/myContractsDetailViewScreen"), n);
}

void MyContractsSubView::viewWo(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const auto r = m_list->row<company::ContractList>(row);
    ProjectContext c;
    projectOf(r, c.projectId, c.projectName); // no tower
    // Designated initialisers must keep the order in which WoPreviewArgs declares its members.
    ui::openScreen(workorders::WoPreviewArgs{.woOrderId = textIn(r.wo_order_id),
                                             .woOrderNo = textIn(r.wo_order_no).toUpper(),
                                             .status = QStringLiteral("project")},
                   c);
}

void MyContractsSubView::viewBoq(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    QStringList names;
    for (const auto &img : m_list->row<company::ContractList>(row).upload_note_image)
        names.append(img.image_name.value_or(QString()));
    showFilesDialog(this, QStringLiteral("VIEW BOQ"), QStringLiteral("images/wo_before_image"), names,
                    QStringLiteral("Close"), QStringLiteral("No Result Found"));
}

void MyContractsSubView::viewInvoice(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const auto r = m_list->row<company::ContractList>(row);
    QString id, name;
    projectOf(r, id, name);
    // The second argument is left empty where MyContractsView passes its tower id.
    ui::Navigator::instance().push(new WoInvoiceList(id, QString(), name, textIn(r.wo_order_id)));
}

} // namespace orvane::contracts
