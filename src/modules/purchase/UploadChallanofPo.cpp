/*
 * Shows the challans stored for one order and uploads one more file with a remark. The constructor
 * builds a two-page stack, spinner first and form second, then requests the list; the answer fills
 * m_reports, builds one row per entry and turns to the form. A submit runs in stages:
 * submitPressed checks the input and asks for confirmation, submitUploadChallan sends the
 * multipart request, and success sets m_uploaded, which blocks further submits on this screen.
 * Callbacks that may run later hold the screen through a QPointer and test it before touching
 * members.
 */
#include "modules/purchase/UploadChallanofPo.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/purchase/PurchaseRoad.h"
#include "modules/purchase/PurchaseWidgets.h"
#include "modules/purchase/ChallanRecords.h"
#include "modules/purchase/PurchaseOrderRecords.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/RemoteImage.h"
#include "ui/TapFrame.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::purchase {

namespace {
// Media folder of the stored challans. reportUrl joins it with a file name for both the thumbnail
// and the opened document, so the two addresses cannot drift apart.
const QString kChallanFolder = QStringLiteral("images/chalan-report");

// A one pixel high line drawn purely by its fill colour, with the border switched off so that it
// adds no height.
QWidget *uploadRule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    ui::setLook(line, ui::Look().fill(ui::Role::LedgerBorder).noBorder());
    return line;
}

// Wrapping is off unless asked for; the remark of a stored challan is the one text here that turns
// it on, since its length is up to whoever wrote it.
ui::AppText *uploadText(const QString &text, int size, int weight, QWidget *parent, bool wrap = false)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.wrap = wrap;
    return new ui::AppText(text, s, parent);
}
} // namespace

