/*
 * Shows the status of one checked item, either as a form for sending a report or as a read-only
 * view of the stored one. A StatusVariant supplies the texts, operations, request fields and
 * answer reader, so one widget can serve several kinds of item. build() makes the fixed frame
 * once, and rebuild() refills the content area from the members whenever the mode, the files, the
 * chosen option or the fetched reports change. Submitting runs from submitPressed() through a
 * confirmation to setSlabReport(), which uploads and then calls getLabReport() to load what was
 * stored. Callbacks that can outlive the page hold a QPointer and check it first.
 */
#include "SlabStatusScreen.h"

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

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSlabStatus, "orvane.rccchecks")

namespace orvane::rccchecks {

// Describes the slab case of the screen. Values not set here keep the defaults of StatusVariant. A
// missing slab number becomes an empty heading, and the title is the project name in capitals plus
// a fixed ending, so "Lake View" gives "LAKE VIEW - R.C.C STRUCTURE".
StatusVariant slabStatusVariant(const QString &projectName, const std::optional<QString> &slabNo,
                                const rcc::SlabCheck &slabCheck, const QString &slabId, bool reportSubmitted)
{
    StatusVariant v;
    v.title = projectName.toUpper() + QStringLiteral(" - R.C.C STRUCTURE");
    v.itemNo = slabNo.value_or(QString());
    v.getFields = FormFields{{QStringLiteral("slab_id"), slabId}, {QStringLiteral("slab_check_id"), slabCheck.slab_check_id}};
    // Reading and sending identify the slab check by the same two fields; the user id is added
    // when each request is built.
    v.setFields = v.getFields;
    v.viewModeAtStart = reportSubmitted;
    // Converts the slab answer into the StatusReport form that the screen works with, keeping the
    // order of the reports. That order matters, because the screen displays the first one.
    v.reader = reportReader<GetLabReportOkResponse>([](const GetLabReportOkResponse &r) {
        QList<StatusReport> out;
        for (const SlabReport &s : r.slab_report) {
            StatusReport one;
            one.est_complet_date = s.est_complet_date;
            one.submit_date = s.submit_date;
            one.review = s.slab_report_review;
            one.images = s.image;
            // The video entries are raw JSON values, so each one goes through videoName() to get
            // its name, while the images are taken over as they are.
            for (const QJsonValue &entry : s.report_vedio)
                one.videos.append(videoName(entry));
            out.append(one);
        }
        return out;
    });
    return v;
}

SlabStatusScreen::SlabStatusScreen(const QString &towerId, const QString &projectName, const std::optional<QString> &slabNo,
                                   const rcc::SlabCheck &slabCheck, const QString &slabId, bool reportSubmitted,
                                   QWidget *parent)
    : SlabStatusScreen(slabStatusVariant(projectName, slabNo, slabCheck, slabId, reportSubmitted), parent)
{
    Q_UNUSED(towerId);
}

// The starting mode is read from m_variant and not from the parameter, which has already been
// moved from; this needs m_variant to be declared before m_submitted. When modeFromReports is set
// the page starts as a form whatever viewModeAtStart says, and the fetched reports then decide.
SlabStatusScreen::SlabStatusScreen(StatusVariant variant, QWidget *parent)
    : QWidget(parent), m_variant(std::move(variant)), m_submitted(m_variant.viewModeAtStart && !m_variant.modeFromReports)
{
    build();
}

// Runs once, from the constructor. Only m_content is refilled later, so the title, heading, band,
// scroll area and bottom bar keep their widgets for the life of the page.
void SlabStatusScreen::build()
{
    setObjectName(m_variant.objectName);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QLatin1Char('#') + m_variant.objectName).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_title = new ui::TitleBar(m_variant.title, this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { close(); });
    lay->addWidget(m_title);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("statusBody"));
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 12, 0, 16);
    bl->setSpacing(10);
    ui::AppText::Style head;
    head.fontSize = 18;
    head.align = Qt::AlignCenter;
    bl->addWidget(new ui::AppText(m_variant.itemNo, head, body));
    auto *band = new QLabel(m_variant.band, body);
    band->setAlignment(Qt::AlignCenter);
    band->setFixedHeight(40);
    ui::setLook(band, ui::Look().fill(ui::Role::Primary).ink(ui::Role::OnPrimary).font(ui::Theme::Size::Subtitle));
    bl->addWidget(band);
    m_content = new QWidget(body);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(20, 6, 20, 0);
    m_contentLayout->setSpacing(10);
    bl->addWidget(m_content);
    bl->addStretch();
    scroll->setWidget(body);
    lay->addWidget(scroll, 1);

    QList<QPushButton *> buttons;
    m_bar = bottomBar({QStringLiteral("SUBMIT")}, &buttons, this);
    // One caption was passed, so the list holds exactly one button and first() is valid.
    m_submit = buttons.first();
    connect(m_submit, &QPushButton::clicked, this, [this] { submitPressed(); });
    lay->addWidget(m_bar);

    // The content is drawn before the request so that the page is not blank while waiting. A page
    // that starts as a plain entry form has nothing to load and sends no request.
    rebuild();
    if (m_submitted || m_variant.modeFromReports)
        getLabReport();
}

