/*
 * Shows one purchase order as a PDF page and, depending on its status and the server's answer, a
 * price strip and the buttons to sign or reject it. The constructor lays out the header and a
 * spinner and queues the load request; the answer fills the members and rebuild() turns them into
 * viewer, strip and buttons. Signing runs through signTapped() and confirmSigning(), rejecting
 * through RejectDialog, and both end in changeStatus(), which leaves the page after the success
 * message. The callbacks hold the page in a QPointer, because an answer or a dialog's click can
 * come after the page is gone.
 */
#include "modules/accounts/PoAssignedPreviewHtml.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/accounts/AccountsWidgets.h"
#include "modules/accounts/AccountRecords.h"
#include "modules/accounts/PoPreviewRecords.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"
#include "ui/FailurePanel.h"
#include "ui/PdfViewer.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::accounts {

namespace {

QString previewText(const std::optional<QString> &t) { return t.value_or(QString()); }

// The entries again and again: the strip has no end.
class EndlessPriceModel : public QAbstractListModel {
public:
    EndlessPriceModel(QList<PriceCell> cells, QObject *parent) : QAbstractListModel(parent), m_cells(std::move(cells)) {}
    // How often the list is repeated. It is finite: three prices make 300,000 rows, and the strip
    // starts at the first of them.
    static constexpr int repeats = 100000;
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A list has no children, so a valid parent has no rows. No prices also means no rows,
        // which keeps the modulo in data() from dividing by zero.
        return parent.isValid() || m_cells.isEmpty() ? 0 : int(m_cells.size()) * repeats;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || m_cells.isEmpty())
            return {};
        // The row wraps round the real entries: with three prices, row 7 shows entry 1, the same
        // as rows 1 and 4.
        const PriceCell &c = m_cells.at(index.row() % m_cells.size());
        // The joined text serves the delegate for measuring only. For painting it reads the
        // direction and the two halves through the user roles below, because the arrow has a
        // colour of its own.
        if (role == Qt::DisplayRole)
            return QString(c.left + (c.up ? QStringLiteral(" \u2191 ") : QStringLiteral(" \u2193 ")) + c.right);
        if (role == Qt::UserRole)
            return c.up;
        if (role == Qt::UserRole + 1)
            return c.left;
        if (role == Qt::UserRole + 2)
            return c.right;
        return {};
    }

private:
    QList<PriceCell> m_cells;
};

class PriceCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The width must cover what paint() lays out: insets of 10 on both sides, a gap of 6 and a
    // step of 20 for the arrow, 46 in all beside the two texts. The measured text already holds an
    // arrow with two spaces, and 40 is added to that. Change these numbers together with those in
    // paint().
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {option.fontMetrics.horizontalAdvance(index.data().toString()) + 40, 34};
    }
    // Draws the cell from left to right without calling the base class, so no selection or focus
    // mark appears. The view uses one painter for its cells, hence the save and restore around the
    // pen changes.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        const QRect r = option.rect.adjusted(10, 0, -10, 0);
        const QString left = index.data(Qt::UserRole + 1).toString();
        const QString right = index.data(Qt::UserRole + 2).toString();
        const bool up = index.data(Qt::UserRole).toBool();
        p->setPen(Qt::white);
        p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, left);
        // x is the running left edge: the arrow starts 6 pixels after the measured left text and
        // is centred in a slot of 16, and the right text starts 20 further on.
        int x = r.left() + option.fontMetrics.horizontalAdvance(left) + 6;
        p->setPen(ui::Theme::color(up ? ui::Role::StockOut : ui::Role::StockIn));
        const QString arrow = up ? QStringLiteral("\u2191") : QStringLiteral("\u2193");
        p->drawText(QRect(x, r.top(), 16, r.height()), Qt::AlignCenter, arrow);
        x += 20;
        p->setPen(Qt::white);
        p->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft, right);
        p->setPen(ui::Theme::color(ui::Role::PriceStripRule));
        // The divider to the next price stands on the cell's own right edge, outside the inset
        // used for the text, and stops 6 pixels short of top and bottom.
        p->drawLine(option.rect.topRight() + QPoint(0, 6), option.rect.bottomRight() - QPoint(0, 6));
        p->restore();
    }
};