UploadChallanofPo::UploadChallanofPo(const QString &projectId, const QString &projectName, const QString &orderId, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_projectName(projectName), m_orderId(orderId)
{
    setObjectName(QStringLiteral("UploadChallanofPo"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // the surface fill below appear. The fill is bound to the object name, so renaming the object
    // means changing the selector too.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#UploadChallanofPo")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { leave(); });
    lay->addWidget(bar);

    auto *body = new QWidget(this);
    // The order in which pages are added fixes their index: 0 is the spinner, 1 the loaded form.
    // The setCurrentIndex calls rely on it, so a new page belongs after these two.
    m_stack = new QStackedLayout(body);
    auto *waiting = new QWidget(body);
    auto *wl = new QVBoxLayout(waiting);
    wl->setAlignment(Qt::AlignCenter);
    wl->addWidget(new ui::RingSpinner(Qt::black, waiting), 0, Qt::AlignCenter);
    m_stack->addWidget(waiting);

    auto *loaded = new QWidget(body);
    auto *ll = new QVBoxLayout(loaded);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(0);
    auto *scroll = new QScrollArea(loaded);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("uploadPage"));
    auto *pl = new QVBoxLayout(page);
    pl->setContentsMargins(24, 12, 24, 16);
    pl->setSpacing(10);
    auto *heading = uploadText(QStringLiteral("UPLOAD CHALLAN"), 18, 700, page);
    heading->setObjectName(QStringLiteral("uploadHeading"));
    // The style is copied, changed and set back as a whole, so the heading keeps the size and
    // weight given by uploadText and gains the centring.
    ui::AppText::Style centred = heading->style();
    centred.align = Qt::AlignCenter;
    heading->setStyle(centred);
    pl->addWidget(heading);
    pl->addWidget(uploadRule(page));

    // Row 0: the file and the remark.
    auto *form = new QWidget(page);
    auto *fl = new QHBoxLayout(form);
    fl->setContentsMargins(0, 6, 0, 6);
    fl->setSpacing(24);
    auto *attach = new QVBoxLayout;
    attach->setSpacing(6);
    attach->addWidget(uploadText(QStringLiteral("Attach Challan"), 15, 700, form));
    ui::PickedFilesStrip::Options fo;
    fo.extensions = {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    fo.tileSide = 120;
    // One file per challan. The add button is hidden once the count leaves 0 and returns when the
    // file is removed, so the strip's width of 140 has to hold a single 120 tile.
    fo.maxFiles = 1;
    fo.dialogCaption = QStringLiteral("Attach Challan");
    m_files = new ui::PickedFilesStrip(fo, form);
    m_files->setObjectName(QStringLiteral("challanFile"));
    m_files->setFixedWidth(140);
    // The box shows the add button while empty, the file once picked.
    connect(m_files, &ui::PickedFilesStrip::changed, this, [this] { m_files->addButton()->setVisible(m_files->count() == 0); });
    attach->addWidget(m_files);
    attach->addStretch();
    fl->addLayout(attach);
    auto *remarkColumn = new QVBoxLayout;
    remarkColumn->setSpacing(6);
    remarkColumn->addWidget(uploadText(QStringLiteral("Remarks"), 15, 700, form));
    m_remark = new QPlainTextEdit(form);
    m_remark->setObjectName(QStringLiteral("challanRemark"));
    m_remark->setPlaceholderText(QStringLiteral("Add Challan Review/Comments"));
    m_remark->setTabChangesFocus(true);
    QFont rf(ui::appFontFamily());
    rf.setPixelSize(15);
    m_remark->setFont(rf);
    // Room for ten text lines plus 18 pixels for frame and margins: with a line spacing of 18 the
    // box is 10 * 18 + 18 = 198 pixels high. The metrics come from the same font that is set on
    // the field, so a new font size carries through.
    m_remark->setFixedHeight(QFontMetrics(rf).lineSpacing() * 10 + 18);
    ui::setLook(m_remark, remarkBoxLook(4));
    // m_remarkText mirrors the field on each edit. The submit check, the request and remark() read
    // this copy, not the widget, and the text is kept untrimmed.
    connect(m_remark, &QPlainTextEdit::textChanged, this, [this] { m_remarkText = m_remark->toPlainText(); });
    remarkColumn->addWidget(m_remark);
    fl->addLayout(remarkColumn, 1);
    pl->addWidget(form);
    pl->addWidget(uploadRule(page));

    // The report rows get a host widget of their own, so rebuildReports can empty this layout
    // without touching the form above it.
    auto *reports = new QWidget(page);
    m_reportsLayout = new QVBoxLayout(reports);
    m_reportsLayout->setContentsMargins(0, 0, 0, 0);
    m_reportsLayout->setSpacing(0);
    pl->addWidget(reports);
    pl->addStretch();
    scroll->setWidget(page);
    ll->addWidget(scroll, 1);
    QList<QPushButton *> buttons;
    // blackBottomBar hands the created buttons back through the list; first() needs at least one,
    // which the single SUBMIT caption accounts for. The bar sits outside the scroll area and so
    // stays in view while the page scrolls.
    ll->addWidget(blackBottomBar({QStringLiteral("SUBMIT")}, &buttons, loaded, 48));
    m_submit = buttons.first();
    m_submit->setObjectName(QStringLiteral("submitChallan"));
    connect(m_submit, &QPushButton::clicked, this, [this] { submitPressed(); });
    m_stack->addWidget(loaded);
    lay->addWidget(body, 1);

    m_stack->setCurrentIndex(0);
    // The request comes last because its answer uses m_reportsLayout and m_stack; both must exist
    // before it is started.
    wsGetPoChallanOrderList();
}

QString UploadChallanofPo::title() const { return m_projectName.toUpper(); }

QStringList UploadChallanofPo::pickedFiles() const { return m_files->paths(); }

QUrl UploadChallanofPo::reportUrl(const QString &fileName) { return Settings::instance().mediaUrl(kChallanFolder, fileName); }

void UploadChallanofPo::leave() { ui::Navigator::instance().popPage(this); }

// Fetches the challans of this order and replaces the whole list with the answer. The form page is
// turned to from the answer handler, so until an answer has been interpreted the spinner page
// stays in front.
void UploadChallanofPo::wsGetPoChallanOrderList()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), QString()},
                            {QStringLiteral("order_id"), m_orderId}};
    // The answer can arrive after the user has gone back and the screen was deleted; the QPointer
    // is then null and the handler returns before using any member.
    QPointer<UploadChallanofPo> self(this);
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kGetPoChallan, fields), ui::RoadOptions::quiet(),
                         rootInterpreter<GetPoChallanList>(&getPoChallanListFromJson,
                                                           [self](const ResponseGetPoChallanList &answer) {
                                                               if (!self)
                                                                   return;
                                                               // The order matters to listeners: the list, the
                                                               // loaded flag, the rows and the page are all in
                                                               // place before reportsShown is emitted, so a slot
                                                               // may read reports(), isLoaded() and reportRows() at
                                                               // once.
                                                               self->m_reports = answer.challan_report_list;
                                                               self->m_loaded = true;
                                                               self->rebuildReports();
                                                               self->m_stack->setCurrentIndex(1);
                                                               Q_EMIT self->reportsShown();
                                                           }),
                         {});
}

