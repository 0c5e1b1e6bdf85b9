#include "modules/bookings/SalesBuyersListingView.h"

#include "core/Preferences.h"
#include "modules/bookings/BookingsWidgets.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/SearchDebounce.h"
#include "ui/Seams.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::bookings {

namespace {

class BuyerRowCard : public ui::TapFrame {
public:
    explicit BuyerRowCard(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("buyerRow"));
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(24, 10, 24, 0);
        outer->setSpacing(8);
        lines = new CardLines(this, 190);
        outer->addWidget(lines);
        outer->addWidget(hLine(this, Qt::black));
        contact = new QToolButton(this);
        contact->setObjectName(QStringLiteral("contactIcon"));
        contact->setAutoRaise(true);
        contact->setIconSize(QSize(22, 22));
        contact->setIcon(ui::icon(QStringLiteral("bookings-contact"), QColor(0x2E, 0x9E, 0x4F)));
        mail = new QToolButton(this);
        mail->setObjectName(QStringLiteral("mailIcon"));
        mail->setAutoRaise(true);
        mail->setIconSize(QSize(22, 22));
        docs = outlineButton(QStringLiteral("View Docs"), Qt::black, this);
        docs->setObjectName(QStringLiteral("viewDocs"));
    }
    void bind(const FlatBuyerRequest &b, const QString &typeId, bool gst)
    {
        lines->setLines(buyerRowLines(b, typeId, gst));
        lines->placeTrailing(contact, QStringLiteral("Buyer's Name"));
        lines->placeTrailing(mail, QStringLiteral("Buyer's Name"));
        lines->placeTrailing(docs, QStringLiteral("Approved By"));
        mail->setIcon(ui::icon(QStringLiteral("bookings-mail"), textOf(b.flat_buyer_email).isEmpty() ? QColor(0x9E, 0x9E, 0x9E) : QColor(Qt::black)));
    }
    CardLines *lines;
    QToolButton *contact;
    QToolButton *mail;
    QPushButton *docs;
};

} // namespace

SalesBuyersListingView::Arguments SalesBuyersListingView::Arguments::fromExtra(const QVariantMap &extra)
{
    Arguments a;
    a.mode = extra.value(QStringLiteral("mode")).toString();
    a.gst = extra.value(QStringLiteral("gst")).toBool();
    a.typeId = extra.value(QStringLiteral("type_id")).toString();
    a.totalText = extra.value(QStringLiteral("amount")).toString();
    return a;
}

