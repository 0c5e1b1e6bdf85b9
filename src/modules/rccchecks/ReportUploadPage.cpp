/*
 * Shared page for uploading one report file with a remark and listing the reports already stored
 * for a slab, plus its two concrete screens. The base class builds the widgets and runs the
 * upload; the subclasses supply the texts, operations, list request and document addresses. Data
 * runs from fetchAllSlabReport through the subclass's requestList into m_documents, and
 * rebuildList turns that into rows. A successful upload clears the entry and starts the same path
 * again. Answers can arrive after the page is gone, so the callbacks that touch it hold a QPointer
 * and check it first.
 */
#include "ReportUploadPage.h"

#include "CheckListForm.h"
#include "ChecklistRules.h"
#include "ScreenParts.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/DocumentOpener.h"
#include "ui/RemoteImage.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/TitleBar.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include "modules/rccchecks/CheckListRecords.h"
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::rccchecks {

static const QString kLabFolder = QStringLiteral("images/lab-report");

namespace {

// The list answers are read with their own top-level readers (strict about
// dates), then judged like every other answer: 200/201, a response, code "0".
template <class Payload>
ui::RequestRoad::Interpreter listInterpreter(Result<OptionalEnvelope<Payload>> (*read)(const QByteArray &),
                                             std::function<void(const Payload &)> onSuccess)
{
    // The checks run from the outside in: HTTP status, readable body, a Response that is not null,
    // then the server's own code. Each later step relies on the earlier ones, since root and
    // Response are dereferenced without another test.
    return [read, onSuccess](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto root = read(r.body);
        if (!root)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, root.error(), r.body};
        if (!root->Response)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, QStringLiteral("Response: null"), r.body};
        if (!isSuccess(*root->Response))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, messageOf(*root->Response), r.body};
        // The payload is handed over from inside the interpreter, and nullopt then reports
        // success. That is why both requestList methods put their work here and pass an empty last
        // argument to run.
        onSuccess(*root->Response);
        return std::nullopt;
    };
}

ui::RoadOptions uploadOptions(ui::RoadOptions::Body answer)
{
    // Everything except the expected kind of answer body stays at the defaults.
    ui::RoadOptions o;
    o.body = answer;
    return o;
}

} // namespace

ReportUploadPage::ReportUploadPage(Config config, QString projectId, QString projectName, QString towerName, QString slabId,
                                   QWidget *parent)
    : QWidget(parent), m_projectId(std::move(projectId)), m_projectName(std::move(projectName)),
      m_towerName(std::move(towerName)), m_slabId(std::move(slabId)), m_config(std::move(config))
{
    // The constructor only builds widgets and does not load the list: requestList and documentUrl
    // belong to the subclasses, and virtual calls made from here would not reach them. Each
    // subclass therefore calls fetchAllSlabReport at the end of its own constructor.
    setAttribute(Qt::WA_StyledBackground);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // The title must read the members, because the parameters of the same meaning have already
    // been moved from.
    m_title = new ui::TitleBar(ui::projectTowerTitle(m_projectName, m_towerName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { close(); });
    lay->addWidget(m_title);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("reportBody"));
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(20, 14, 20, 16);
    bl->setSpacing(12);
    bl->addWidget(boldText(m_config.heading, 18, body));
    bl->addWidget(divider(body));

    auto *entry = new QWidget(body);
    auto *el = new QHBoxLayout(entry);
    el->setContentsMargins(0, 0, 0, 0);
    el->setSpacing(16);
    m_fileBox = new PictureButton(Pictures::addFile(140), QSize(140, 140), entry);
    m_fileBox->setObjectName(QStringLiteral("fileBox"));
    m_fileBox->setAccessibleName(QStringLiteral("Choose file"));
    // The "shows" property names the picture now on the box ("add", "pdf" or "picture");
    // rebuildEntry has to change it together with the picture.
    m_fileBox->setProperty("shows", QStringLiteral("add"));
    connect(m_fileBox, &QPushButton::clicked, this, [this] { pickFile(); });
    el->addWidget(m_fileBox, 0, Qt::AlignTop);
    el->addWidget(boldText(QStringLiteral("Remarks : "), 16, entry), 0, Qt::AlignTop);
    m_remark = new QPlainTextEdit(entry);
    m_remark->setObjectName(QStringLiteral("remarkField"));
    QFont f(ui::appFontFamily());
    f.setPixelSize(15);
    m_remark->setFont(f);
    m_remark->setTabChangesFocus(true);
    m_remark->setPlaceholderText(QStringLiteral("Add Report Review/Comments"));
    // Room for six lines plus 16 pixels: with a line spacing of 18 the field is 18 * 6 + 16 = 124
    // pixels high.
    m_remark->setFixedHeight(QFontMetrics(f).lineSpacing() * 6 + 16);
    ui::setLook(m_remark, noteFieldLook());
    el->addWidget(m_remark, 1);
    bl->addWidget(entry);
    bl->addWidget(divider(body));

    auto *listHost = new QWidget(body);
    listHost->setObjectName(QStringLiteral("reportList"));
    m_listLayout = new QVBoxLayout(listHost);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    bl->addWidget(listHost);
    // The stretch takes up spare height, so a short list stays at the top.
    bl->addStretch();
    scroll->setWidget(body);
    lay->addWidget(scroll, 1);

    QList<QPushButton *> buttons;
    lay->addWidget(bottomBar({QStringLiteral("Submit")}, &buttons, this));
    m_submit = buttons.first();
    connect(m_submit, &QPushButton::clicked, this, [this] { submitPressed(); });
}