// Fetches the stored reports and redraws the page from them. When `finished` is given it is called
// after success and after failure alike, so a caller can continue either way. Without it a failure
// changes nothing on the page.
void SlabStatusScreen::getLabReport(std::function<void()> finished)
{
    FormFields fields{{QStringLiteral("user_id"), SessionService::userId()}};
    for (const auto &f : m_variant.getFields.items())
        fields.set(f.first, f.second);
    QPointer<SlabStatusScreen> self(this);
    // The answer may arrive after the page has been destroyed, hence the check. `finished` still
    // runs in that case, so it has to guard its own use of the page.
    auto shown = [self](const QList<StatusReport> &reports) {
        if (!self)
            return;
        self->m_report = reports;
        // Only the first report supplies the pictures and videos. An empty answer clears both
        // lists so that files from an earlier fetch do not stay on screen.
        if (!reports.isEmpty()) {
            self->m_images = reports.first().images;
            self->m_videos = reports.first().videos;
        } else {
            self->m_images.clear();
            self->m_videos.clear();
        }
        // Here the answer picks the mode: no reports shows the entry form, one or more shows the
        // read-only view. It has to be set before rebuild(), which reads it.
        if (self->m_variant.modeFromReports)
            self->m_submitted = !reports.isEmpty();
        self->rebuild();
    };
    if (!finished) {
        ui::RequestRoad::run(this, ui::RequestRoad::formSender(m_variant.getOperation, fields), ui::RoadOptions::quiet(),
                             m_variant.reader(shown), {});
        return;
    }
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(m_variant.getOperation, fields), ui::RoadOptions::quiet(),
        m_variant.reader([shown, finished](const QList<StatusReport> &reports) {
            shown(reports);
            finished();
        }),
        [finished](const ui::RoadFailure &) { finished(); });
}

void SlabStatusScreen::rebuild()
{
    // These members point into the content about to be cleared, so they are reset first.
    // buildEntry() sets them again; in read-only mode they stay null or empty, which is why users
    // of m_comment test it. The typed text survives in m_commentText.
    m_comment = nullptr;
    m_optionButtons.clear();
    m_addFile = nullptr;
    ui::clearLayout(m_contentLayout);
    if (m_submitted)
        buildReadOnly(m_contentLayout, m_content);
    else
        buildEntry(m_contentLayout, m_content);
    m_bar->setVisible(!m_submitted);
}

static ui::AppText *plainText(const QString &text, QWidget *parent)
{
    ui::AppText::Style s;
    s.fontSize = 16;
    s.wrap = true;
    auto *t = new ui::AppText(text, s, parent);
    return t;
}