SalesBuyersListingView::SalesBuyersListingView(const ProjectContext &context, const Arguments &args, QWidget *parent)
    : QWidget(parent), m_context(context), m_args(args)
{
    setObjectName(QStringLiteral("SalesBuyersListingView"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *band = bookingText(heading(), 17, 700, Qt::black, body, false, Qt::AlignCenter);
    band->setObjectName(QStringLiteral("buyersHeading"));
    band->setFixedHeight(44);
    v->addWidget(band);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(60, 4, 60, 10);
    m_search = new QLineEdit(body);
    m_search->setObjectName(QStringLiteral("buyerSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by Booking No. or Buyer's Name"));
    m_search->addAction(ui::icon(QStringLiteral("search"), Qt::black), QLineEdit::LeadingPosition);
    m_search->setFixedHeight(40);
    m_search->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #000;border-radius:20px;padding:0 12px;font-size:13px;background:#fff;}"));
    searchRow->addWidget(m_search);
    v->addLayout(searchRow);
    v->addWidget(hLine(body));
    m_list = new ui::PagedCardList(nullptr, body);
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    m_list->setRowFactory(
        [this](QWidget *parent) -> QWidget * {
            auto *card = new BuyerRowCard(parent);
            auto rowOf = [card] { return card->property("row").toInt(); };
            card->setOnTap([this, rowOf] { openBooking(rowOf()); });
            connect(card->docs, &QPushButton::clicked, this, [this, rowOf] { openDocuments(rowOf()); });
            connect(card->contact, &QToolButton::clicked, this, [this, rowOf] { openNumber(rowOf()); });
            connect(card->mail, &QToolButton::clicked, this, [this, rowOf] { openMail(rowOf()); });
            return card;
        },
        [this](QWidget *w, const QVariant &row, int index) {
            auto *card = static_cast<BuyerRowCard *>(w);
            card->setProperty("row", index);
            if (const auto b = row.value<FlatBuyerRequestRef>())
                card->bind(*b, m_args.typeId, m_args.gst);
        });
    v->addWidget(m_list, 1);
    auto *bottom = bookingText(heading() + QStringLiteral("  :  ") + m_args.totalText, 16, 600, Qt::white, body, false, Qt::AlignCenter);
    bottom->setObjectName(QStringLiteral("buyersTotal"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setStyleSheet(QStringLiteral("background:#000;"));
    bottom->setFixedHeight(48);
    v->addWidget(bottom);
    pageFrame(this, pageTitle(m_context), body);

    m_debounce = new ui::SearchDebounce(1000, this);
    m_debounce->setMinimumLength(3);
    m_debounce->setCollapseBlanks(true);
    connect(m_search, &QLineEdit::textChanged, m_debounce, &ui::SearchDebounce::textChanged);
    connect(m_debounce, &ui::SearchDebounce::search, this, [this](const QString &text, quint64) {
        m_list->setPullEnabled(text.isEmpty());
        if (text.isEmpty())
            m_search->clearFocus();
        m_list->clearRows();
        m_list->controller()->search(text);
    });
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &SalesBuyersListingView::fetch);
    m_list->controller()->refresh();
}

QString SalesBuyersListingView::heading() const { return buyersHeading(m_args.typeId); }

QList<FlatBuyerRequestRef> SalesBuyersListingView::bookings() const
{
    QList<FlatBuyerRequestRef> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out << m_list->row<FlatBuyerRequestRef>(i);
    return out;
}

void SalesBuyersListingView::fetch(const ui::PageTicket &ticket)
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_context.projectId);
    f.set(QStringLiteral("towar_id"), m_context.towerId);
    f.set(QStringLiteral("limit"), m_list->controller()->limit());
    f.set(QStringLiteral("offset"), ticket.offset);
    f.set(QStringLiteral("search_data"), ticket.search);
    f.set(QStringLiteral("type_id"), m_args.typeId);
    f.set(QStringLiteral("gst_flag"), m_args.gst ? QStringLiteral("1") : QStringLiteral("0"));
    // The list drops the answer of a superseded search or reload.
    ui::RequestRoad::post<ResponseWsgetprojectbuyerlist>(
        this, QStringLiteral("ws-get-project-buyer-list"), f, ui::RoadOptions::quiet(),
        [this, ticket](const ResponseWsgetprojectbuyerlist &r) {
            const std::optional<QString> next = ticket.search.isEmpty() ? r.offset : std::nullopt;
            m_list->deliverRecords(ticket, next, r.project_buyer_details_list);
        },
        [this, ticket](const ui::RoadFailure &failure) { m_list->deliverFailure(ticket, ui::RequestRoad::failureText(failure)); });
}

void SalesBuyersListingView::openBooking(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const FlatBuyerRequestRef b = m_list->row<FlatBuyerRequestRef>(row);
    QPointer<SalesBuyersListingView> self(this);
    openScreen(QStringLiteral("BookingDetailsView"), m_context,
               {{QStringLiteral("flatBuyerRequest"), QVariant::fromValue(b)},
                {QStringLiteral("mode"), QStringLiteral("SoldInventory")},
                {QStringLiteral("flat_buyer_id"), b && b->flat_buyer_id ? QVariant(*b->flat_buyer_id) : QVariant()}},
               [self](const QVariant &) {
                   if (!self)
                       return;
                   self->m_list->clearRows();
                   self->m_list->controller()->refresh();
               });
}

void SalesBuyersListingView::openDocuments(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const FlatBuyerRequestRef b = m_list->row<FlatBuyerRequestRef>(row);
    openScreen(QStringLiteral("ViewDocumentsView"), m_context,
               {{QStringLiteral("flat_buyer_id"), b ? textOf(b->flat_buyer_id) : QString()},
                {QStringLiteral("flat_funding_type"), b ? textOf(b->flat_funding_type) : QString()},
                {QStringLiteral("kind"), QString()},
                {QStringLiteral("tenant_name"), QString()},
                {QStringLiteral("sales_plot_flag"), QStringLiteral("0")},
                {QStringLiteral("compensation_receipt"), false}});
}

void SalesBuyersListingView::openNumber(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const FlatBuyerRequestRef b = m_list->row<FlatBuyerRequestRef>(row);
    ContactDialog::show(this, {qMakePair(QStringLiteral("Mobile Number : ") + (b ? textOf(b->flat_buyer_number) : QString()), QString())});
}

void SalesBuyersListingView::openMail(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const FlatBuyerRequestRef b = m_list->row<FlatBuyerRequestRef>(row);
    const QString address = b ? textOf(b->flat_buyer_email) : QString();
    if (!address.isEmpty())
        ui::SystemOpener::openMail(address);
}

} // namespace orvane::bookings
