/*
 * Shows the document of a booking and sends the decision to approve or reject it. The constructor
 * starts the fetch, whose answer fills m_parking, m_tempName and m_address before the viewer
 * opens; the viewer's loaded signal then leads to the removal of the temporary file. approve() and
 * reject() store the decision in m_status and ask first, and a yes runs fetchSetApproveReject(),
 * which sends m_status and m_remark. An answer of "0" or "1" goes through decided() to
 * closeWithBeneath(). Replies and dialog buttons hold the screen by QPointer, since it may be gone
 * when they run.
 */
#include "modules/paymentterms/BookingPreview.h"

#include "core/Preferences.h"
#include "modules/paymentterms/PaymentTermRecords.h"
#include "modules/booking/BookingRecords.h"
#include "ui/PreviewPane.h"
#include "ui/SalesDialog.h"
#include "net/NetworkHandler.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

// The warnings in this code go to this category, so Qt's logging rules can switch them by this
// name.
Q_LOGGING_CATEGORY(lcApproval, "orvane.paymentterms.approval")

namespace orvane::paymentterms {

BookingPreview::BookingPreview(const QString &projectId, const QString &towerId, const QString &projectName,
                               const QString &towerName, const booking::FlatBuyerRequestRef &record, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_towerId(towerId), m_projectName(projectName), m_towerName(towerName),
      m_record(record)
{
    setObjectName(QStringLiteral("BookingPreview"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_bar = new ui::TitleBar(title(), this);
    connect(m_bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    QToolButton *zoomIn = m_bar->addAction(QStringLiteral("zoom-in"), QStringLiteral("Zoom in"));
    QToolButton *zoomOut = m_bar->addAction(QStringLiteral("zoom-out"), QStringLiteral("Zoom out"));
    // m_document is read at the click, not here, so the pane may be created further down.
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_document->toggleZoom(); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_document->toggleZoom(); });
    root->addWidget(m_bar);

    m_document = new ui::PreviewPane(QStringLiteral("The booking document could not be loaded."), this, ui::PreviewPane::Waiting::Spinner);
    connect(m_document, &ui::PreviewPane::retryRequested, this, [this] { fetchBookingTemplate(); });
    root->addWidget(m_document, 1);

    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(2);
    // The caption decides the action as well as the label: one that does not start with "APPROVE"
    // is wired to reject(), so rewording a caption can change what its button does. The flag is
    // captured by value because the handler outlives the loop.
    for (const QString &caption : {QStringLiteral("REJECT BOOKING"), QStringLiteral("APPROVE BOOKING")}) {
        const bool approving = caption.startsWith(QLatin1String("APPROVE"));
        bl->addWidget(new ui::PrimaryButton(caption, bottom, [this, approving] { approving ? approve() : reject(); },
                                            ui::ButtonShape().plainWidth().corners(-1).pad(-1, -1).caption(16, ui::Theme::Weight::Bold)),
                      1);
    }
    root->addWidget(bottom);

    // Has to come after m_document is created, because the fetch switches the pane to loading at
    // once and may show a failure before it returns.
    fetchBookingTemplate();
}

QString BookingPreview::title() const
{
    return ui::projectTowerTitle(m_projectName, m_towerName);
}

BookingPreview::Body BookingPreview::body() const
{
    // Loading leaves the switch and reaches the final return, as would a state added later, so
    // anything unknown counts as Waiting.
    switch (m_document->state()) {
    case ui::PreviewPane::State::Document:
        return Body::Shown;
    case ui::PreviewPane::State::Failed:
        return Body::Failed;
    case ui::PreviewPane::State::Loading:
        break;
    }
    return Body::Waiting;
}

void BookingPreview::fetchBookingTemplate()
{
    // This also runs on a retry, where it replaces the failure shown before.
    m_document->showLoading();
    // A null record and a record without an id both end as empty text, so one test covers the two.
    const QString buyerId = m_record ? m_record->flat_buyer_id.value_or(QString()) : QString();
    if (buyerId.isEmpty()) {
        // Without the booking's id there is nothing to ask for.
        qCWarning(lcApproval) << "the booking has no flat_buyer_id; its document is not asked for";
        showFailure(QStringLiteral("This booking has no record number."));
        return;
    }
    FormFields f;
    f.set(QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString()));
    f.set(QStringLiteral("project_id"), m_projectId);
    f.set(QStringLiteral("towar_id"), m_towerId);
    f.set(QStringLiteral("flat_buyer_id"), buyerId);
    f.set(QStringLiteral("fluter"), QStringLiteral("1"));
    // The QPointer turns null when the widget is destroyed, so an answer that arrives after the
    // screen was closed is dropped instead of reaching a dead object.
    QPointer<BookingPreview> self(this);
    ui::RequestRoad::post(
        this, kTemplateFlatSellAfter, f, ui::RoadOptions::quiet(),
        [self](const ResponseGetFlatTemplateAfter &r) {
            if (!self)
                return;
            // Stored before the address is checked, so the approval question carries the parking
            // message even when the document cannot be shown.
            self->m_parking = r.parking_sold_message.value_or(QString());
            const auto address = previewDocumentAddress(r.filePath, r.fileName);
            if (!address) {
                qCWarning(lcApproval) << "the booking document answer names no web address; it is not opened";
                self->showFailure(QString());
                return;
            }
            // Set only after the address was accepted. An answer that is refused leaves the name
            // and address as they were.
            self->m_tempName = r.fileName.value_or(QString());
            self->m_address = *address;
            self->showDocument();
        },
        [self](const ui::RoadFailure &f) {
            if (self)
                self->showFailure(ui::RequestRoad::failureText(f));
        });
}

void BookingPreview::showFailure(const QString &why) { m_document->showFailure(why); }

void BookingPreview::showDocument()
{
    ui::PdfViewer *pdf = m_document->showDocument(QString(), m_address);
    // Connected after each successful fetch, so documentLoaded() can run more than once and has to
    // guard itself.
    connect(pdf, &ui::PdfViewer::loaded, this, [this] { documentLoaded(); });
}

void BookingPreview::documentLoaded()
{
    // The removal waits for the loaded signal because the viewer still needs the file until then.
    // A name made only of spaces counts as no name.
    if (m_tempRemoved || m_tempName.trimmed().isEmpty())
        return;
    // Set before the call, so a further loaded signal cannot ask for a second removal. It is never
    // reset, which limits the screen to one request.
    m_tempRemoved = true;
    RemoveTempFile::removeRecentTempFile(m_tempName);
}

void BookingPreview::approve()
{
    // Stored before the question is asked and not undone when the user declines. The next
    // approve() or reject() overwrites it, but a direct call to fetchSetApproveReject() sends
    // whatever was set last.
    m_status = QStringLiteral("1");
    QPointer<BookingPreview> self(this);
    ui::MessageAlert::confirm(this, m_parking + QStringLiteral(" Are you sure you want to approve this booking?"), [self] {
        if (self)
            self->fetchSetApproveReject();
    });
}

void BookingPreview::reject()
{
    m_status = QStringLiteral("2");
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(20, 16, 20, 8);
    l->setSpacing(8);
    auto *text = new ui::AppText(QStringLiteral("Are you sure you want to reject this booking?"),
                                 ui::AppText::Style{15, Qt::black, Qt::AlignCenter, 500, false, 1.0, true}, body);
    l->addWidget(text);
    auto *field = new QLineEdit(body);
    field->setObjectName(QStringLiteral("remark"));
    field->setPlaceholderText(QStringLiteral("Please Enter Remark"));
    field->setMinimumHeight(38);
    ui::setLook(field, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Ink).radius(4).padding(0, 8));
    // Filled before textChanged is connected, so restoring the text does not run the handler.
    // Someone who types "late", answers NO and opens the question again finds "late" still there.
    field->setText(m_remark);
    l->addWidget(field);
    QPointer<BookingPreview> self(this);
    // The remark is copied at each edit, so YES needs no access to the field, which belongs to the
    // dialog's body.
    connect(field, &QLineEdit::textChanged, this, [self](const QString &t) {
        if (self)
            self->m_remark = t;
    });
    ui::SalesDialog::Options o;
    o.closeOnOutsideTap = false;
    o.objectName = QStringLiteral("rejectQuestion");
    auto *d = ui::SalesDialog::open(this, o, body);
    // The empty handler means that nothing is sent; m_remark keeps its text.
    d->addButton(QStringLiteral("NO"), {});
    d->addButton(QStringLiteral("YES"), [self] {
        if (self)
            self->fetchSetApproveReject();
    });
}

void BookingPreview::fetchSetApproveReject()
{
    FormFields f;
    f.set(QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString()));
    f.set(QStringLiteral("project_id"), m_projectId);
    f.set(QStringLiteral("towar_id"), m_towerId);
    f.set(QStringLiteral("flat_buyer_id"), m_record ? m_record->flat_buyer_id.value_or(QString()) : QString());
    f.set(QStringLiteral("status"), m_status);
    f.set(QStringLiteral("flat_id_fk"), m_record ? m_record->flat_id_fk.value_or(QString()) : QString());
    f.set(QStringLiteral("remark"), m_remark);
    QPointer<BookingPreview> self(this);
    // A copy of the decision that was sent. m_status may change while the request is running, and
    // the message must describe the request, not the latest tap.
    const QString status = m_status;
    // One loading dialog; "0" and "1" are both answers to show, anything else a failure with its message.
    auto interpret = [self, status](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        // Returns before the remark is cleared, so after a failure at this stage the typed text is
        // still there for another try.
        if (auto failure = ui::RequestRoad::statusFailure(r))
            return failure;
        if (self)
            self->m_remark.clear();
        auto parsed = getFlatTemplateAfterFromJson(r.body);
        // parsed is tested first because Response may be read only from a successful result. The
        // same distinction picks the message: the parser's error, or a note that Response was
        // null.
        if (!parsed || !parsed->Response)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QStringLiteral("Response: null") : parsed.error(), r.body};
        // A missing code becomes empty text, matches neither case below and ends as a server
        // error.
        const QString code = parsed->Response->error_code.value_or(QString());
        if (code == QLatin1String("0")) {
            if (self)
                self->decided(status == QLatin1String("2") ? QStringLiteral("Booking rejected successfully.")
                                                           : QStringLiteral("Booking approved successfully."));
            // An empty optional tells the request runner that there was no failure. decided() has
            // already been called by then, which is why run() gets an empty last argument.
            return std::nullopt;
        }
        // Counts as an answer, not a failure: the user is told and the screen closes the same way
        // as after a successful decision.
        if (code == QLatin1String("1")) {
            if (self)
                self->decided(QStringLiteral("This flat is already booked."));
            return std::nullopt;
        }
        return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, parsed->Response->msg.value_or(QString()), r.body};
    };
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(booking::kSetFlatStatus, f),
                         ui::RoadOptions::withAlert().needsSession(), interpret, {});
}