// Rebuilds the rows from scratch, one per entry of m_reports and in the same order, so row i in
// m_rows belongs to report i. An empty list leaves the section blank.
void UploadChallanofPo::rebuildReports()
{
    // deleteLater keeps a row alive until control is back in the event loop, so a rebuild started
    // from within a row's own handler does not delete the object that is still running.
    for (QWidget *w : std::as_const(m_rows))
        w->deleteLater();
    m_rows.clear();
    ui::clearLayout(m_reportsLayout);
    QWidget *host = m_reportsLayout->parentWidget();
    for (int i = 0; i < m_reports.size(); ++i) {
        const ChallanReportList &r = m_reports.at(i);
        // A report without a file name is still listed with its date and remark; it gets the "no
        // image" picture, and openReport ignores a tap on it.
        const QString name = r.po_challan_report.value_or(QString());
        auto *row = new ui::TapFrame(host);
        row->setObjectName(QStringLiteral("challanReportRow"));
        row->setProperty("fileName", name);
        // The row keeps an index, not the report itself. That holds because the answer handler
        // replaces m_reports and rebuilds the rows in one go; changing the list alone would make
        // old rows open the wrong file.
        row->setOnTap([this, i] { openReport(i); });
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 12, 0, 12);
        rl->setSpacing(20);
        // The picture follows the file's kind, by its last extension.
        QWidget *thumb = nullptr;
        // Three cases: no name gives the "no image" picture, a name that is not of image kind
        // gives the PDF picture, and an image is loaded from its address. The empty name is tested
        // first so that kindOf is not asked about it.
        if (name.isEmpty() || ui::DocumentOpener::kindOf(name) != ui::DocumentKind::Image) {
            auto *pdf = new QLabel(row);
            pdf->setPixmap(ui::picturePixmap(name.isEmpty() ? ui::Pictures::noImage() : ui::Pictures::pdf(), 100));
            thumb = pdf;
        } else {
            thumb = new ui::RemoteImage(reportUrl(name), 100, row);
        }
        thumb->setObjectName(QStringLiteral("challanThumb"));
        thumb->setFixedSize(100, 100);
        thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(thumb, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(6);
        auto *top = new QHBoxLayout;
        top->addWidget(uploadText(QStringLiteral("Remarks"), 15, 700, row));
        top->addStretch();
        auto *date = uploadText(englishDate(r.po_challan_cretated_at, QString::fromLatin1(kShortMonthDate)), 15, 400, row);
        date->setObjectName(QStringLiteral("challanDate"));
        top->addWidget(date);
        texts->addLayout(top);
        auto *remark = uploadText(r.po_challan_remarks.value_or(QString()), 15, 400, row, true);
        remark->setObjectName(QStringLiteral("challanRemarkText"));
        // Caps a long remark at five lines plus 4 pixels: with a line spacing of 18 that is 5 * 18
        // + 4 = 94, a little under the 100 of the thumbnail.
        remark->setMaximumHeight(QFontMetrics(remark->font()).lineSpacing() * 5 + 4);
        texts->addWidget(remark);
        texts->addStretch();
        rl->addLayout(texts, 1);
        // Labels and picture let mouse events through to the row, so a tap anywhere on it counts
        // as a tap on the row. This must run after the last child is created, since findChildren
        // sees just those that exist by then.
        for (QWidget *child : row->findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_reportsLayout->addWidget(row);
        m_reportsLayout->addWidget(uploadRule(host));
        m_rows << row;
    }
}

// The range check covers callers other than the rows, since the method is public.
void UploadChallanofPo::openReport(int index)
{
    if (index < 0 || index >= m_reports.size())
        return;
    const QString name = m_reports.at(index).po_challan_report.value_or(QString());
    if (name.isEmpty())
        return; // nothing stored to open
    ui::DocumentOpener::open(name, reportUrl(name));
}

// First stage of a submit: nothing is sent here. The file is checked before the remark, so with
// both missing the user sees the file message first, and the dialog opens once both are present.
void UploadChallanofPo::submitPressed()
{
    if (m_uploaded)
        return; // stored already: the challan goes once
    if (m_files->count() == 0) {
        ui::MessageAlert::show(this, QStringLiteral("Please upload delivery challan file."));
        return;
    }
    if (m_remarkText.isEmpty()) {
        ui::MessageAlert::show(this, QStringLiteral("Please fill challan remark/comments field."));
        return;
    }
    PurchaseDialog::Options o;
    o.title = QStringLiteral("Upload Challan");
    o.message = QStringLiteral("Are you sure you want to submit this delivery challan?");
    o.buttons = {QStringLiteral("NO"), QStringLiteral("YES")};
    QPointer<UploadChallanofPo> self(this);
    // Any answer other than YES ends here with the form unchanged. The comparison uses the caption
    // text, so it must match the button list above.
    PurchaseDialog::open(this, o, [self](PurchaseDialog *, const QString &caption) {
        if (self && caption == QLatin1String("YES"))
            QTimer::singleShot(0, self, [self] {
                // The upload starts on the next turn of the event loop, after the dialog's handler
                // has returned, so an alert raised by the upload does not open from inside it. The
                // screen may be gone by then, hence the second test.
                if (self)
                    self->submitUploadChallan();
            });
        return true;
    });
}

// Second stage of a submit. It repeats the m_uploaded test because it is public and runs some time
// after the first one, but it relies on submitPressed for the presence of file and remark.
void UploadChallanofPo::submitUploadChallan()
{
    if (m_uploaded)
        return;
    MultipartBody body;
    body.setBearerToken(Settings::instance().values().uploadToken);
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("order_id"), m_orderId);
    body.addField(QStringLiteral("report_remark"), m_remarkText);
    for (const QString &path : m_files->paths()) {
        // An unreadable file stops the whole submit before any request is made. m_uploaded stays
        // false, so the user can pick another file and press SUBMIT again.
        if (!body.addLocalFile(QStringLiteral("chalanreport"), path, QStringLiteral("application/octet-stream"))) {
            ui::MessageAlert::show(this, QStringLiteral("The file %1 could not be read.").arg(QFileInfo(path).fileName()));
            return;
        }
    }
    QPointer<UploadChallanofPo> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::multipartSender(kUploadPoChallan, body),
        // Success is HTTP 200 alone with a JSON body, not read beyond a refusal.
        ui::RoadOptions().button(m_submit).only200().anyJsonBody(), ui::RequestRoad::acknowledgement([self] {
            if (!self)
                return;
            // Set before the alert is shown, so a second submit is refused even while the message
            // is still waiting to appear. The flag has no way back: another challan needs a new
            // screen.
            self->m_uploaded = true;
            self->m_submit->setEnabled(false);
            // Lets the request finish its own handling of the answer before the alert opens on top
            // of the screen.
            QTimer::singleShot(0, self, [self] {
                if (!self)
                    return;
                // CLOSE leaves the screen; a tap beside the alert closes only the
                // alert, and SUBMIT stays spent: no second upload of this challan.
                ui::MessageAlert::show(self, QStringLiteral("Uploaded successfully"), [self] {
                    if (self)
                        self->leave();
                });
            });
        }),
        [self](const ui::RoadFailure &failure) {
            // A failure leaves m_uploaded false and the file and remark in place, so the same
            // challan can be sent again.
            if (self)
                ui::MessageAlert::show(self, ui::RequestRoad::failureText(failure));
        });
}

} // namespace orvane::purchase
