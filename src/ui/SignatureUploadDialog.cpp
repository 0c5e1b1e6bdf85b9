/*
 * Shows an order's stored signature or a pad to draw a new one, uploads the drawing as a PNG and
 * hands its bytes to the caller. The card has two pages: the signing page, whose box switches
 * between pad and stored picture, and a confirmation page that follows a successful upload.
 * submit() sends the picture, uploaded() keeps the bytes and turns the page, and OK passes them to
 * finish(). CLOSE, Escape and a tap outside reach finish() with empty bytes instead. An order with
 * status "Issued" can only be viewed and closed.
 */
#include "ui/SignatureUploadDialog.h"
#include "ui/Look.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "net/NetworkHandler.h"
#include "ui/Alerts.h"
#include "ui/ImageCache.h"
#include "ui/RequestRoad.h"
#include "ui/SignaturePad.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {

// The black strips along the card's foot: square, no padding of their own,
// grey while "inert" (nothing drawn yet to upload).
QPushButton *signatureBar(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setFixedHeight(46);
    b->setCursor(Qt::PointingHandCursor);
    // "inert" is a plain property that only the style rule reads; it does not disable the button,
    // which still sends its clicks.
    setLook(b, PrimaryButton::look(ButtonShape().corners(-1).pad(-1, -1).caption(Theme::Size::Field, Theme::Weight::SemiBold)
                                       .whenDisabled(Role::DimFill, Role::OnDimFill))
                   << Look(QStringLiteral("QPushButton[inert=\"true\"]")).fill(Role::Outline).ink(Role::SoftTint));
    return b;
}

} // namespace

SignatureUploadDialog *SignatureUploadDialog::open(QWidget *context, const Upload &upload, const Order &order,
                                                   OnClosed onClosed)
{
    auto *d = new SignatureUploadDialog(context, upload, order, std::move(onClosed));
    // Named with its class because the static open() above hides the one inherited from QDialog.
    // It returns at once, so the outcome arrives through onClosed and not from this call.
    d->QDialog::open();
    return d;
}