QPushButton *ReportUploadPage::fileBox() const { return m_fileBox; }

// Gives an empty text for an absent or invalid date. The locale is fixed to English, so 5 March
// 2024 reads "05 Mar 2024" whatever the system language; the time of day is dropped.
QString ReportUploadPage::dateText(const std::optional<QDateTime> &date)
{
    if (!date || !date->isValid())
        return QString();
    return QLocale(QLocale::English).toString(date->date(), QStringLiteral("dd MMM yyyy"));
}

// Asks for the stored reports and redraws the list when they arrive. The old rows stay until then,
// and also when the request fails, because the callback runs only for a good answer.
void ReportUploadPage::fetchAllSlabReport()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("slab_id"), m_slabId}};
    QPointer<ReportUploadPage> self(this);
    requestList(fields, [self](QList<StoredReport> documents) {
        if (!self)
            return;
        self->m_documents = std::move(documents);
        self->rebuildList();
    });
}

// Brings the file box in line with m_file, so it must be called after every change of m_file: no
// file shows the add picture, a PDF its fixed picture, and other files a preview read from disk.
void ReportUploadPage::rebuildEntry()
{
    if (!m_file) {
        m_fileBox->setPicture(Pictures::addFile(140));
        m_fileBox->setProperty("shows", QStringLiteral("add"));
        return;
    }
    if (ui::DocumentOpener::isPdf(*m_file)) {
        m_fileBox->setPicture(Pictures::pdf(140));
        m_fileBox->setProperty("shows", QStringLiteral("pdf"));
    } else {
        m_fileBox->setPicture(localPicture(*m_file, QSize(140, 140)));
        m_fileBox->setProperty("shows", QStringLiteral("picture"));
    }
}

void ReportUploadPage::rebuildList()
{
    // The rows are rebuilt from scratch each time; without clearing first, every reload would
    // append the whole list again.
    ui::clearLayout(m_listLayout);
    QWidget *host = m_listLayout->parentWidget();
    for (const StoredReport &doc : std::as_const(m_documents)) {
        auto *row = new QWidget(host);
        row->setObjectName(QStringLiteral("reportRow"));
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 10, 0, 10);
        rl->setSpacing(16);
        auto *box = new QWidget(row);
        box->setFixedSize(140, 140);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(20, 20, 20, 20);
        const QUrl url = documentUrl(doc.fileName);
        // The click handlers run long after this loop, when m_documents may have been replaced, so
        // they capture copies of the name and address and not the reference doc.
        const QString name = doc.fileName;
        const bool isPdf = ui::DocumentOpener::kindOf(name) == ui::DocumentKind::Pdf; // CERT.PDF too
        if (isPdf) {
            auto *pic = new PictureButton(Pictures::pdf(100), QSize(100, 100), box);
            pic->setObjectName(QStringLiteral("reportThumb"));
            connect(pic, &QPushButton::clicked, this, [name, url] { ui::DocumentOpener::openPdf(name, url); });
            boxLayout->addWidget(pic);
        } else {
            // The ui qualifier matters: this namespace has a RemoteImage class of its own.
            auto *pic = new ui::RemoteImage(url, QSize(100, 100), box);
            pic->setObjectName(QStringLiteral("reportThumb"));
            connect(pic, &ui::RemoteImage::clicked, this, [name, url] { ui::DocumentOpener::openImage(name, url); });
            boxLayout->addWidget(pic);
        }
        rl->addWidget(box);
        rl->addWidget(boldText(QStringLiteral("Remarks : "), 16, row));
        ui::AppText::Style rs;
        rs.fontSize = 16;
        rs.wrap = true;
        auto *remark = new ui::AppText(doc.remark, rs, row);
        remark->setObjectName(QStringLiteral("reportRemark"));
        rl->addWidget(remark, 1);
        auto *date = new ui::AppText(dateText(doc.createdAt), 16, row);
        date->setObjectName(QStringLiteral("reportDate"));
        date->setMinimumWidth(110);
        date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rl->addWidget(date);
        m_listLayout->addWidget(row);
        m_listLayout->addWidget(divider(host, ui::Theme::color(ui::Role::SoftOutline)));
    }
}