// "Are you sure you want to reject this purchase order?" with the remark.
class RejectDialog : public ui::OverlayDialog {
public:
    // Takes the remark typed earlier and two callbacks: onRemark hears each change of the field,
    // onYes gets the final text once YES is accepted. Either may be empty, as both are tested
    // before the call.
    RejectDialog(QWidget *window, const QString &remark, std::function<void(const QString &)> onRemark,
                 std::function<void(const QString &)> onYes)
        : ui::OverlayDialog(window), m_onRemark(std::move(onRemark)), m_onYes(std::move(onYes))
    {
        setObjectName(QStringLiteral("RejectDialog"));
        m_card = new ui::CardFrame(QStringLiteral("rejectCard"), ui::CardFrame::Shape().noBorderRule(), this);
        m_card->setFixedWidth(440);
        setCard(m_card);
        auto *lay = new QVBoxLayout(m_card);
        lay->setContentsMargins(20, 20, 20, 20);
        lay->setSpacing(10);
        ui::AppText::Style qs;
        qs.fontSize = 16;
        qs.weight = 600;
        qs.wrap = true;
        qs.align = Qt::AlignCenter;
        m_question = new ui::AppText(QStringLiteral("Are you sure you want to reject this purchase order?"), qs, m_card);
        m_question->setObjectName(QStringLiteral("rejectQuestion"));
        // The card's width is fixed: the question takes the height of all its lines.
        m_question->setMinimumHeight(m_question->heightForWidth(m_card->width() - 40));
        lay->addWidget(m_question);
        // The old remark goes in through the constructor, before textChanged is connected, so
        // filling the field does not call onRemark.
        m_field = new QLineEdit(remark, m_card);
        m_field->setObjectName(QStringLiteral("remarkField"));
        m_field->setPlaceholderText(QStringLiteral("Please Enter Remark"));
        m_field->setFixedHeight(42);
        ui::setLook(m_field, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::MutedInk).radius(6).padding(0, 10).font(15));
        connect(m_field, &QLineEdit::textChanged, this, [this](const QString &t) {
            if (m_onRemark)
                m_onRemark(t);
        });
        lay->addWidget(m_field);
        ui::AppText::Style es;
        es.fontSize = 13;
        es.color = ui::Theme::color(ui::Role::Danger);
        m_error = new ui::AppText(QStringLiteral("(Remark Cannot Be Empty)"), es, m_card);
        m_error->hide();
        lay->addWidget(m_error);
        auto *buttons = new QHBoxLayout;
        // The caption is both the button's label and the argument press() compares, so a changed
        // caption must be changed there too.
        for (const QString &caption : {QStringLiteral("NO"), QStringLiteral("YES")})
            buttons->addWidget(dialogButton(caption, m_card, [this, caption] { press(caption); }));
        lay->addLayout(buttons);
        windowChanged();
    }
    // Acts as a click on the named button and tells whether the caption is one of the two. YES
    // with an empty field still returns true: the press was handled, but the dialog stays open
    // with the error line.
    bool press(const QString &caption)
    {
        if (caption == QLatin1String("NO")) {
            close();
            return true;
        }
        if (caption != QLatin1String("YES"))
            return false;
        // Never trimmed: spaces are a remark.
        if (m_field->text().isEmpty()) {
            // The error line makes the card taller, so the card is sized and centred again.
            m_error->show();
            windowChanged();
            return true;
        }
        // The remark and the callback are copied before close(), so that nothing of the dialog is
        // read after it has closed.
        const QString remark = m_field->text();
        const auto onYes = m_onYes;
        close();
        if (onYes)
            onYes(remark);
        return true;
    }
    QLineEdit *field() const { return m_field; }
    // Asks isHidden() and not isVisible(), so the answer depends on the error line itself and not
    // on whether the dialog is on screen.
    bool showsError() const { return !m_error->isHidden(); }
    ui::AppText *question() const { return m_question; }

