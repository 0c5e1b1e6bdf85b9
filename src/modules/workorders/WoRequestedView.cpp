/*
 * Shows the work orders of one approval state as a paged list of cards and sends its requests to
 * the server. The dates and applied filters live in members, the search term in the list's
 * controller. A change to them ends in the controller's refresh() or search(), and its fetchPage
 * signal leads to the method that builds the request from that state. An answer travels back with
 * the ticket it was asked under, so one that has been superseded can be recognised and dropped.
 * Callbacks from requests, dialogs and pushed pages can outlive the screen, so they hold it
 * through a QPointer and test it first.
 */
#include "WoRequestedView.h"

#include "SignatureWoDialog.h"
#include "WoDocumentsDialog.h"
#include "WoOrderCard.h"
#include "WoPreviewHtml.h"
#include "WoWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/FilterDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"
#include "modules/workorders/WoListRecords.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::workorders {


namespace {
// A missing value becomes an empty string, so the code that fills page and dialog arguments needs
// no check of its own.
QString text(const std::optional<QString> &v) { return v.value_or(QString()); }
// An unset date becomes an empty string: start_date and end_date are part of the list request even
// when no range has been picked.
QString wireDate(const std::optional<QDate> &d)
{
    return d ? englishDate(*d, QString::fromLatin1(kWireDate)) : QString();
}
} // namespace