void ReportUploadPage::pickFile()
{
    QPointer<ReportUploadPage> self(this);
    ui::FilePicker::pick(this, m_config.heading,
                         QStringLiteral("Reports (*.jpg *.jpeg *.png *.pdf *.JPG *.JPEG *.PNG *.PDF)"), false,
                         [self](const QStringList &paths) {
                             // An empty selection leaves the earlier choice in place, so
                             // cancelling the picker does not lose a chosen file.
                             if (!self || paths.isEmpty())
                                 return;
                             self->m_file = paths.first();
                             self->rebuildEntry();
                         });
}

// While an upload is running a press is ignored without a message; the test comes first so that
// the missing file dialog cannot appear during sending.
void ReportUploadPage::submitPressed()
{
    if (m_sending)
        return;
    if (!m_file) {
        ui::PlainDialog::show(this, QStringLiteral("Please upload report file."));
        return;
    }
    setuploadReport();
}

// Sends the chosen file with the remark as one multipart request. It repeats the caller's tests
// because it dereferences m_file and must not start a second upload.
void ReportUploadPage::setuploadReport()
{
    if (!m_file || m_sending)
        return;
    MultipartBody body;
    // The subclass decides through its config whether the token goes along: lab reports send it,
    // architect certificates do not.
    if (m_config.bearer)
        body.setBearerToken(Settings::instance().values().uploadToken);
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("slab_id"), m_slabId);
    body.addField(QStringLiteral("report_remark"), m_remark->toPlainText());
    // A file that cannot be read ends the attempt before m_sending is set, so the button stays
    // usable and the remark is kept.
    if (!body.addLocalFile(m_config.filePart, *m_file, QString())) {
        ui::MessageAlert::show(this, QStringLiteral("The file %1 could not be read.").arg(QFileInfo(*m_file).fileName()));
        return;
    }
    // From here on both answer callbacks must clear the flag and enable the button again; a path
    // that skipped this would block further submits on this page.
    m_sending = true;
    m_submit->setEnabled(false);
    QPointer<ReportUploadPage> self(this);
    ui::RequestRoad::upload<ResponseMessageSuccess>(
        this, m_config.uploadOperation, body, uploadOptions(m_config.answer),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            self->m_sending = false;
            self->m_submit->setEnabled(true);
            // m_file is reset before rebuildEntry, which reads it to go back to the add picture.
            // The list is then fetched again so that it includes what the server has now stored.
            self->m_file.reset();
            self->m_remark->clear();
            self->rebuildEntry();
            self->fetchAllSlabReport();
            ui::PlainDialog::show(self, QStringLiteral("Uploaded Report Successfully."));
        },
        [self](const ui::RoadFailure &failure) {
            if (!self)
                return;
            // The file and the remark are left as they are, so the user can submit again without
            // entering them a second time.
            self->m_sending = false;
            self->m_submit->setEnabled(true);
            ui::MessageAlert::show(self, uploadFailureText(failure));
        });
}

// This hides QWidget::close, which is not virtual: calling close through a QWidget pointer would
// not pop the page from the navigator.
void ReportUploadPage::close() { ui::Navigator::instance().popPage(this); }

// ---- architect certificates ----

