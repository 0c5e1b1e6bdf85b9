/*
 * Lists a tenant's payments as tiles and opens the receipt of the one that is chosen. The
 * constructor builds the page and a zero timer then sends one request, whose answer replaces
 * m_payments; rebuild() hands the new row count to the list. The list calls makeTile() for a blank
 * tile and bindTile() to fill it for a row. bindTile() also stores the row number in the tile's
 * "payment" property, and both the mouse and the keyboard read that property to call
 * openReceipt(), so the stored numbers are indexes into m_payments.
 */
#include "modules/tenants/RentREceiptScreen.h"

#include "modules/tenants/TenantRecords.h"
#include "core/Preferences.h"
#include "ui/CardScroller.h"
#include "ui/DocumentOpener.h"
#include "ui/FocusRing.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcRentReceipt, "orvane.tenants")

namespace orvane::tenants {

RentREceiptScreen::RentREceiptScreen(const ProjectContext &context, const QString &tenantId, QWidget *parent)
    : QWidget(parent), m_context(context), m_tenantId(tenantId)
{
    setObjectName(QStringLiteral("RentREceiptScreen"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);
    ui::AppText::Style hs;
    hs.fontSize = 15;
    hs.weight = 500;
    hs.align = Qt::AlignCenter;
    auto *heading = new ui::AppText(QStringLiteral("RENT RECEIPT"), hs, this);
    heading->setFixedHeight(40);
    lay->addWidget(heading);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    ui::setLook(divider, ui::Look().ink(ui::Role::Ink));
    lay->addWidget(divider);
    // A tile for each payment in view.
    m_list = new ui::CardScroller(this);
    m_list->setObjectName(QStringLiteral("paymentList"));
    m_list->setPadding(QMargins(20, 8, 20, 8));
    m_list->setSpacing(0);
    // The first function makes a blank tile, the second fills it. The list's own data argument is
    // left unnamed because bindTile() reads m_payments by row number.
    m_list->setRowFactory([this](QWidget *parent) { return makeTile(parent); },
                          [this](QWidget *tile, const QVariant &, int row) { bindTile(tile, row); });
    lay->addWidget(m_list, 1);
    // The request starts from the event loop, after the constructor has returned. With this as
    // context object, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { fetchTenantPaymentList(); });
}

QString RentREceiptScreen::title() const { return ui::projectTowerTitle(m_context.projectName, m_context.towerName); }

void RentREceiptScreen::fetchTenantPaymentList()
{
    // The keys are part of the request, so "towar_id" must keep its spelling.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("tenant_id"), m_tenantId},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId}};
    // The answer can arrive after the page was popped and destroyed; the QPointer is then null and
    // the answer is ignored.
    QPointer<RentREceiptScreen> self(this);
    ui::RequestRoad::post(this, kTenantPaymentList, fields, ui::RoadOptions{},
                                                     [self](const TenantPaymentListResponse &r) {
                                                         if (!self)
                                                             return;
                                                         // The payments are replaced before rebuild(),
                                                         // because bindTile() checks its row against
                                                         // m_payments.
                                                         self->m_payments = r.tenant_payment_list;
                                                         self->rebuild();
                                                     });
}

// The order must match the labels in makeTile(), since bindTile() pairs the two by position. An
// absent field gives an empty text. The index is not checked here, so callers pass one within
// m_payments.
QList<QStringList> RentREceiptScreen::rowsOf(int i) const
{
    const TenantPaymentListElement &p = m_payments.at(i);
    return {{QStringLiteral("Flat No."), p.tenant_invoice_sr_no.value_or(QString())},
            {QStringLiteral("Payment On"), p.tenant_date_punch.value_or(QString())},
            {QStringLiteral("Amount"), p.paid_amount.value_or(QString())},
            {QStringLiteral("Payment Mode"), p.tenant_pay_mode.value_or(QString())},
            {QStringLiteral("Remarks"), p.remark.value_or(QString())}};
}

// Five label and value rows and a grey rule; the list reuses its tiles, so
// bindTile() sets every value.
QWidget *RentREceiptScreen::makeTile(QWidget *parent)
{
    auto *tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("paymentTile"));
    tile->setCursor(Qt::PointingHandCursor);
    auto *v = new QVBoxLayout(tile);
    v->setContentsMargins(0, 8, 0, 8);
    v->setSpacing(2);
    for (const QString &label : {QStringLiteral("Flat No."), QStringLiteral("Payment On"), QStringLiteral("Amount"),
                                 QStringLiteral("Payment Mode"), QStringLiteral("Remarks")}) {
        QWidget *r = ui::rowThreeText(label, QString(), {}, tile);
        // Mouse events pass through the row to the tile, which carries the event filter and the
        // "payment" property.
        r->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(r);
    }
    auto *rule = new QFrame(tile);
    rule->setFrameShape(QFrame::HLine);
    // A plain frame line is drawn in the palette's WindowText colour, so that is the entry to
    // change.
    QPalette grey = rule->palette();
    grey.setColor(QPalette::WindowText, ui::Theme::color(ui::Role::SoftOutline));
    rule->setPalette(grey);
    v->addWidget(rule);
    tile->installEventFilter(this);
    // Tab reaches a payment and Enter opens its receipt, as a click does.
    ui::FocusRing::makeTappable(tile, [this, tile] {
        // The row is read at the moment of the key press, not captured, because a reused tile may
        // stand for another payment by then.
        if (const QVariant i = tile->property("payment"); i.isValid())
            openReceipt(i.toInt());
    });
    return tile;
}

void RentREceiptScreen::bindTile(QWidget *tile, int i)
{
    if (i < 0 || i >= m_payments.size())
        return;
    // Caps each line at 70% of the window's width: a window 1280 wide gives 896.
    const int width = int((window() ? window()->width() : 1280) * 0.7);
    const QList<QStringList> rows = rowsOf(i);
    // Direct children come in the order makeTile() added them, so line r takes the value of entry
    // r.
    const QList<QWidget *> lines = tile->findChildren<QWidget *>(QStringLiteral("rowThreeText"), Qt::FindDirectChildrenOnly);
    for (int r = 0; r < lines.size() && r < rows.size(); ++r) {
        lines.at(r)->setMaximumWidth(width);
        if (auto *value = lines.at(r)->findChild<ui::AppText *>(QStringLiteral("rowValue")))
            value->setText(rows.at(r).at(1));
    }
    tile->setProperty("payment", i);
}

void RentREceiptScreen::rebuild() { m_list->setRowCount(int(m_payments.size())); }

QList<QWidget *> RentREceiptScreen::paymentTiles() const
{
    m_list->layoutRows();
    return m_list->cards();
}

void RentREceiptScreen::openReceipt(int i)
{
    if (i < 0 || i >= m_payments.size())
        return;
    const QString address = m_payments.at(i).payment_receipt.value_or(QString());
    // An address of blanks only counts as no receipt, just like an absent one.
    if (address.trimmed().isEmpty()) {
        qCInfo(lcRentReceipt) << "this payment has no receipt";
        return;
    }
    ui::DocumentOpener::openPdf(QStringLiteral("Receipt"), QUrl(address));
}

bool RentREceiptScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        const QVariant i = watched->property("payment");
        // A tile that was never bound has no valid property and falls through to the base class,
        // as do releases of other buttons.
        if (i.isValid() && me->button() == Qt::LeftButton) {
            openReceipt(i.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvane::tenants