protected:
    // A tap outside counts as NO: onYes is not called, while the text typed so far has already
    // gone out through onRemark.
    void outsideTapped() override { close(); }
    void windowChanged() override
    {
        m_card->adjustSize();
        m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
    }

private:
    ui::AppText *m_question = nullptr;
    QWidget *m_card = nullptr;
    QLineEdit *m_field = nullptr;
    ui::AppText *m_error = nullptr;
    std::function<void(const QString &)> m_onRemark;
    std::function<void(const QString &)> m_onYes;
};

} // namespace

// Turns a price record into the strip's texts. A grade "A", percentage "2.5", average "50000" and
// order "X/PO/123/24" give "A : 2.5%" on the left and "Avg: Rs 50000, (PO-123)" on the right.
PriceCell priceCellOf(const PriceStructure &p)
{
    PriceCell c;
    c.left = previewText(p.trans_grade_type_name) + QStringLiteral(" : ") + previewText(p.unit_price_percentage) + QStringLiteral("%");
    // The arrow follows the difference, not the percentage shown. A zero, negative, missing or
    // unreadable difference counts as not up.
    c.up = parseNumber(previewText(p.unit_price_difference)).value_or(0) > 0;
    c.right = QStringLiteral("Avg: Rs ") + previewText(p.average_price) + QStringLiteral(", ");
    // Takes the digits after the first "PO/" that has some, wherever it stands in the number.
    // Without a match the right text ends after the average. The pattern is static, so it is
    // compiled once and not for each price.
    static const QRegularExpression po(QStringLiteral("PO/(\\d+)"));
    const auto m = po.match(previewText(p.po_no));
    if (m.hasMatch())
        c.right += QStringLiteral("(PO-") + m.captured(1) + QStringLiteral(")");
    return c;
}