ArchitechCertificate::ArchitechCertificate(const NotificationArgs &args, QWidget *parent)
    : ReportUploadPage({QStringLiteral("ARCHITECT CERTIFICATE"), kGetArchitechCertificateReport,
                        kSetArchitechCertificateReport, QStringLiteral("architechreport"), false,
                        ui::RoadOptions::Body::AnyJson},
                       args.project_id, args.project_name, args.towar_name, args.response.slab_id.value_or(QString()), parent)
{
    // The object name and the "#" selector in the look must stay the same text, or the surface
    // fill no longer applies to this page.
    setObjectName(QStringLiteral("ArchitechCertificate"));
    ui::setLook(this, ui::Look(QStringLiteral("#ArchitechCertificate")).fill(ui::Role::Surface));
    // The base class is complete at this point and virtual calls reach this class, so the list can
    // be requested.
    fetchAllSlabReport();
}

QUrl ArchitechCertificate::documentUrl(const QString &fileName) const
{
    // The answer names the folder; a folder given without a host is on the backend.
    const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(fileName));
    // Encoding the name keeps characters such as "#" or "?" from being read as parts of the
    // address. With the folder "media/certs", the file "a b.pdf" becomes "media/certs/a%20b.pdf",
    // which has no scheme and is resolved against the backend address. With an empty folder the
    // result starts with "/" and resolves from the root of the backend's host.
    const QUrl address(m_folder + QStringLiteral("/") + encoded, QUrl::StrictMode);
    if (address.isRelative())
        return QUrl(Settings::instance().values().backendUrl).resolved(address);
    return address;
}

void ArchitechCertificate::requestList(const FormFields &fields, std::function<void(QList<StoredReport>)> done)
{
    QPointer<ArchitechCertificate> self(this);
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kGetArchitechCertificateReport, fields),
                         ui::RoadOptions::quiet(),
                         listInterpreter<GetArchitechCertificateReportResponse>(
                             &getArchitechCertificateReportFromJson,
                             [self, done](const GetArchitechCertificateReportResponse &r) {
                                 if (!self)
                                     return;
                                 // The folder must be stored before done is called: done rebuilds
                                 // the rows, and each row asks documentUrl for an address made
                                 // from m_folder.
                                 self->m_folder = r.file_path.value_or(QString());
                                 QList<StoredReport> docs;
                                 // Missing names and remarks become empty texts, while the date
                                 // stays optional and dateText shows it as blank.
                                 for (const ArchitechCertificateList &c : r.architech_certificate_list)
                                     docs.append({c.architech_certificate_report.value_or(QString()),
                                                  c.architech_certificate_remark.value_or(QString()), c.created_at});
                                 done(std::move(docs));
                             }),
                         {});
}

// ---- lab reports ----

UploadReportsScreen::UploadReportsScreen(const QString &projectId, const QString &projectName, const QString &towerName,
                                         const std::optional<QString> &slabId, QWidget *parent)
    : ReportUploadPage({QStringLiteral("UPLOAD REPORTS"), kGetLabSlabReport,
                        kSetLabSlabReport, QStringLiteral("labreport"), true},
                       projectId, projectName, towerName, slabId.value_or(QString()), parent)
{
    setObjectName(QStringLiteral("UploadReportsScreen"));
    ui::setLook(this, ui::Look(QStringLiteral("#UploadReportsScreen")).fill(ui::Role::Surface));
    // Requested here and not in the base constructor, for the virtual calls to requestList and
    // documentUrl.
    fetchAllSlabReport();
}

QUrl UploadReportsScreen::documentUrl(const QString &fileName) const
{
    // The folder is fixed, so unlike the certificates these addresses do not depend on anything in
    // the list answer.
    return Settings::instance().mediaUrl(kLabFolder, fileName);
}

void UploadReportsScreen::requestList(const FormFields &fields, std::function<void(QList<StoredReport>)> done)
{
    // No QPointer is needed in this callback: it touches only the answer and done, and the done
    // passed by fetchAllSlabReport checks the page itself.
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kGetLabSlabReport, fields),
                         ui::RoadOptions::quiet(),
                         listInterpreter<GetAllSlabReportResponse>(&getAllSlabReportFromJson,
                                                           [done](const GetAllSlabReportResponse &r) {
                                                               QList<StoredReport> docs;
                                                               for (const LabReportList &l : r.lab_report_list)
                                                                   docs.append({l.lab_testing_report.value_or(QString()),
                                                                                l.lab_testing_remarks.value_or(QString()),
                                                                                l.lab_testing_report_created_at});
                                                               done(std::move(docs));
                                                           }),
                         {});
}

} // namespace orvane::rccchecks