SignatureUploadDialog::SignatureUploadDialog(QWidget *window, const Upload &upload, const Order &order, OnClosed onClosed)
    : OverlayDialog(window), m_upload(upload), m_order(order), m_onClosed(std::move(onClosed))
{
    setObjectName(QStringLiteral("SignatureUploadDialog"));
    // A stored signature is shown until "Clear".
    m_signing = m_order.signatureUrl.isEmpty();

    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("signatureCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    // The width is the 450 px signature box plus the 25 px margins that its row keeps on either
    // side.
    m_card->setFixedWidth(500);
    setLook(m_card, {CardFrame::look(QStringLiteral("signatureCard"), CardShape().noBorderRule()),
                     CardFrame::look(QStringLiteral("signatureHeader"),
                                     CardShape().filled(Role::Primary).noBorderRule().cornersEach(10, 10, 0, 0))});
    outer->addWidget(m_card, 0, Qt::AlignCenter);
    m_pages = new QStackedLayout(m_card);

    // ---- signing ----
    m_signPage = new QWidget(m_card);
    auto *v = new QVBoxLayout(m_signPage);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *header = new QWidget(m_signPage);
    header->setObjectName(QStringLiteral("signatureHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(48);
    auto *hl = new QHBoxLayout(header);
    AppText::Style hs;
    hs.fontSize = 18;
    hs.weight = 700;
    hs.color = Qt::white;
    hs.align = Qt::AlignCenter;
    hl->addWidget(new AppText(QStringLiteral("SIGNATURE"), hs, header));
    v->addWidget(header);

    auto *row = new QWidget(m_signPage);
    auto *rl = new QHBoxLayout(row);
    rl->setContentsMargins(25, 10, 25, 6);
    rl->addWidget(new AppText(QStringLiteral("Sign below"), 16, row));
    rl->addStretch();
    // A read-only order gets no "Clear" link at all, which is why press() tests m_clear before
    // acting on that caption.
    if (!isReadOnly()) {
        const ButtonShape clearShape =
            LinkButton::defaultShape().corners(-1).pad(4, 8).caption(Theme::Size::Medium, Theme::Weight::SemiBold)
                .underlinedOnHover();
        m_clear = new LinkButton(QStringLiteral("Clear"), row, {}, clearShape);
        connect(m_clear, &QPushButton::clicked, this, &SignatureUploadDialog::clearSignature);
        rl->addWidget(m_clear);
    }
    v->addWidget(row);

    auto *boxFrame = new QFrame(m_signPage);
    boxFrame->setObjectName(QStringLiteral("signatureBox"));
    boxFrame->setFixedSize(450, 200);
    setLook(boxFrame, CardFrame::look(QStringLiteral("signatureBox"),
                                      CardShape().filled(Role::Surface).outlined(Role::SoftOutline).corners(0)));
    m_box = new QStackedLayout(boxFrame);
    m_box->setContentsMargins(1, 1, 1, 1);
    m_pad = new SignaturePad(boxFrame);
    m_pad->setObjectName(QStringLiteral("signaturePad"));
    m_box->addWidget(m_pad);
    m_imageHost = new QWidget(boxFrame);
    auto *il = new QStackedLayout(m_imageHost);
    // Both labels stay in the layout together and showBox() decides which is visible; stacking one
    // at a time would have the layout choose instead.
    il->setStackingMode(QStackedLayout::StackAll);
    m_image = new QLabel(m_imageHost);
    m_image->setObjectName(QStringLiteral("storedSignature"));
    m_image->setAlignment(Qt::AlignCenter);
    m_imageFailure = new QLabel(QStringLiteral("Failed to load signature"), m_imageHost);
    m_imageFailure->setAlignment(Qt::AlignCenter);
    setLook(m_imageFailure, Look().ink(Role::SecondaryInk).font(Theme::Size::Medium));
    il->addWidget(m_image);
    il->addWidget(m_imageFailure);
    m_box->addWidget(m_imageHost);
    auto *boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(25, 0, 25, 16);
    boxRow->addWidget(boxFrame, 0, Qt::AlignCenter);
    v->addLayout(boxRow);

    auto *bars = new QHBoxLayout;
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(2);
    m_close = signatureBar(QStringLiteral("CLOSE"), m_signPage);
    m_submit = signatureBar(QStringLiteral("SUBMIT"), m_signPage);
    // Both bars turn grey, but CLOSE still closes the dialog, while submit() returns at once for
    // such an order.
    if (isReadOnly()) {
        for (QPushButton *b : {m_close, m_submit})
            b->setProperty("inert", true);
    }
    connect(m_close, &QPushButton::clicked, this, [this] { finish({}); });
    connect(m_submit, &QPushButton::clicked, this, &SignatureUploadDialog::submit);
    bars->addWidget(m_close);
    bars->addWidget(m_submit);
    v->addLayout(bars);
    m_pages->addWidget(m_signPage);

    // ---- uploaded ----
    m_donePage = new QWidget(m_card);
    auto *dl = new QVBoxLayout(m_donePage);
    dl->setContentsMargins(24, 24, 24, 20);
    dl->setSpacing(14);
    auto *logo = new QLabel(m_donePage);
    logo->setPixmap(appLogo(60));
    logo->setAlignment(Qt::AlignCenter);
    dl->addWidget(logo);
    AppText::Style ds;
    ds.fontSize = 17;
    ds.align = Qt::AlignCenter;
    ds.wrap = true;
    dl->addWidget(new AppText(QStringLiteral("Signature uploaded successfully"), ds, m_donePage));
    // m_png is read when OK is clicked, by which time uploaded() has filled it.
    m_ok = new SimpleButton(QStringLiteral("OK"), m_donePage, [this] { finish(m_png); });
    dl->addWidget(m_ok);
    m_pages->addWidget(m_donePage);
    m_pages->setCurrentWidget(m_signPage);

    // The stored picture, fitted into the box.
    const QUrl url(m_order.signatureUrl);
    // Without a usable address there is nothing to fetch, so the state is settled here. For an
    // order still to be signed this stays unseen, because showBox() puts the pad in front.
    if (m_order.signatureUrl.isEmpty() || !url.isValid()) {
        m_imageState = ImageState::Failed;
    } else {
        // The picture may arrive after the dialog is gone, so the callback checks the guarded
        // pointer before touching any member.
        QPointer<SignatureUploadDialog> self(this);
        ImageCache::instance().fetch(url, this, [self](const QImage &image) {
            if (!self)
                return;
            if (image.isNull()) {
                self->m_imageState = ImageState::Failed;
            } else {
                self->m_imageState = ImageState::Shown;
                // The limit is 6 px less than the box each way, and the proportions are kept: a
                // picture of 888 by 200 is halved to 444 by 100.
                self->m_image->setPixmap(QPixmap::fromImage(image).scaled(QSize(444, 194), Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation));
            }
            self->showBox();
        });
    }
    // Sets the first view without waiting for the picture; the fetch callback calls showBox()
    // again once the state is known.
    showBox();
}

// The comparison is exact, including case. The answer decides whether "Clear" exists, whether the
// pad can show and whether submit() goes on.
bool SignatureUploadDialog::isReadOnly() const { return m_order.status == QLatin1String("Issued"); }

// The state alone is not enough: it is also Failed for an unsigned order, where the pad covers the
// message.
bool SignatureUploadDialog::showsImageFailure() const
{
    return m_box->currentWidget() == m_imageHost && m_imageState == ImageState::Failed;
}

bool SignatureUploadDialog::showsUploaded() const { return m_pages->currentWidget() == m_donePage; }

// Brings the box in line with m_signing and m_imageState, so it has to run after either changes.
// The pad needs both an order open for signing and m_signing; otherwise the picture side shows. In
// a state that is neither Failed nor Shown, both labels are hidden.
void SignatureUploadDialog::showBox()
{
    const bool pad = !isReadOnly() && m_signing;
    m_box->setCurrentWidget(pad ? static_cast<QWidget *>(m_pad) : m_imageHost);
    m_imageFailure->setVisible(m_imageState == ImageState::Failed);
    m_image->setVisible(m_imageState == ImageState::Shown);
}

// Changes only what the dialog shows: nothing is sent, and the order's stored signature stays as
// it is until a new one is submitted.
void SignatureUploadDialog::clearSignature()
{
    if (isReadOnly())
        return;
    m_pad->clear();
    m_signing = true;
    showBox();
}

void SignatureUploadDialog::submit()
{
    // press() calls this directly, without the button's own check for being disabled, so that
    // check is repeated here.
    if (isReadOnly() || m_done || !m_submit->isEnabled())
        return;
    // Asked before the pad is looked at: while a stored signature is showing the pad is empty, and
    // the other message would not tell the user to clear first.
    if (!m_signing) {
        SnackBar::showMessage(this, QStringLiteral("Clear existing signature to re-sign"));
        return;
    }
    if (m_pad->isEmpty()) {
        SnackBar::showMessage(this, QStringLiteral("Please provide a signature"));
        return;
    }
    // Taken once and captured below, so the bytes given to the caller are the ones sent, even if
    // the pad changes while the upload runs.
    const QByteArray png = m_pad->toPng();
    if (png.isEmpty())
        return;
    MultipartBody body;
    body.setBearerToken(Settings::instance().values().uploadToken);
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("project_id"), m_order.projectId);
    body.addField(QStringLiteral("towar_id"), m_order.towarId);
    body.addField(QStringLiteral("order_id"), m_order.orderId);
    // The part name, like the operation below, comes from the caller's Upload, so one dialog can
    // serve different upload calls.
    body.addFile({m_upload.filePart, QStringLiteral("signature.png"), QStringLiteral("image/png"), png});

    RoadOptions opts = RoadOptions::quiet();
    opts.submit = m_submit;
    // 200 alone stores the picture, whatever the body; a 200 that carries a refusal does not.
    opts.only200().bodyNotRead();
    // Both answers may come after the dialog is gone. A failure leaves the page and the strokes
    // alone, so the user can submit the same drawing again.
    QPointer<SignatureUploadDialog> self(this);
    RequestRoad::run(
        this, RequestRoad::multipartSender(m_upload.operation, body), opts, RequestRoad::acknowledgement([self, png] {
            if (self)
                self->uploaded(png);
        }),
        [self](const RoadFailure &) {
            if (self)
                SnackBar::showMessage(self, QStringLiteral("Failed to upload signature"));
        });
}

// Does not close the dialog: the caller hears of the signature only when OK passes m_png to
// finish().
void SignatureUploadDialog::uploaded(const QByteArray &png)
{
    m_png = png;
    m_pages->setCurrentWidget(m_donePage);
}

// Does by caption what a click would do, for the page now showing. True means that the caption was
// recognised, not that the action succeeded: "SUBMIT" gives true even when submit() only shows a
// message. Captions must match exactly, including case.
bool SignatureUploadDialog::press(const QString &caption)
{
    if (m_done)
        return false;
    if (showsUploaded()) {
        if (caption != QLatin1String("OK"))
            return false;
        finish(m_png);
        return true;
    }
    if (caption == QLatin1String("CLOSE")) {
        finish({});
        return true;
    }
    if (caption == QLatin1String("SUBMIT")) {
        submit();
        return true;
    }
    if (caption == QLatin1String("Clear") && m_clear) {
        clearSignature();
        return true;
    }
    return false;
}

void SignatureUploadDialog::finish(const QByteArray &png)
{
    if (m_done)
        return;
    // Set before closing, so that a second way out taken meanwhile returns early and the caller is
    // told once.
    m_done = true;
    // Moved to a local first, so the call after closing no longer goes through the member. Empty
    // bytes mean that nothing was uploaded, and they also make the dialog's result Rejected.
    OnClosed onClosed = std::move(m_onClosed);
    QDialog::done(png.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
    if (onClosed)
        onClosed(png);
}

void SignatureUploadDialog::reject()
{
    // Escape: like CLOSE, except once uploaded, where only OK closes it.
    if (!showsUploaded())
        finish({});
}

// Follows the same rule as reject(): once the upload has succeeded, closing with empty bytes would
// tell the caller that there is no signature.
void SignatureUploadDialog::outsideTapped()
{
    if (!showsUploaded())
        finish({});
}

} // namespace orvane::ui