void SlabStatusScreen::buildReadOnly(QVBoxLayout *lay, QWidget *host)
{
    // A stored answer may hold no report at all; say so instead of reading past the end.
    if (m_report && m_report->isEmpty()) {
        ui::AppText::Style s;
        s.fontSize = 16;
        s.align = Qt::AlignCenter;
        auto *empty = new ui::AppText(QStringLiteral("No Record Found"), s, host);
        empty->setObjectName(QStringLiteral("noReport"));
        empty->setMinimumHeight(160);
        lay->addWidget(empty);
        return;
    }
    // At this point the reports are either not loaded yet or not empty. Before loading, a default
    // StatusReport stands in, so the headings appear with blank values until the answer triggers
    // another rebuild.
    const StatusReport first = m_report && !m_report->isEmpty() ? m_report->first() : StatusReport{};
    lay->addWidget(boldText(QStringLiteral("Estimated Date"), 16, host));
    auto *est = plainText(first.est_complet_date.value_or(QString()), host);
    est->setObjectName(QStringLiteral("estimatedDate"));
    lay->addWidget(est);
    lay->addWidget(boldText(QStringLiteral("Completion Date"), 16, host));
    auto *done = plainText(first.submit_date.value_or(QString()), host);
    done->setObjectName(QStringLiteral("completionDate"));
    lay->addWidget(done);
    lay->addWidget(boldText(m_variant.imagesHeading, 16, host));

    auto *row = new QWidget(host);
    row->setObjectName(QStringLiteral("reportImages"));
    auto *rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(12);
    for (const QString &name : std::as_const(m_images)) {
        const QUrl url = Settings::instance().mediaUrl(m_variant.mediaFolder, name);
        auto *thumb = new ui::RemoteImage(url, QSize(100, 100), row);
        thumb->setObjectName(QStringLiteral("reportImage"));
        connect(thumb, &ui::RemoteImage::clicked, this, [name, url] { ui::DocumentOpener::openImage(name, url); });
        rl->addWidget(thumb);
    }
    for (const QString &name : std::as_const(m_videos)) {
        auto *box = new PictureButton(Pictures::videoCamera(80), QSize(120, 120), row);
        box->setObjectName(QStringLiteral("reportVideo"));
        box->setIconSize(QSize(80, 80));
        ui::setLook(box, ui::OutlinedButton::look(ui::ButtonShape()
                                                      .corners(8)
                                                      .pad(-1, -1)
                                                      .outlined(ui::Role::SoftOutline)
                                                      .whenDisabled(std::nullopt, ui::Role::Ink, ui::Role::SoftOutline),
                                                  ui::Role::Tint, ui::Role::Ink));
        // The name and folder are captured by value because the click comes long after this loop
        // has ended. A video entry without a name still gets a box, but clicking it does nothing.
        connect(box, &QPushButton::clicked, this, [name, folder = m_variant.mediaFolder] {
            if (!name.isEmpty())
                ui::DocumentOpener::openVideo(Settings::instance().mediaUrl(folder, name));
        });
        rl->addWidget(box);
    }
    rl->addStretch();
    // The row already belongs to `host`, so leaving it out of the layout would not remove it; it
    // is deleted instead.
    if (!m_images.isEmpty() || !m_videos.isEmpty())
        lay->addWidget(row);
    else
        row->deleteLater();
    // This looks at pictures alone. A report with one video and no pictures shows both the video
    // row and this text.
    if (m_images.isEmpty())
        lay->addWidget(plainText(QStringLiteral("No Image Uploaded"), host));
    lay->addWidget(boldText(m_variant.reviewHeading, 16, host));
    auto *review = plainText(first.review.value_or(QString()), host);
    review->setObjectName(QStringLiteral("review"));
    lay->addWidget(review);
}