// The flag is settled in the initialiser list because the body needs it at once: title() takes its
// suffix from it, and the filter button depends on it.
WoRequestedView::WoRequestedView(const NotificationArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_flag(WoStatusFlag::of(args.response.flag_redirect.value_or(QString())))
{
    setObjectName(QStringLiteral("WoRequestedView"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#WoRequestedView")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    m_bar = new ui::ViewerTitleBar(title(), this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    // With an assign_to_id the button is not made, even if the flag offers it. m_filter then stays
    // null, which refreshFilterIcon and openFilter test for.
    if (m_flag.filterOffered && m_args.response.assign_to_id.value_or(QString()).isEmpty()) {
        m_filter = m_bar->addAction(QStringLiteral("filter"), QStringLiteral("Filter"), 20);
        m_filter->setObjectName(QStringLiteral("filterButton"));
        m_filter->setFixedSize(34, 34);
        connect(m_filter, &QToolButton::clicked, this, [this] { openFilter(); });
        // Gives the new button its unfiltered look, as m_applied is still empty here.
        refreshFilterIcon();
    }
    lay->addWidget(m_bar);

    // The date range.
    auto *range = new QWidget(this);
    auto *rl = new QHBoxLayout(range);
    rl->setContentsMargins(20, 10, 20, 4);
    rl->setSpacing(12);
    ui::AppText::Style fs;
    fs.fontSize = 16;
    fs.weight = 700;
    rl->addWidget(new ui::AppText(QStringLiteral("Filter"), fs, range));
    m_fromField = new TapField(QStringLiteral("Select From Date"), range);
    m_fromField->setObjectName(QStringLiteral("fromDate"));
    m_toField = new TapField(QStringLiteral("Select To Date"), range);
    m_toField->setObjectName(QStringLiteral("toDate"));
    for (TapField *f : {m_fromField, m_toField}) {
        f->setArrowShown(false);
        f->setFixedWidth(220);
        rl->addWidget(f);
    }
    const QDate first(2000, 1, 1), last(2101, 1, 1);
    // The picker opens on the date already chosen, or on today. It reports through a callback that
    // may come without a date, in which case the earlier choice stands.
    connect(m_fromField, &TapField::tapped, this, [this, first, last] {
        QPointer<WoRequestedView> self(this);
        pickDate(this, first, m_from.value_or(QDate::currentDate()), last, [self](std::optional<QDate> d) {
            if (self && d)
                self->setFromDate(*d);
        });
    });
    connect(m_toField, &TapField::tapped, this, [this, first, last] {
        QPointer<WoRequestedView> self(this);
        pickDate(this, first, m_to.value_or(QDate::currentDate()), last, [self](std::optional<QDate> d) {
            if (self && d)
                self->setToDate(*d);
        });
    });
    auto *submit = new ui::SimpleButton(QStringLiteral("Submit"), range, [this] { submitDates(); });
    auto *reset = new ui::SimpleButton(QStringLiteral("Reset"), range, [this] { resetDates(); });
    for (QPushButton *b : {static_cast<QPushButton *>(submit), static_cast<QPushButton *>(reset)}) {
        b->setFixedSize(110, 42);
        rl->addWidget(b);
    }
    rl->addStretch();
    lay->addWidget(range);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(QStringLiteral("Search by WO.No, Skills or Company Name"));
    m_search->addAction(ui::icon(QStringLiteral("search"), ui::Theme::color(ui::Role::SecondaryInk)), QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(42);
    ui::setLook(m_search, woFieldLook(QStringLiteral("QLineEdit"), 8)
                              .padding(4, 8)
                              .font(ui::Theme::Size::Medium)
                              .on(QStringLiteral(":focus"), woFocusLook()));
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(20, 6, 20, 8);
    searchRow->addWidget(m_search);
    lay->addLayout(searchRow);
    lay->addWidget(woDivider(this));

    // One wait, started again at every change: only the last text is looked at.
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(1000);
    connect(&m_searchTimer, &QTimer::timeout, this, &WoRequestedView::onSearchTimeout);
    connect(m_search, &QLineEdit::textChanged, this, [this] { m_searchTimer.start(); });

    m_list = new ui::PagedCardList(nullptr, this);
    // While a search is shown its one page is neither pulled down nor extended.
    m_list->setPagingWhileSearching(false);
    m_list->setObjectName(QStringLiteral("woList"));
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    m_list->setSpacing(0);
    // The first function makes a card and wires its signals once; the second fills it for a row.
    // The mask flag is read at the moment of binding, so cards bound earlier keep the old mask
    // until they are bound again, which fetchPage sees to.
    m_list->setRowFactory(
        [this](QWidget *parent) -> QWidget * {
            auto *card = new WoOrderCard(parent);
            connect(card, &WoOrderCard::opened, this, &WoRequestedView::openOrder);
            connect(card, &WoOrderCard::boqClicked, this, &WoRequestedView::viewBoq);
            connect(card, &WoOrderCard::eSignClicked, this, [this](int row) { eSign(row); });
            return card;
        },
        [this](QWidget *card, const QVariant &row, int index) {
            static_cast<WoOrderCard *>(card)->bind(row.value<WoOrderList>(), m_flag, m_maskFlag, index);
        });
    // Must be connected before the first refresh() below, or that request for a page would reach
    // nobody.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &WoRequestedView::fetchPage);
    lay->addWidget(m_list, 1);

    // Both requests once the screen is up; the catalogue does not wait for the list.
    QTimer::singleShot(0, this, [this] {
        m_list->controller()->refresh();
        getLeadFilter();
    });
}

QString WoRequestedView::title() const { return m_args.project_name.toUpper() + m_flag.titleSuffix; }

QString WoRequestedView::searchTerm() const { return m_list->controller()->searchText(); }

// Copies of the rows loaded so far, not of all the orders the server may hold.
QList<WoOrderList> WoRequestedView::orders() const
{
    QList<WoOrderList> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out.append(m_list->row<WoOrderList>(i));
    return out;
}

// The cast holds because the row factory makes nothing but WoOrderCard; a null card stays null.
WoOrderCard *WoRequestedView::cardOf(int row) const { return static_cast<WoOrderCard *>(m_list->cardForRow(row)); }

// Sends one page request and delivers its answer. The offset and search term come from the ticket,
// not from the search field, so text typed since then cannot mix into a page that belongs to an
// earlier term. Dates and applied filters are read from the members as they stand when the request
// is built.
void WoRequestedView::fetchPage(const ui::PageTicket &ticket)
{
    const FormFields fields{{QStringLiteral("user_type"), Preferences::instance().stringOr(PrefKey::userType)},
                            {QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.project_id},
                            {QStringLiteral("towar_id"), m_args.response.towar_id},
                            {QStringLiteral("wo_status"), m_flag.listStatus},
                            {QStringLiteral("limit"), m_list->controller()->limit()},
                            {QStringLiteral("offset"), ticket.offset},
                            {QStringLiteral("search_data"), ticket.search},
                            {QStringLiteral("login_type"), SessionService::loginType()},
                            {QStringLiteral("start_date"), wireDate(m_from)},
                            {QStringLiteral("end_date"), wireDate(m_to)},
                            {QStringLiteral("invoice_status"), QString()},
                            {QStringLiteral("fliterlist"), fliterlistText(m_applied)},
                            {QStringLiteral("assign_to_id"), m_args.response.assign_to_id.value_or(QString())}};
    QPointer<WoRequestedView> self(this);
    // Closes the filter dialog that waits for this list, if there is one. The stored function is
    // taken out and the member emptied before the call, so a later answer, or one that arrives
    // during the call, finds nothing to close again.
    auto closeFilter = [self] {
        if (self && self->m_closeFilter) {
            auto close = std::move(self->m_closeFilter);
            self->m_closeFilter = {};
            close();
        }
    };
    ui::RequestRoad::post(
        this, kGetWoByStatus, fields, ui::RoadOptions(),
        [self, ticket, closeFilter](const ResponseGetProjectWoRequest &r) {
            if (!self)
                return;
            // Comes before the ticket check, so an answer that is then dropped still releases the
            // waiting dialog.
            closeFilter();
            // An answer to a superseded request (an older page or search) is dropped whole.
            if (!self->m_list->controller()->isCurrent(ticket))
                return;
            // The new mask is stored before the records are delivered, so that rows bound during
            // delivery already use it.
            const QString mask = r.wo_mask_flag.value_or(QString());
            const bool maskChanged = mask != self->m_maskFlag;
            self->m_maskFlag = mask;
            // While a search term stands every answer replaces the rows and there is no next page.
            const std::optional<QString> next = ticket.search.isEmpty() ? r.offset : std::nullopt;
            self->m_list->deliverRecords(ticket, next, r.wo_order_list);
            // Rows from earlier pages were bound with the old mask. Setting each row to its own
            // value again makes its card take the new one.
            if (maskChanged)
                for (int i = 0; i < self->m_list->rowCount(); ++i)
                    self->m_list->setRow(i, self->m_list->rowAt(i));
            Q_EMIT self->answered();
        },
        [self, ticket, closeFilter](const ui::RoadFailure &) {
            if (!self)
                return;
            // A failed request releases the filter dialog too; otherwise it would stay open
            // waiting for an answer.
            closeFilter();
            self->m_list->deliverFailure(ticket);
            Q_EMIT self->answered();
        });
}

// Fetches the groups the filter dialog offers. It asks with catalogueStatus, where the list
// request uses listStatus, so the two values must not be swapped. No failure handler is passed:
// after a failure the groups stay as they were.
void WoRequestedView::getLeadFilter()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.project_id},
                            {QStringLiteral("towar_id"), m_args.response.towar_id},
                            {QStringLiteral("wo_status"), m_flag.catalogueStatus}};
    QPointer<WoRequestedView> self(this);
    ui::RequestRoad::post(this, kWoFilterDetails, fields, ui::RoadOptions::quiet(),
                                                   [self](const SalesLeadFilterResponse &r) {
                                                       if (!self)
                                                           return;
                                                       // Stored for the next opening and also handed to a
                                                       // dialog already on screen. m_openFilter is a
                                                       // QPointer, so it reads null once that dialog has
                                                       // been destroyed.
                                                       self->m_filterGroups = r.filter_list;
                                                       if (self->m_openFilter)
                                                           self->m_openFilter->setGroups(self->m_filterGroups);
                                                   });
}

// Runs when typing has paused for the timer's wait. An emptied field brings back the unsearched
// list, and a text long enough starts a search.
void WoRequestedView::onSearchTimeout()
{
    const QString typed = m_search->text();
    if (typed.isEmpty()) {
        // The focus goes first, so the loading figure does not hand it back.
        m_search->clearFocus();
        restart();
        return;
    }
    // One or two characters change nothing, and the list keeps what it shows: "ab" is ignored,
    // "abc" is searched for.
    if (typed.size() < 3)
        return;
    m_list->controller()->search(searchTermOf(typed));
}

// An empty term is how the controller is told to drop the search and begin again.
void WoRequestedView::restart() { m_list->controller()->search(QString()); }

// Only stores and shows the date; the request is left to submitDates. An unset m_from never equals
// a date, so the first choice always passes the check.
void WoRequestedView::setFromDate(const QDate &date)
{
    if (m_from == date)
        return;
    m_from = date;
    m_fromField->setText(englishDate(date, QString::fromLatin1(kSlashDate)));
}

void WoRequestedView::setToDate(const QDate &date)
{
    if (m_to == date)
        return;
    m_to = date;
    m_toField->setText(englishDate(date, QString::fromLatin1(kSlashDate)));
}

// Half a range is not sent: with only one date chosen, Submit does nothing.
void WoRequestedView::submitDates()
{
    if (!m_from || !m_to)
        return;
    m_list->controller()->refresh();
}

// The members are emptied before the refresh because fetchPage reads them for its request. Unlike
// Submit, this asks the server again even if no date was set.
void WoRequestedView::resetDates()
{
    m_from.reset();
    m_to.reset();
    m_fromField->clear();
    m_toField->clear();
    m_list->controller()->refresh();
}

// Has to be called after each change of m_applied, since the button does not follow that list by
// itself.
void WoRequestedView::refreshFilterIcon()
{
    if (!m_filter)
        return;
    const bool applied = !m_applied.isEmpty();
    m_filter->setIcon(ui::icon(QStringLiteral("filter"), applied ? QColor(Qt::black) : QColor(Qt::white)));
    m_filter->setProperty("applied", applied);
    // A white square behind the black mark while a filter is on, the bar's own black otherwise.
    ui::ButtonShape shape = ui::ButtonShape().toolButton().corners(-1).pad(-1, -1);
    if (applied)
        shape.corners(4).fill = ui::Role::Surface;
    else
        shape.clearFill();
    ui::setLook(m_filter, ui::toolButtonLook(shape));
}

// Opens the dialog with the groups and the group index kept from last time. Returns null when the
// filter is not offered.
ui::FilterDialog *WoRequestedView::openFilter()
{
    if (!m_filter)
        return nullptr;
    ui::FilterDialog::Options o;
    // CloseWhenDone hands the apply callback a close function instead of closing at once;
    // applyFilter keeps it until the list has answered. With StayOpen a reset leaves the dialog on
    // screen while the list starts again behind it.
    o.groupIndex = m_filterGroupIndex;
    o.reset = ui::FilterDialog::ResetMode::StayOpen;
    o.apply = ui::FilterDialog::ApplyMode::CloseWhenDone;
    QPointer<WoRequestedView> self(this);
    auto *dialog = ui::FilterDialog::open(
        this, m_filterGroups, o,
        [self](const QList<FilterList> &groups, int index) {
            if (!self)
                return;
            // Keeps the dialog's own state, so the next opening resumes with the same choices and
            // group. These are the choices offered and ticked; what the list is narrowed by is
            // m_applied.
            self->m_filterGroups = groups;
            self->m_filterGroupIndex = index;
        },
        [self](const QList<FilterList> &applied, const std::function<void()> &close) {
            // Without the screen no list answer will come to close the dialog, so it is closed
            // here.
            if (self)
                self->applyFilter(applied, close);
            else
                close();
        },
        [self](ui::FilterDialog *) {
            if (!self)
                return;
            self->m_applied.clear();
            self->refreshFilterIcon();
            self->restart();
        });
    // Kept, so a catalogue that arrives while it is open fills it.
    m_openFilter = dialog;
    return dialog;
}

// Both m_applied and m_closeFilter must be set before restart(): the request reads the first, and
// its answer calls the second. The path is apply, restart, fetchPage, answer, close.
void WoRequestedView::applyFilter(const QList<FilterList> &applied, const std::function<void()> &close)
{
    m_applied = applied;
    refreshFilterIcon();
    m_closeFilter = close;
    restart();
}

// Only builds the page; the callers push it on the Navigator. The tower id is filled in for the
// single-document path and left out when the preview is opened from the documents dialog.
WoPreviewHtml *WoRequestedView::pushPreview(const WoOrderList &order, const ArrWoDoc &doc, bool withTower)
{
    WoPreviewHtml::Args a;
    a.projectId = text(order.project_id_fk);
    if (withTower)
        a.towarId = m_args.response.towar_id;
    a.projectName = text(order.project_name);
    a.woOrderId = text(order.wo_order_id);
    a.woOrderNo = text(order.wo_order_no).toUpper();
    a.status = m_args.response.flag_redirect.value_or(QString());
    a.woDoc = doc;
    return new WoPreviewHtml(a);
}

// An order with exactly one document goes straight to the preview; any other number, none
// included, opens the documents dialog.
void WoRequestedView::openOrder(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    // A copy, because the list may be reloaded while the preview or dialog is open, and the
    // callbacks still need this order.
    const WoOrderList order = m_list->row<WoOrderList>(row);
    QPointer<WoRequestedView> self(this);
    if (order.arr_wo_doc.size() == 1) {
        ui::Navigator::instance().push(pushPreview(order, order.arr_wo_doc.first(), true), [self](const QVariant &) {
            if (self)
                self->restart();
        });
        return;
    }
    WoDocumentsDialog::open(this, order.arr_wo_doc, [self, order](WoDocumentsDialog *dialog, int index) {
        if (!self)
            return;
        const ArrWoDoc &doc = order.arr_wo_doc.at(index);
        // Only the first document has the preview page; the rest are opened as PDF files. Of three
        // documents, index 0 is previewed, while 1 and 2 go to the opener and do not restart the
        // list.
        if (index == 0) {
            // The preview comes over the dialog; when it closes, so does the dialog.
            QPointer<WoDocumentsDialog> d(dialog);
            // Hidden rather than finished, so the dialog still exists while the preview is up and
            // is finished from the preview's callback.
            dialog->hide();
            ui::Navigator::instance().push(self->pushPreview(order, doc, false), [self, d](const QVariant &) {
                if (d)
                    d->finish();
                // Here the list restarts a second after the preview closes, while the
                // single-document path restarts it at once. The screen is the timer's context
                // object, so its destruction cancels the wait.
                if (self)
                    QTimer::singleShot(1000, self, [self] {
                        if (self)
                            self->restart();
                    });
            });
            return;
        }
        dialog->finish();
        ui::DocumentOpener::openPdf(doc.file_name.value_or(QString()), QUrl(doc.file_path.value_or(QString())));
    });
}

void WoRequestedView::viewBoq(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const WoOrderList order = m_list->row<WoOrderList>(row);
    QList<ui::DocumentTile> tiles;
    for (const UploadNoteImage &img : order.upload_note_image) {
        // The record holds only a file name, so the address is built from the media folder and
        // that name. The name also serves as the tile's caption.
        const QString name = img.image_name.value_or(QString());
        tiles.append({name, Settings::instance().mediaUrl(QStringLiteral("images/wo_before_image"), name)});
    }
    ui::DocumentTilesOptions o;
    o.title = QStringLiteral("VIEW BOQ");
    o.closeCaption = QStringLiteral("Close");
    o.closeOnOutsideTap = false;
    o.capitaliseCaptions = true;
    ui::DocumentTilesDialog::show(this, tiles, o);
}

ui::SignatureUploadDialog *WoRequestedView::eSign(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return nullptr;
    const WoOrderList order = m_list->row<WoOrderList>(row);
    ui::SignatureUploadDialog::Order o;
    // The screen's own project id wins, and the order's is used when that is empty or only spaces.
    // With a blank screen id and an order of project "12", "12" is sent. The tower id follows the
    // same rule.
    o.projectId = m_args.project_id.trimmed().isEmpty() ? text(order.project_id_fk) : m_args.project_id;
    o.towarId = m_args.response.towar_id.trimmed().isEmpty() ? text(order.towar_id_fk) : m_args.response.towar_id;
    o.orderId = text(order.wo_order_id);
    o.signatureUrl = SignatureWoDialog::signatureUrl(text(order.wo_hand_sign_img));
    o.status = m_args.response.flag_redirect.value_or(QString());
    QPointer<WoRequestedView> self(this);
    // The signature bytes are not used here; the list is loaded again so that the order shows the
    // state the server now holds.
    return SignatureWoDialog::open(this, o, [self](const QByteArray &) {
        if (self)
            self->restart();
    });
}

} // namespace orvane::workorders
