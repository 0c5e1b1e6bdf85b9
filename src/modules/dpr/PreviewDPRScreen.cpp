/*
 * Shows the server's preview of a report and, once confirmed, has the report generated. The
 * constructor starts the preview request at once; its answer names a file, which is opened in the
 * pane's viewer and removed as a temporary file after loading. Generation reads the same shared
 * report and the same texts as the preview, plus the picked files, and on success closes the page.
 * Answers arrive later, so the callbacks hold a QPointer and do nothing once the screen is gone.
 */
#include "PreviewDPRScreen.h"

#include "DprPayload.h"
#include "DprRoad.h"
#include "DprWidgets.h"
#include "core/Preferences.h"
#include "net/NetworkHandler.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/PreviewPane.h"
#include "ui/TitleBar.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcDprPreview, "orvane.dpr.preview")

namespace orvane::dpr {

PreviewDPRScreen::PreviewDPRScreen(const Arguments &args, const DprVariant &variant, QWidget *parent)
    : QWidget(parent), m_args(args), m_variant(variant)
{
    setObjectName(QStringLiteral("PreviewDPRScreen"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#PreviewDPRScreen")).fill(ui::Role::Surface));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The report must not be null: it is read here and again for each request.
    const DprReport &r = *m_args.report;
    m_title = new ui::TitleBar(ui::projectTowerTitle(r.projectName, r.towarName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    m_zoomIn = m_title->addAction(QStringLiteral("zoom-in"), QStringLiteral("Zoom in"));
    m_zoomOut = m_title->addAction(QStringLiteral("zoom-out"), QStringLiteral("Zoom out"));
    connect(m_zoomIn, &QToolButton::clicked, this, [this] { toggleZoom(); });
    connect(m_zoomOut, &QToolButton::clicked, this, [this] { toggleZoom(); });
    root->addWidget(m_title);

    m_pane = new ui::PreviewPane(QStringLiteral("The preview could not be loaded."), this, ui::PreviewPane::Waiting::Spinner);
    // A retry runs the whole request again, so it reads the report as it is then and gets a new
    // file name.
    connect(m_pane, &ui::PreviewPane::retryRequested, this, [this] { wsdprpreview(); });
    root->addWidget(m_pane, 1);

    QList<QPushButton *> buttons;
    root->addWidget(buttonBar({QStringLiteral("GENERATE DPR")}, &buttons, this, 48));
    // The list holds exactly the one button made from the single caption above.
    m_generate = buttons.first();
    connect(m_generate, &QPushButton::clicked, this, [this] { generate(); });

    // Comes last because the request switches the pane to loading straight away, so the pane has
    // to exist.
    wsdprpreview();
}

PreviewDPRScreen::Body PreviewDPRScreen::body() const
{
    switch (m_pane->state()) {
    case ui::PreviewPane::State::Document:
        return Body::Shown;
    case ui::PreviewPane::State::Failed:
        return Body::Failed;
    case ui::PreviewPane::State::Loading:
        break;
    }
    // Reached from the loading state, and also the fallback should the pane gain a state not
    // handled above.
    return Body::Waiting;
}

ui::PdfViewer *PreviewDPRScreen::pdfView() const { return m_pane->viewer(); }

// Collects the texts that go beside the report's lists in both requests. They come from the
// arguments handed over on opening, not from the report's own text fields. The temporary file name
// is empty until a preview has been answered, so the first preview request sends none and the
// generation sends the one last received.
DprTexts PreviewDPRScreen::texts() const
{
    DprTexts t;
    t.userId = SessionService::userId();
    t.dprDate = m_args.dprDate;
    t.workType = m_args.workTypeText;
    t.difficulties = m_args.difficultiesText;
    t.visitors = m_args.visitorsText;
    t.staff = m_args.dprStaffList;
    t.temporaryFileName = m_temporaryFileName.value_or(QString());
    return t;
}

void PreviewDPRScreen::wsdprpreview()
{
    m_pane->showLoading();
    if (!Preferences::instance().getString(PrefKey::mobileNo)) {
        showFailure(QString()); // nobody signed in: nothing to ask for
        return;
    }
    const FormFields fields = dprFields(m_variant.fields.preview, *m_args.report, texts());
    QPointer<PreviewDPRScreen> self(this);
    // Sent quietly, since a failure is shown in the pane with its retry instead of in an alert.
    postParsed<DprPreviewHtml, ResponseDprPreviewHtml>(
        this, m_variant.operations.preview, fields, ui::RoadOptions::quiet(), &dprPreviewHtmlFromJson,
        [self](const ResponseDprPreviewHtml &a) {
            if (!self)
                return;
            const QString folder = a.filePath.value_or(QString());
            // Missing parts become empty text, so an incomplete answer fails the test below.
            // Folder "tmp" and name "a.pdf" give "tmp/a.pdf", which has no scheme and is refused
            // too.
            const QUrl url(folder + QLatin1Char('/') + a.fileName.value_or(QString()));
            // Only a web address of the server is opened.
            if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
                qCWarning(lcDprPreview) << "the preview answer names no web address; it is not opened";
                self->showFailure(QString());
                return;
            }
            // Stored before the document is shown, because the removal after loading and texts()
            // both read it.
            self->m_temporaryFileName = a.fileName;
            self->m_pdfUrl = url.toString();
            self->showPdf();
        },
        [self](const ui::RoadFailure &f) {
            if (self)
                self->showFailure(ui::RequestRoad::failureText(f));
        });
}

void PreviewDPRScreen::showFailure(const QString &why) { m_pane->showFailure(why); }

void PreviewDPRScreen::showPdf()
{
    // Each preview has its own temporary file, so the mark left by an earlier one must not block
    // the removal of this one.
    m_tempRemoved = false;
    ui::PdfViewer *pdf = m_pane->showDocument(QString(), m_pdfUrl);
    // The zoom choice outlives the document: one made while loading, or before a retry, is applied
    // now.
    if (m_zoomed)
        pdf->zoomIn();
    QPointer<PreviewDPRScreen> self(this);
    // Removal waits for this signal because the viewer opens the file by its address and needs it
    // on the server until then. The mark limits it to one removal per preview, even if the signal
    // comes again.
    connect(pdf, &ui::PdfViewer::loaded, this, [self] {
        if (!self || self->m_tempRemoved)
            return;
        // The name stays in m_temporaryFileName after the removal, so the generation request still
        // carries it.
        const QString name = self->m_temporaryFileName.value_or(QString());
        if (name.trimmed().isEmpty())
            return;
        self->m_tempRemoved = true;
        RemoveTempFile::removeRecentTempFile(name);
    });
}

// There are two zoom states, and either title button switches to the other one. Without a viewer
// just the flag changes, and showPdf() acts on it later.
void PreviewDPRScreen::toggleZoom()
{
    m_zoomed = !m_zoomed;
    if (ui::PdfViewer *pdf = m_pane->viewer()) {
        if (m_zoomed)
            pdf->zoomIn();
        else
            pdf->zoomOut();
    }
}

void PreviewDPRScreen::generate()
{
    QPointer<PreviewDPRScreen> self(this);
    ui::PlainDialog::confirm(this, QStringLiteral("Are you sure you want to generate D.P.R?"), [self] {
        if (self)
            self->wsSetdprpreview();
    });
}

void PreviewDPRScreen::wsSetdprpreview()
{
    // Tested after the confirmation rather than before it, as the button may have been disabled
    // while the dialog was open.
    if (!m_generate->isEnabled())
        return; // no preview on screen, a generation on its way, or done
    MultipartBody body;
    // The body is filled through the last argument and sent only if this succeeds, so a report
    // never goes out with part of its files.
    if (!dprMultipart(dprFields(m_variant.fields.generate, *m_args.report, texts()), m_args.report->pickedFiles, body))
        return; // a picked file can no longer be read
    QPointer<PreviewDPRScreen> self(this);
    // The button is handed to the request along with the alert option; no failure callback is
    // given, so this screen adds no handling of its own.
    ui::RequestRoad::upload(
        this, m_variant.operations.generate, body, ui::RoadOptions::withAlert().button(m_generate).bodyNotRead(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // This page and the form under it: back to the report list.
            QWidget *bottom = self->m_args.form ? self->m_args.form.data() : static_cast<QWidget *>(self.data());
            // If the form is already gone, the page to close is this one alone.
            ui::Navigator::instance().popPage(bottom);
        });
}

} // namespace orvane::dpr