PoAssignedPreviewHtml::PoAssignedPreviewHtml(const ProjectContext &context, const QString &orderId, const QString &poNo,
                                             const QString &status, const ArrPoDoc &document, QWidget *parent)
    : QWidget(parent), m_context(context), m_orderId(orderId), m_poNo(poNo), m_status(status), m_document(document)
{
    setObjectName(QStringLiteral("PoAssignedPreviewHtml"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_header = new HeaderBar(title(), true, this);
    connect(m_header, &HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    // The status is given at construction, so the download icon is decided here once, by the same
    // test as downloadShown(). For other statuses m_download is not assigned.
    if (m_status == QLatin1String("Issued")) {
        m_download = m_header->addIconAction(QStringLiteral("download"), QStringLiteral("Download"));
        connect(m_download, &QToolButton::clicked, this, &PoAssignedPreviewHtml::download);
    }
    connect(m_header->addIconAction(QStringLiteral("zoom-in"), QStringLiteral("Zoom in")), &QToolButton::clicked, this,
            &PoAssignedPreviewHtml::toggleZoom);
    connect(m_header->addIconAction(QStringLiteral("zoom-out"), QStringLiteral("Zoom out")), &QToolButton::clicked, this,
            &PoAssignedPreviewHtml::toggleZoom);
    lay->addWidget(m_header);
    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->addStretch();
    m_spinner = new ui::RingSpinner(Qt::black, m_body);
    m_bodyLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_bodyLayout->addStretch();
    lay->addWidget(m_body, 1);
    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("previewBottom"));
    m_bottom->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_bottom, ui::Look(QStringLiteral("#previewBottom")).fill(ui::Role::Primary));
    m_bottomLayout = new QVBoxLayout(m_bottom);
    m_bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_bottomLayout->setSpacing(0);
    lay->addWidget(m_bottom);
    // Nothing is loaded yet, so this first call makes no viewer and leaves the spinner in the
    // body. It also settles whether the bottom bar is visible.
    rebuild();
    // The request waits for the next turn of the event loop, when the constructor has returned.
    // With the page as the timer's context, it is not sent if the page is destroyed before that.
    QTimer::singleShot(0, this, [this] { wsPurchaseOrderPreviewHtml(); });
}

QString PoAssignedPreviewHtml::title() const { return m_context.projectName.toUpper() + QStringLiteral(" - ") + m_poNo; }

bool PoAssignedPreviewHtml::downloadShown() const { return m_status == QLatin1String("Issued"); }

// Needs both the status and the prices, so the strip cannot appear before the answer has brought
// some.
bool PoAssignedPreviewHtml::priceStripShown() const { return !m_prices.isEmpty() && m_status == QLatin1String("Assigned"); }

// An assigned order offers the two buttons unless the authorize flag is "0". The flag is replaced
// when the answer arrives, and rebuild() asks again then.
bool PoAssignedPreviewHtml::actionBandShown() const
{
    return m_status == QLatin1String("Assigned") && m_authorize != QStringLiteral("0");
}

// Loads the order's document, prices, flags and budget messages. It runs once after construction
// and again from Retry on the failure panel.
void PoAssignedPreviewHtml::wsPurchaseOrderPreviewHtml()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("user_type"), Preferences::instance().stringOr(PrefKey::userType)},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("order_id"), m_orderId},
                            {QStringLiteral("fluter"), QStringLiteral("1")}};
    // On a retry the spinner was hidden by the failure before, so it has to be shown again.
    if (m_spinner)
        m_spinner->show();
    QPointer<PoAssignedPreviewHtml> self(this);
    ui::RequestRoad::post(this, kPoStructureByOrder, fields,
                                                    ui::RoadOptions::quiet().needsSession({PrefKey::userType}),
                                                    [self](const ResponseGetPoPreviewHtml &r) {
                                                        if (!self)
                                                            return;
                                                        // Set before rebuild(), which makes no viewer
                                                        // without it. It also keeps a later failure from
                                                        // covering a page that already has its content.
                                                        self->m_loaded = true;
                                                        self->m_authorize = r.authorize_flag;
                                                        self->m_prices = r.price_structure;
                                                        // The document the page was opened with wins if it
                                                        // has a file name and is marked as a PDF with "1".
                                                        // With a name but any other mark, the path from the
                                                        // answer is shown instead.
                                                        const bool own = !previewText(self->m_document.file_name).isEmpty()
                                                                         && previewText(self->m_document.is_pdf) == QLatin1String("1");
                                                        self->m_documentUrl = own ? previewText(self->m_document.file_path)
                                                                                  : previewText(r.filePath);
                                                        self->m_orderPdf = r.po_pdf;
                                                        self->m_signature = r.signature_upload;
                                                        self->m_budgetNotSet = r.budget_not_set_msg;
                                                        self->m_overBudget = r.budget_over_buget;
                                                        self->rebuild();
                                                    },
                                                    [self](const ui::RoadFailure &f) {
                                                        // Not the spinner for ever: why, and Retry.
                                                        if (!self || self->m_loaded || f.kind == ui::RoadFailure::NoSession)
                                                            return;
                                                        if (self->m_spinner)
                                                            self->m_spinner->hide();
                                                        // The panel covers only the body, so the header with
                                                        // its back button stays within reach.
                                                        ui::FailurePanel::cover(self->m_body, f, [self] {
                                                            if (self)
                                                                self->wsPurchaseOrderPreviewHtml();
                                                        }, QStringLiteral("The purchase order could not be loaded."));
                                                    });
}