// Draws the form purely from m_files, m_option and m_commentText. That is what lets every change
// be handled by updating a member and calling rebuild().
void SlabStatusScreen::buildEntry(QVBoxLayout *lay, QWidget *host)
{
    lay->addWidget(boldText(m_variant.itemNo, 16, host));
    lay->addWidget(plainText(QStringLiteral("Completed On : -"), host));
    lay->addWidget(divider(host));
    lay->addWidget(boldText(m_variant.imagesHeading, 16, host));

    auto *row = new QWidget(host);
    row->setObjectName(QStringLiteral("pickedFiles"));
    auto *rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(12);
    m_addFile = new PictureButton(Pictures::addFile(140), QSize(140, 140), row);
    m_addFile->setObjectName(QStringLiteral("addFile"));
    m_addFile->setAccessibleName(QStringLiteral("Add file"));
    connect(m_addFile, &QPushButton::clicked, this, [this] { pickFile(); });
    rl->addWidget(m_addFile);
    // Previews are made anew on each rebuild, so each picked picture is read from disk again.
    // Videos get the camera picture, as their content is not decoded here.
    for (const QString &path : std::as_const(m_files)) {
        auto *preview = new QLabel(row);
        preview->setObjectName(QStringLiteral("filePreview"));
        preview->setFixedSize(140, 140);
        if (ui::DocumentOpener::isVideo(path)) {
            preview->setPixmap(Pictures::videoCamera(140));
            ui::setLook(preview, ui::Look().fill(ui::Role::Tint).radius(8));
            preview->setProperty("kind", QStringLiteral("video"));
        } else {
            preview->setPixmap(localPicture(path, QSize(140, 140)));
            preview->setProperty("kind", QStringLiteral("picture"));
        }
        rl->addWidget(preview);
    }
    rl->addStretch();
    lay->addWidget(row);
    ui::AppText::Style cs;
    cs.fontSize = 12;
    cs.align = Qt::AlignRight | Qt::AlignVCenter;
    auto *counter = new ui::AppText(QString::number(m_files.size()) + QStringLiteral("/") + QString::number(kMaxFiles), cs, host);
    counter->setObjectName(QStringLiteral("fileCounter"));
    lay->addWidget(counter);
    lay->addWidget(divider(host));
    lay->addWidget(boldText(m_variant.reviewHeading, 16, host));

    auto *options = new QWidget(host);
    auto *ol = new QHBoxLayout(options);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->setSpacing(12);
    for (int i = 0; i < kOptions.size(); ++i) {
        // m_option is empty until the user chooses, and an empty optional equals no index, so at
        // first no button is marked.
        const bool chosen = m_option == i;
        const ui::Role outline = chosen ? ui::Role::Primary : ui::Role::SoftOutline;
        auto *b = new ui::OutlinedButton(kOptions.at(i), options, {},
                                         ui::ButtonShape()
                                             .tall(40)
                                             .plainWidth()
                                             .corners(6)
                                             .pad(0, 18)
                                             .text(ui::Theme::Size::Medium)
                                             .inked(ui::Role::Ink)
                                             .outlined(outline, chosen ? 2 : 1)
                                             .whenDisabled(std::nullopt, ui::Role::Ink, outline));
        b->setProperty("chosen", chosen);
        connect(b, &QPushButton::clicked, this, [this, i] { chooseOption(i); });
        ol->addWidget(b);
        m_optionButtons.append(b);
    }
    ol->addStretch();
    lay->addWidget(options);

    // Index 3 is the option that takes free text, and submitPressed() and setSlabReport() test the
    // same number. Reordering kOptions means changing all three places.
    if (m_option == 3) {
        m_comment = new QPlainTextEdit(host);
        m_comment->setObjectName(QStringLiteral("commentField"));
        QFont f(ui::appFontFamily());
        f.setPixelSize(15);
        m_comment->setFont(f);
        m_comment->setPlaceholderText(QStringLiteral("Please Enter Text"));
        m_comment->setTabChangesFocus(true);
        // Room for six lines of text plus 18 px: with a line spacing of 20 the field is 138 px
        // high.
        m_comment->setFixedHeight(QFontMetrics(f).lineSpacing() * 6 + 18);
        ui::setLook(m_comment, noteFieldLook());
        // The text is restored before textChanged is connected, so filling the field does not run
        // the handler. This keeps what was typed when a rebuild replaces the field.
        m_comment->setPlainText(m_commentText);
        connect(m_comment, &QPlainTextEdit::textChanged, this, [this] {
            if (m_comment)
                m_commentText = m_comment->toPlainText();
        });
        lay->addWidget(m_comment);
    }
}

void SlabStatusScreen::pickFile()
{
    if (m_files.size() >= kMaxFiles)
        return;
    QPointer<SlabStatusScreen> self(this);
    ui::FilePicker::pick(this, m_variant.imagesHeading,
                         QStringLiteral("Pictures and videos (*.jpg *.jpeg *.png *.mp4 *.JPG *.JPEG *.PNG *.MP4)"), false,
                         [self](const QStringList &paths) {
                             // The conditions are tested again because the page may have changed
                             // while the picker was open: it may be gone, full or already
                             // submitted. An empty list means that nothing was picked.
                             if (!self || paths.isEmpty() || self->m_files.size() >= kMaxFiles || self->m_submitted)
                                 return;
                             // One file is added per pick, and a path chosen twice is listed
                             // twice.
                             self->m_files.append(paths.first());
                             self->rebuild();
                         });
}