void BookingPreview::decided(const QString &message)
{
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(20, 18, 20, 8);
    l->addWidget(new ui::AppText(message, ui::AppText::Style{16, Qt::black, Qt::AlignCenter, 500, false, 1.0, true}, body));
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Booking Status");
    // With taps outside ignored, the user is led to CLOSE, whose handler takes the screen away.
    o.closeOnOutsideTap = false;
    o.objectName = QStringLiteral("bookingStatus");
    auto *d = ui::SalesDialog::open(this, o, body);
    QPointer<BookingPreview> self(this);
    d->addButton(QStringLiteral("CLOSE"), [self] {
        if (self)
            self->closeWithBeneath();
    });
}

void BookingPreview::closeWithBeneath()
{
    auto &nav = ui::Navigator::instance();
    // This screen, and the one that opened it when that is not the bottom
    // page; a page pushed meanwhile from outside stays.
    QWidget *opener = nav.openerOf(this);
    // value(0) gives null for an empty list where an index would be out of range. With pages Home,
    // List and this one, an opener of List pops from List; an opener of Home, or none, pops this
    // screen alone, so the bottom page stays.
    nav.popPage(opener && opener != nav.pages().value(0) ? opener : static_cast<QWidget *>(this));
}

} // namespace orvane::paymentterms