// Brings the widgets in line with the members. The viewer is made once, when the answer has given
// an address, and later calls keep it with its document; the bottom bar is emptied and built anew
// each time.
void PoAssignedPreviewHtml::rebuild()
{
    if (m_loaded && !m_viewer && !m_documentUrl.isEmpty()) {
        // The body still holds the spinner between two stretches. They are cleared first, or the
        // viewer would have to share the height with them.
        ui::clearLayout(m_bodyLayout);
        m_viewer = new ui::PdfViewer(m_poNo, m_documentUrl, false, QString(), m_body);
        m_viewer->titleBar()->hide();
        // A zoom pressed while the answer was on its way already counts.
        m_viewer->setWidthToggle(true);
        m_viewer->setWide(m_zoomed);
        m_bodyLayout->addWidget(m_viewer);
    }
    ui::clearLayout(m_bottomLayout);
    // The pointer is dropped with the old contents of the bar and set again only if the strip is
    // shown.
    m_strip = nullptr;
    if (priceStripShown()) {
        ui::AppText::Style hs;
        hs.fontSize = 15;
        hs.weight = 600;
        hs.color = Qt::white;
        auto *heading = new ui::AppText(QStringLiteral("Price Changed(%)"), hs, m_bottom);
        heading->setContentsMargins(16, 6, 0, 0);
        m_bottomLayout->addWidget(heading);
        m_strip = new QListView(m_bottom);
        m_strip->setObjectName(QStringLiteral("priceStrip"));
        m_strip->setFlow(QListView::LeftToRight);
        m_strip->setWrapping(false);
        // Widths differ with the text, so the view must ask the delegate for each cell and not
        // reuse the first one's size.
        m_strip->setUniformItemSizes(false);
        m_strip->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_strip->setFixedHeight(40);
        ui::setLook(m_strip, ui::Look(QStringLiteral("QListView")).fill(ui::Role::Primary).noBorder().ink(ui::Role::OnPrimary));
        QList<PriceCell> cells;
        for (const PriceStructure &p : std::as_const(m_prices))
            cells << priceCellOf(p);
        // The view takes ownership of neither its model nor its delegate. Both get the strip as
        // parent, so they are destroyed with it.
        m_strip->setModel(new EndlessPriceModel(cells, m_strip));
        m_strip->setItemDelegate(new PriceCellDelegate(m_strip));
        m_bottomLayout->addWidget(m_strip);
    }
    if (actionBandShown()) {
        auto *line = new QFrame(m_bottom);
        line->setFixedHeight(1);
        ui::setLook(line, ui::Look().fill(ui::Role::Outline).noBorder());
        m_bottomLayout->addWidget(line);
        auto *band = new QWidget(m_bottom);
        auto *bl = new QHBoxLayout(band);
        bl->setContentsMargins(16, 8, 16, 8);
        auto *reject = new ui::SimpleButton(QStringLiteral("REJECT PURCHASE ORDER"), band, [this] { rejectTapped(); });
        auto *sign = new ui::SimpleButton(QStringLiteral("SIGN PURCHASE ORDER DIGITALLY"), band, [this] { signTapped(); });
        auto *divider = new QFrame(band);
        divider->setFixedWidth(1);
        ui::setLook(divider, ui::Look().fill(ui::Role::OnPrimary).noBorder());
        // Both buttons get the same stretch, so they share the band evenly on either side of the
        // one-pixel divider.
        bl->addWidget(reject, 1);
        bl->addWidget(divider);
        bl->addWidget(sign, 1);
        m_bottomLayout->addWidget(band);
        m_sign = sign;
        m_reject = reject;
    }
    // Without strip and buttons, as for an issued order, the bar is hidden.
    m_bottom->setVisible(m_bottomLayout->count() > 0);
}

// Both zoom icons lead here and flip one state. Without a viewer the state is only remembered, and
// rebuild() applies it once the viewer exists.
void PoAssignedPreviewHtml::toggleZoom()
{
    m_zoomed = !m_zoomed;
    if (m_viewer)
        m_viewer->setWide(m_zoomed);
}

// Hands the order's PDF address to the system opener and returns its result. False without an
// address, for instance while the answer is still on its way.
bool PoAssignedPreviewHtml::download()
{
    if (m_orderPdf.isEmpty())
        return false;
    return ui::SystemOpener::open(QUrl(m_orderPdf));
}

void PoAssignedPreviewHtml::signTapped()
{
    QPointer<PoAssignedPreviewHtml> self(this);
    const auto proceed = [self] {
        if (self)
            self->confirmSigning();
    };
    const bool notSet = !m_budgetNotSet.isEmpty();
    const bool over = !m_overBudget.isEmpty();
    // Without a budget message the signature flag decides: "1" leads on to the signing question,
    // anything else only shows the alert and sends nothing.
    if (!notSet && !over) {
        if (m_signature == QLatin1String("1"))
            confirmSigning();
        else
            ui::MessageAlert::show(this, QStringLiteral("Kindly upload digital signature on backend."));
        return;
    }
    // One message or both joined; either way CLOSE and PROCEED.
    const QString message = notSet && over ? m_budgetNotSet + QStringLiteral(" \n ") + m_overBudget
                                           : (notSet ? m_budgetNotSet : m_overBudget);
    ui::MessageAlert::confirm(this, message, proceed, {}, QStringLiteral("CLOSE"), QStringLiteral("PROCEED"));
}