void SlabStatusScreen::chooseOption(int index)
{
    m_option = index;
    rebuild();
    // The field exists only after rebuild(), and only for the free-text option, so the focus is
    // set last and behind a check.
    if (m_comment)
        m_comment->setFocus();
}

void SlabStatusScreen::submitPressed()
{
    if (m_sending || m_submitted)
        return;
    // Needs at least one file and a chosen option, and for option 3 also some text. One file with
    // option 1 passes; one file with option 3 and an empty comment brings up the message instead.
    const bool valid = !m_files.isEmpty() && m_option && (*m_option != 3 || !m_commentText.isEmpty());
    if (!valid) {
        ui::PlainDialog::show(this, QStringLiteral("Please choose or add comments on slab."));
        return;
    }
    QPointer<SlabStatusScreen> self(this);
    ui::PlainDialog::confirm(this, QStringLiteral("Are you sure you want to submit this report?"), [self] {
        if (self)
            self->setSlabReport();
    });
}

// Builds the upload from the form and sends it. The checks are repeated because this runs from the
// confirmation, some time after submitPressed() made its own; the option in particular is
// dereferenced below.
void SlabStatusScreen::setSlabReport()
{
    if (m_sending || !m_option)
        return;
    MultipartBody body;
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    for (const auto &f : m_variant.setFields.items())
        body.addField(f.first, f.second);
    // The message is the typed comment for option 3 and the option's caption otherwise. The reason
    // field is sent in either case, blank unless the variant asks for the comment there.
    body.addField(QStringLiteral("message"), *m_option == 3 ? m_commentText : kOptions.at(*m_option));
    body.addField(QStringLiteral("reason"), m_variant.reasonIsComment ? m_commentText : QString());
    for (const QString &path : std::as_const(m_files)) {
        const QString part = ui::DocumentOpener::isVideo(path) ? QStringLiteral("slab_vedio[]") : QStringLiteral("slabimage[]");
        // A file may have been moved or deleted since it was picked. Returning here happens before
        // m_sending is set, so the form stays usable and nothing has been sent.
        if (!body.addLocalFile(part, path, QString())) {
            ui::MessageAlert::show(this, QStringLiteral("The file %1 could not be read.").arg(QFileInfo(path).fileName()));
            return;
        }
    }
    // Set before the upload starts, so that a second press or a second confirmation cannot send
    // the report twice while the first is under way.
    m_sending = true;
    m_submit->setEnabled(false);
    QPointer<SlabStatusScreen> self(this);
    ui::RequestRoad::upload<ResponseMessageSuccess>(
        this, m_variant.setOperation, body, ui::RoadOptions().anyJsonBody(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            self->m_sending = false;
            // This order reloads the report, closes the page and then shows the message. The page
            // is marked as submitted at once, so that submitting and adding files are refused
            // during the reload. As getLabReport() calls back after a failure too, a failed reload
            // does not keep the page open.
            if (self->m_variant.closeBeforeSuccessMessage) {
                self->m_submitted = true;
                self->m_files.clear();
                qCInfo(lcSlabStatus) << "status report submitted";
                self->getLabReport([self] {
                    if (!self)
                        return;
                    self->close();
                    // The message belongs to the page the user is back on.
                    if (QWidget *beneath = ui::Navigator::instance().current())
                        ui::PlainDialog::show(beneath, QStringLiteral("You have successfully submitted slab report."));
                });
                return;
            }
            // In this order the page stays open under the message. It switches to the read-only
            // view straight away, the reload fills in the stored values when it arrives, and the
            // page closes from the dialog's callback.
            self->getLabReport();
            self->m_submitted = true;
            self->m_files.clear();
            self->rebuild();
            qCInfo(lcSlabStatus).noquote() << "SUCCESS";
            ui::PlainDialog::show(self, QStringLiteral("You have successfully submitted slab report."), [self] {
                if (self)
                    self->close();
            });
        },
        [self](const ui::RoadFailure &failure) {
            if (!self)
                return;
            // Undoes the lock set before the upload. The files, option and comment were not
            // touched, so the user can press SUBMIT again without entering anything anew.
            self->m_sending = false;
            self->m_submit->setEnabled(true);
            ui::MessageAlert::show(self, uploadFailureText(failure));
        });
}

void SlabStatusScreen::close() { ui::Navigator::instance().popPage(this); }

} // namespace orvane::rccchecks