// The last question before the order is signed. After PROCEED on a budget message it is the second
// one, and the request goes out only on its confirmation.
void PoAssignedPreviewHtml::confirmSigning()
{
    QPointer<PoAssignedPreviewHtml> self(this);
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure you want to Sign Digitally?"), [self] {
        if (self)
            self->wsPurchaseOrderSignDigitally();
    });
}

// The dialog writes each change back into m_remark and starts from it, so a remark typed before NO
// or a tap outside is there again at the next opening.
void PoAssignedPreviewHtml::rejectTapped()
{
    QPointer<PoAssignedPreviewHtml> self(this);
    auto *d = new RejectDialog(
        this, m_remark,
        [self](const QString &t) {
            if (self)
                self->m_remark = t;
        },
        [self](const QString &remark) {
            if (self)
                self->wsPurchaseOrderReject(remark);
        });
    d->open();
}

// Signing sends po_status "2" and an empty remark; wsPurchaseOrderReject() sends "3" with the text
// typed. Both go to the same address through changeStatus().
void PoAssignedPreviewHtml::wsPurchaseOrderSignDigitally()
{
    changeStatus({{QStringLiteral("user_id"), SessionService::userId()},
                  {QStringLiteral("order_id"), m_orderId},
                  {QStringLiteral("po_status"), QStringLiteral("2")},
                  {QStringLiteral("order_status"), QString()},
                  {QStringLiteral("remark"), QString()},
                  {QStringLiteral("project_id"), m_context.projectId},
                  {QStringLiteral("towar_id"), m_context.towerId}},
                 true);
}

void PoAssignedPreviewHtml::wsPurchaseOrderReject(const QString &remark)
{
    changeStatus({{QStringLiteral("user_id"), SessionService::userId()},
                  {QStringLiteral("order_id"), m_orderId},
                  {QStringLiteral("po_status"), QStringLiteral("3")},
                  {QStringLiteral("order_status"), QString()},
                  {QStringLiteral("project_id"), m_context.projectId},
                  {QStringLiteral("towar_id"), m_context.towerId},
                  {QStringLiteral("flagoverbudget"), QStringLiteral("0")},
                  {QStringLiteral("remark"), remark}},
                 false);
}

// Posts either change of status. The signing flag picks which button belongs to the request, and
// whether the success message can be dismissed without its button.
void PoAssignedPreviewHtml::changeStatus(const FormFields &fields, bool signing)
{
    QPointer<PoAssignedPreviewHtml> self(this);
    // Every outcome closes the loading dialog; a failure shows the server's msg
    // (or what went wrong). A status changed once is changed: both buttons
    // are spent, so the message closed beside it sends nothing again.
    ui::RoadOptions options = ui::RoadOptions::withAlert().needsSession();
    // The pressed button belongs to the request and the other one is spent with it, so an order
    // cannot be signed and then rejected from the same page.
    options.button(signing ? m_sign : m_reject).alsoSpends(signing ? m_reject : m_sign);
    ui::RequestRoad::post(this, kChangePoStatus, fields, options,
                                                  [self, signing](const ResponseMessageSuccess &) {
                                                      // The message opens in the next turn of the event
                                                      // loop, after this handler has returned. The page
                                                      // may go in between, so it is tested again there and
                                                      // once more when the message closes.
                                                      QTimer::singleShot(0, self, [self, signing] {
                                                          if (!self)
                                                              return;
                                                          // After signing only its CLOSE closes it.
                                                          ui::MessageAlert::show(self, QStringLiteral("Purchase order status changed successfully."), [self] {
                                                              if (self)
                                                                  ui::Navigator::instance().popPage(self);
                                                          })->setDismissible(!signing);
                                                      });
                                                  });
}

} // namespace orvane::accounts
