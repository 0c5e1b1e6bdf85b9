/*
 * Shows the issues reported on a drawing and lets the user report more, through one screen whose
 * field sets, operations and list reader come from an IssueVariant. Two independent requests feed
 * it: the issue list decides which page of the stack is in view, and the recipient list decides
 * whether the form rows are visible. Each form row gathers a file, recipients and remarks; the
 * screen checks the rows, asks for confirmation and sends them as one multipart body. A successful
 * upload or resolution leads back to refresh(), so the cards follow the server's answer and are
 * not edited in place. Answers can arrive after the screen is gone, hence the QPointer guards.
 */
#include "modules/rcc/IssueRccReport.h"

#include "core/Preferences.h"
#include "ui/ChoiceDialog.h"
#include "modules/rcc/IssueCard.h"
#include "modules/rcc/RccCommon.h"
#include "modules/rcc/RccWidgets.h"
#include "modules/rcc/IssueRecords.h"
#include "net/UploadContentType.h"
#include "ui/Alerts.h"
#include "ui/CardDialog.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/TitleBar.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"
#include "ui/Marks.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcRcc)

namespace orvane::rcc {

namespace {
// These values are indexes into m_stack, so they must match the order in which the constructor
// adds the waiting, content and retry pages.
enum IssuePage { PageWaiting = 0, PageContent = 1, PageIssueFailed = 2 };
// The list's rows: the issues, then the new report's rows.
constexpr int kIssueRow = 0, kFormRow = 1;

QString pictureFilter()
{
    // Both letter cases are listed because a file dialog may match patterns case-sensitively.
    return QStringLiteral("Pictures and videos (*.jpg *.jpeg *.png *.mp4 *.JPG *.JPEG *.PNG *.MP4)");
}

bool isVideo(const QString &path) { return ui::DocumentOpener::isVideo(QFileInfo(path).fileName()); }
} // namespace

// ---- AddIssueRow -------------------------------------------------------------------

AddIssueRow::AddIssueRow(const QString &issueIn, bool removable, QWidget *parent, bool outlinedAttach) : QFrame(parent)
{
    setObjectName(QStringLiteral("addIssueRow"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 16, 0, 16);
    outer->setSpacing(20);

    auto *left = new QVBoxLayout;
    left->setSpacing(8);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("issuePictureArea"));
    m_picture->setFixedSize(140, 140);
    m_picture->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so its mouse releases are caught in eventFilter().
    m_picture->installEventFilter(this);
    left->addWidget(m_picture);
    auto *attach = outlinedAttach ? ui::cardOutlineButton(QStringLiteral("Attach Photo"), QStringLiteral("rccOutline"), this)
                                  : blackButton(QStringLiteral("Attach Photo"), this);
    attach->setFixedWidth(140);
    connect(attach, &QPushButton::clicked, this, [this] { pickFile(); });
    left->addWidget(attach);
    left->addStretch(1);
    outer->addLayout(left);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    grid->addWidget(ui::cardLabel(QStringLiteral("Issue In :"), 14, 700, Qt::black, this), 0, 0);
    auto *in = ui::cardLabel(issueIn, 14, 400, Qt::black, this);
    grid->addWidget(in, 0, 1);
    grid->addWidget(ui::cardLabel(QStringLiteral("Reported To : "), 14, 700, Qt::black, this), 1, 0);
    m_recipients = new QLineEdit(this);
    m_recipients->setObjectName(QStringLiteral("reportedToField"));
    m_recipients->setReadOnly(true);
    m_recipients->setPlaceholderText(QStringLiteral("Enter Reported"));
    m_recipients->setCursor(Qt::PointingHandCursor);
    QAction *drop = m_recipients->addAction(art::markIcon(art::Mark::DropDown, 18), QLineEdit::TrailingPosition);
    connect(drop, &QAction::triggered, this, &AddIssueRow::recipientsRequested);
    // The filter catches clicks on the field itself. The drop-down icon is a separate button
    // inside the field, which is why its action is connected as well; both routes end in
    // recipientsRequested.
    m_recipients->installEventFilter(this);
    grid->addWidget(m_recipients, 1, 1);
    grid->addWidget(ui::cardLabel(QStringLiteral("Remarks : "), 14, 700, Qt::black, this), 2, 0, Qt::AlignTop);
    m_remarks = new QPlainTextEdit(this);
    m_remarks->setObjectName(QStringLiteral("remarksField"));
    m_remarks->setPlaceholderText(QStringLiteral("Add Slab Review/Comments"));
    m_remarks->setTabChangesFocus(true);
    // 6 * 19 + 18 gives a fixed height of 132 pixels.
    m_remarks->setFixedHeight(6 * 19 + 18); // six lines
    grid->addWidget(m_remarks, 2, 1);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid, 1);

    if (removable) {
        auto *close = ui::cardMarkButton(art::markIcon(art::Mark::Close, 22), 22, QStringLiteral("Remove"), this);
        close->setObjectName(QStringLiteral("removeIssueRow"));
        connect(close, &QToolButton::clicked, this, &AddIssueRow::removeRequested);
        outer->addWidget(close, 0, Qt::AlignTop);
    }
    // Draws the add-file picture, as m_file is still empty at this point.
    updatePreview();
}

QString AddIssueRow::remarks() const { return m_remarks->toPlainText(); }
QString AddIssueRow::recipientNames() const { return m_recipients->text(); }

// Names and ids are set together because they serve different steps: submit() checks the names,
// upload() sends the ids. Moving the cursor to 0 keeps the start of a long list of names in view.
void AddIssueRow::setRecipients(const RecipientText &text)
{
    m_recipients->setText(text.names);
    m_recipients->setCursorPosition(0);
    m_ids = text.ids;
}

bool AddIssueRow::eventFilter(QObject *obj, QEvent *ev)
{
    // The type is tested before the cast, since only then is the event known to be a QMouseEvent.
    // Acting on the release and returning true ends its handling here; presses and other buttons
    // still reach the widgets.
    if (ev->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(ev)->button() == Qt::LeftButton) {
        if (obj == m_picture) {
            pickFile();
            return true;
        }
        if (obj == m_recipients) {
            Q_EMIT recipientsRequested();
            return true;
        }
    }
    return QFrame::eventFilter(obj, ev);
}

void AddIssueRow::pickFile()
{
    // The row can be removed while the picker is open, so the answer goes through a guarded
    // pointer.
    QPointer<AddIssueRow> self(this);
    ui::FilePicker::pick(this, QStringLiteral("Attach Photo"), pictureFilter(), false, [self](const QStringList &paths) {
        if (!self || paths.isEmpty())
            return; // cancelled: nothing changes
        const QFileInfo info(paths.first());
        qCInfo(lcRcc).noquote() << "FILE SELECTED" << info.size() << info.suffix();
        self->setFile(paths.first());
    });
}

// The path is stored unchecked. A picture that cannot be decoded shows the no-image drawing but
// stays in m_file, so upload() will still try to attach it.
void AddIssueRow::setFile(const QString &path)
{
    m_file = path;
    updatePreview();
}

// Chooses by m_file among the add-file picture, a video tile and the decoded image, and records
// the outcome in m_preview. The pixmap has 280 by 280 pixels at ratio 2, so all drawing below uses
// coordinates from 0 to 140.
void AddIssueRow::updatePreview()
{
    const QSize side(140, 140);
    QPixmap pm(side * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, 140, 140);
    if (m_file.isEmpty()) {
        m_preview = Preview::Placeholder;
        p.drawPixmap(r, ui::picturePixmap(ui::Pictures::addFile(), 140), QRectF()); // the add-file picture of every upload
    } else if (isVideo(m_file)) {
        m_preview = Preview::Video;
        p.setPen(Qt::NoPen);
        p.setBrush(ui::Theme::color(ui::Role::Tint));
        p.drawRoundedRect(r, 8, 8);
        art::drawMark(p, r.adjusted(35, 35, -35, -35), art::Mark::Video);
    } else {
        QImageReader reader(m_file);
        // Applies the orientation stored in the image. The reader's size is the one before that
        // turn, which does no harm here because the target is square and covers the area either
        // way.
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        // For a 4000 by 3000 photo the expanding scale gives 373 by 280: the shorter side just
        // fills the area and the full image is never held in memory. If the format cannot tell its
        // size beforehand, the image is read unscaled.
        if (full.isValid()) {
            // Read only as many pixels as the area shows.
            const QSize scaled = full.scaled(side * 2, Qt::KeepAspectRatioByExpanding);
            reader.setScaledSize(scaled);
        }
        const QImage img = reader.read();
        if (img.isNull()) {
            m_preview = Preview::Placeholder;
            art::drawNoImage(p, r);
        } else {
            m_preview = Preview::Picture;
            QPainterPath clip;
            clip.addRoundedRect(r, 8, 8);
            p.setClipPath(clip);
            // Cuts the centred square so that the picture is not stretched. With 373 by 280 the
            // cut starts at x = (373 - 280) / 2 = 46, y = 0 and is 280 on each side.
            const QImage sq = img.copy((img.width() - qMin(img.width(), img.height())) / 2,
                                       (img.height() - qMin(img.width(), img.height())) / 2,
                                       qMin(img.width(), img.height()), qMin(img.width(), img.height()));
            p.drawImage(r, sq);
        }
    }
    // Painting must be finished before the label takes the pixmap.
    p.end();
    m_picture->setPixmap(pm);
}

// ---- IssueRccReport ---------------------------------------------------------------

IssueVariant rccIssueVariant(const NotificationArgs &args)
{
    // Ids absent from the notification are sent as empty strings, so the fields are present in
    // every request. The upload fields are split in two because upload() places extra_comment
    // between them.
    IssueVariant v;
    v.title = args.project_name.toUpper() + QStringLiteral(" - R.C.C STRUCTURE");
    v.listFields = FormFields{{QStringLiteral("slab_check_id"), args.response.slab_check_id.value_or(QString())},
                              {QStringLiteral("slab_check_type"), args.response.slab_check_type.value_or(QString())},
                              {QStringLiteral("slab_id"), args.response.slab_id.value_or(QString())}};
    v.uploadFieldsBefore = FormFields{{QStringLiteral("slab_id"), args.response.slab_id.value_or(QString())},
                                      {QStringLiteral("slab_check_id"), args.response.slab_check_id.value_or(QString())}};
    v.uploadFieldsAfter = FormFields{{QStringLiteral("slab_check_type"), args.response.slab_check_type.value_or(QString())}};
    v.issueIn = args.response.drawing_id.value_or(QString());
    // Separates "no issues" from "not understood". A full answer gives its list, or an empty one
    // if it reports a refusal. If the full form cannot be parsed, the body is tried as a bare
    // message: a refusal there also means an empty list, while anything else returns the first
    // parse error, which brings up the retry page.
    v.readList = [](const QByteArray &body) -> Result<QList<SlabIssueReport>> {
        auto parsed = parseEnvelope<RccIssueReportsDataResponse>(body);
        if (parsed)
            return isSuccess(parsed.value()) ? parsed->slab_issue_report : QList<SlabIssueReport>{};
        auto bare = parseEnvelope<ResponseMessageSuccess>(body);
        if (bare && !isSuccess(bare.value()))
            return QList<SlabIssueReport>{}; // a refusal without the list: no cards
        return Result<QList<SlabIssueReport>>::failure(parsed.error());
    };
    return v;
}

IssueRccReport::IssueRccReport(const NotificationArgs &args, QWidget *parent)
    : IssueRccReport(rccIssueVariant(args), args, parent)
{
}

IssueRccReport::IssueRccReport(IssueVariant variant, const NotificationArgs &args, QWidget *parent)
    : QWidget(parent), m_variant(std::move(variant)), m_args(args)
{
    setObjectName(m_variant.objectName);
    styleRccScreen(this);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *header = new ui::TitleBar(title(), this); // centred on a black bar
    connect(header, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(header);

    m_stack = new QStackedWidget(this);
    auto *waiting = new QWidget(m_stack);
    auto *wl = new QVBoxLayout(waiting);
    wl->addStretch(1);
    wl->addWidget(new ui::BusyAnimation(false, waiting), 0, Qt::AlignCenter);
    wl->addStretch(1);
    m_stack->addWidget(waiting);

    auto *content = new QWidget(m_stack);
    auto *cl = new QVBoxLayout(content);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    // The header row and the "ISSUE REPORTED" bar head the list and scroll
    // with it: the whole body scrolls as one.
    auto *head = new QWidget(content);
    head->setObjectName(QStringLiteral("issueHead"));
    auto *hl = new QVBoxLayout(head);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(16, 8, 16, 8);
    auto *drawingTitle = ui::cardLabel(m_args.response.drawing_title.value_or(QString()), 16, 700, Qt::black, head);
    drawingTitle->setObjectName(QStringLiteral("drawingTitle"));
    drawingTitle->setAlignment(Qt::AlignCenter);
    // Matches the 120 pixel width of the ADD ISSUE button on the other side, so the title is
    // centred on the whole row. Change both together.
    top->addSpacing(120);
    top->addWidget(drawingTitle, 1);
    auto *add = blackButton(QStringLiteral("ADD ISSUE"), head);
    add->setFixedWidth(120);
    connect(add, &QPushButton::clicked, this, [this] { addRow(); });
    top->addWidget(add);
    hl->addLayout(top);
    auto *bar = new QWidget(head);
    bar->setObjectName(QStringLiteral("issueBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(bar, ui::Look(QStringLiteral("#issueBar")).fill(ui::Role::Primary));
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(16, 10, 16, 10);
    auto *barTitle = ui::cardLabel(QStringLiteral("ISSUE REPORTED"), 15, 700, Qt::white, bar);
    barTitle->setAlignment(Qt::AlignCenter);
    bl->addWidget(barTitle);
    hl->addWidget(bar);

    // A card for each issue in view, then the rows of the new report. The
    // rows are one widget the list keeps (what is typed in them stays).
    m_list = new ui::CardScroller(content);
    m_list->setObjectName(QStringLiteral("issueList"));
    m_list->setPadding(QMargins(16, 4, 16, 16));
    m_list->setSpacing(0);
    m_list->setHeader(head);
    // Created once and hidden until the list asks for it. The form row's factory below hands out
    // this same widget each time instead of a new one, so no more than one row may ever be of the
    // kind kFormRow.
    m_formBox = new QWidget(this);
    m_formBox->hide();
    auto *fl = new QVBoxLayout(m_formBox);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(0);
    m_rowsHost = new QWidget(m_formBox);
    m_rowsLayout = new QVBoxLayout(m_rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    fl->addWidget(m_rowsHost);
    m_list->setRowFactory([](QWidget *parent) { return new QWidget(parent); },
                          [this](QWidget *slot, const QVariant &, int row) { bindIssue(slot, row); }, kIssueRow);
    m_list->setRowFactory(
        [this](QWidget *parent) {
            m_formBox->setParent(parent);
            return m_formBox;
        },
        [](QWidget *, const QVariant &, int) {}, kFormRow);
    // The form is the row just past the issues: with 2 issues, rows 0 and 1 are cards and row 2 is
    // the form.
    m_list->setKindOf([this](int row) { return row < m_issues.size() ? kIssueRow : kFormRow; });
    m_list->setFullWidth(kFormRow);
    // Before any issue has been read the list consists of the form row alone.
    m_list->setRowCount(1);
    cl->addWidget(m_list, 1);
    m_stack->addWidget(content);

    // Must be the third page added, and must exist before refresh(), because a failed answer
    // writes its text to m_failText.
    m_stack->addWidget(retryPanel(m_stack, &m_failText, [this] { refresh(); }));
    root->addWidget(m_stack, 1);

    m_submit = new ui::PrimaryButton(QStringLiteral("SUBMIT"), this, {},
                                     ui::ButtonShape().tall(56).corners(0).pad(0, 0).text(ui::Theme::Size::Button,
                                                                                          ui::Theme::Weight::Bold));
    m_submit->setObjectName(QStringLiteral("submitBar"));
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    root->addWidget(m_submit);

    // The order matters: the first form row needs m_rowsLayout, updateBody() needs the stack and
    // the rows' host, and the requests start last, when everything their answers touch is in
    // place.
    resetRows();
    updateBody();
    refresh();
}

QString IssueRccReport::title() const { return m_variant.title; }

QList<IssueCard *> IssueRccReport::cards() const
{
    // Slots are laid out first so that the cards looked for below exist. The form's slot has no
    // IssueCard as a direct child and is passed over.
    m_list->layoutRows();
    QList<IssueCard *> out;
    for (QWidget *slot : m_list->cards())
        if (auto *card = slot->findChild<IssueCard *>(QString(), Qt::FindDirectChildrenOnly))
            out.append(card);
    return out;
}

// An issue's slot holds its card; a slot that comes to show another issue
// gets a new card (its picture asked for as it comes into view).
void IssueRccReport::bindIssue(QWidget *slot, int row)
{
    // The form row's index equals the issue count, so it is turned away here along with anything
    // beyond it.
    if (row < 0 || row >= m_issues.size())
        return;
    if (!slot->layout()) {
        auto *l = new QVBoxLayout(slot);
        l->setContentsMargins(0, 0, 0, 0);
    }
    const SlabIssueReport &issue = m_issues.at(row);
    IssueCard *card = slot->findChild<IssueCard *>(QString(), Qt::FindDirectChildrenOnly);
    // A card is kept only if all three match. The generation catches an issue that came back with
    // the same id but a new status. The row catches issues without an id: two of them compare
    // equal, so the id alone could leave the wrong card in a reused slot.
    if (card && card->property("issueGeneration").toULongLong() == m_shownGeneration
        && card->issue().mst_slab_issuer_report_id == issue.mst_slab_issuer_report_id && slot->property("issueRow").toInt() == row)
        return;
    delete card;
    // The handler holds its own copy of the issue, because m_issues may be replaced before the
    // button is pressed.
    card = new IssueCard(issue, IssueCard::Kind::SlabReport, [this, issue] { resolve(issue); }, slot);
    card->setProperty("issueGeneration", m_shownGeneration);
    slot->setProperty("issueRow", row);
    slot->layout()->addWidget(card);
}

// Starts both requests without waiting for either. m_body is left alone, so the page in view stays
// until the issue list answers.
void IssueRccReport::refresh()
{
    fetchDropDown();
    fetchIssues();
}

void IssueRccReport::fetchDropDown()
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_args.project_id);
    QPointer<IssueRccReport> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kGetIssueInType, fields), ui::RoadOptions::quiet(),
        [self](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (!self)
                return std::nullopt;
            if (r.transportFailed())
                return ui::RequestRoad::statusFailure(r); // no answer: keep what we have
            if (r.statusOk()) {
                auto parsed = parseEnvelope<RccIssueReportDropdownDataResponse>(r.body);
                if (parsed && isSuccess(parsed.value())) {
                    self->m_recipients = parsed->report_to; // every entry unmarked
                    // Nothing here sets this back to false: once a recipient list has arrived, the
                    // form rows stay visible even if a later refusal empties the list.
                    self->m_loaded = true;
                    self->updateBody();
                    return std::nullopt;
                }
                if (!parsed) {
                    // Neither the list nor a refusal: an unreadable answer changes nothing.
                    auto bare = parseEnvelope<ResponseMessageSuccess>(r.body);
                    // A bare answer that reads as a refusal falls through to the clearing below,
                    // the same as a refusal by status.
                    if (!bare || isSuccess(bare.value()))
                        return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
                }
            }
            // Refused by status or error_code: no recipients to offer.
            self->m_recipients.clear();
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, QString(), r.body};
        },
        {});
}

void IssueRccReport::fetchIssues()
{
    // Numbers the requests so that only the latest counts. If a second refresh starts while
    // request 1 is out, the counter is 2 and the late answer to 1 is dropped, whatever order the
    // two arrive in.
    const quint64 generation = ++m_listGeneration;
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    for (const auto &f : m_variant.listFields.items())
        fields.set(f.first, f.second);
    QPointer<IssueRccReport> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(m_variant.listOperation, fields), ui::RoadOptions::quiet(),
        [self, generation](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (!self || generation != self->m_listGeneration)
                return std::nullopt; // a newer request decides what is shown
            std::optional<ui::RoadFailure> failure;
            // Three cases: no answer keeps m_issues but shows the retry page; an error status
            // empties the list and still counts as shown, so the form stays usable without cards;
            // an OK status leaves the verdict to the variant's reader.
            if (r.transportFailed()) {
                failure = ui::RequestRoad::statusFailure(r);
            } else if (!r.statusOk()) {
                self->m_issues.clear();
            } else {
                auto read = self->m_variant.readList(r.body);
                if (read)
                    self->m_issues = read.value();
                else
                    failure = ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, read.error(), r.body};
            }
            if (failure) {
                self->m_body = Body::Failed;
                self->m_failText->setText(ui::RequestRoad::failureText(*failure));
            } else {
                self->m_body = Body::Shown;
                self->showIssues();
            }
            self->updateBody();
            return failure;
        },
        {});
}

void IssueRccReport::showIssues()
{
    // Has to rise before the rows are updated, since bindIssue() compares each card with it to
    // decide whether to rebuild.
    ++m_shownGeneration; // every card shows its issue anew
    // One more than the issues, for the form row; the scroll position is kept so that a refresh
    // does not make the view jump.
    m_list->setRowCount(int(m_issues.size()) + 1, ui::CardScroller::Scroll::Keep);
    m_list->updateRows();
}

void IssueRccReport::updateBody()
{
    switch (m_body) {
    case Body::Waiting:
        m_stack->setCurrentIndex(PageWaiting);
        break;
    case Body::Shown:
        m_stack->setCurrentIndex(PageContent);
        break;
    case Body::Failed:
        m_stack->setCurrentIndex(PageIssueFailed);
        break;
    }
    // Depends on the recipient request, not on m_body: issues can be in view while the form rows
    // are still hidden.
    m_rowsHost->setVisible(m_loaded);
}

void IssueRccReport::addRow()
{
    // Only a row added to an empty m_rows is made without a remove button, so the first one cannot
    // be removed. The row displays the drawing's title, while upload() sends m_variant.issueIn.
    auto *row = new AddIssueRow(m_args.response.drawing_title.value_or(QString()), !m_rows.isEmpty(), m_rowsHost,
                                m_variant.outlinedAttach);
    connect(row, &AddIssueRow::recipientsRequested, this, [this, row] { openRecipients(row); });
    connect(row, &AddIssueRow::removeRequested, this, [this, row] { removeRow(row); });
    m_rowsLayout->addWidget(row);
    m_rows.append(row);
}

void IssueRccReport::removeRow(AddIssueRow *row)
{
    const qsizetype i = m_rows.indexOf(row);
    // Covers two cases: 0 is the first row, and -1 is a row no longer in the list, such as after a
    // second remove request.
    if (i <= 0)
        return; // the first row stays
    m_rows.removeAt(i);
    // The request comes from a button inside the row, so deleting the row at once would destroy
    // the sender during its own signal. Hiding it makes it disappear right away.
    row->deleteLater();
    row->hide();
}

// Deletes at once, unlike removeRow(), so it must not be called from a signal of one of the rows.
// Adding a fresh row keeps m_rows from being empty.
void IssueRccReport::resetRows()
{
    for (AddIssueRow *row : std::as_const(m_rows))
        delete row;
    m_rows.clear();
    addRow();
}

void IssueRccReport::openRecipients(AddIssueRow *row)
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SET REPORTING TO");
    for (const ReportTo &r : std::as_const(m_recipients))
        o.lines.append({r.report_to_name, r.isSelected});
    o.buttons = {QStringLiteral("CLOSE"), QStringLiteral("SUBMIT")};
    o.closeOnOutsideTap = false;
    o.contentSize = QSize(420, 300);
    o.lineFontSize = 15;
    QPointer<IssueRccReport> self(this);
    QPointer<AddIssueRow> target(row);
    const QList<ReportTo> offered = m_recipients;
    // The marks belong to the screen's one recipient list, shared by every row.
    auto entry = [self, offered](int line) -> ReportTo * {
        if (!self || line < 0 || line >= self->m_recipients.size())
            return nullptr;
        ReportTo &r = self->m_recipients[line];
        const ReportTo &o = offered.at(line);
        return r.report_to_id == o.report_to_id ? &r : nullptr; // the list may have been replaced meanwhile
    };
    ui::ChoiceDialog::open(
        this, o,
        [entry](ui::ChoiceDialog *, int line) {
            ReportTo *r = entry(line);
            if (!r)
                return false;
            // The mark is flipped directly in the screen's list, and the new state is returned to
            // the dialog.
            r->isSelected = !r->isSelected;
            return r->isSelected;
        },
        [self, target](const QString &) {
            if (self && target)
                target->setRecipients(recipientText(self->m_recipients));
        });
}

void IssueRccReport::submit()
{
    // Recipients are the only required entry; remarks and file may be empty. With three rows of
    // which the second has no names, the message appears once and nothing is sent.
    for (AddIssueRow *row : std::as_const(m_rows)) {
        if (row->recipientNames().isEmpty()) {
            ui::PlainDialog::show(this, QStringLiteral("Please select Reported to field."));
            return;
        }
    }
    QPointer<IssueRccReport> self(this);
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure you want to submit this issue?"), [self] {
        if (self)
            self->upload();
    });
}

void IssueRccReport::upload()
{
    // Items are added in row order, the same order that numbers the file parts below, so item and
    // file can be matched by position.
    QList<ReportIssueItem> items;
    for (AddIssueRow *row : std::as_const(m_rows))
        items.append({m_variant.issueIn, row->recipientIds(), row->remarks()});

    MultipartBody body;
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    for (const auto &f : m_variant.uploadFieldsBefore.items())
        body.addField(f.first, f.second);
    // Sent even though it is empty, in its place between the two groups of variant fields.
    body.addField(QStringLiteral("extra_comment"), QString());
    for (const auto &f : m_variant.uploadFieldsAfter.items())
        body.addField(f.first, f.second);
    body.addField(QStringLiteral("report_issue"), QString::fromUtf8(toJsonText(items)));
    // One file part per row that has a file; the row's position at the time of sending.
    for (int i = 0; i < m_rows.size(); ++i) {
        const QString path = m_rows.at(i)->filePath();
        // Rows without a file leave a gap and do not shift the numbers: with files in rows 0 and
        // 2, the parts are named with 0 and 2.
        if (path.isEmpty())
            continue;
        const QString name = QFileInfo(path).fileName();
        // One unreadable file stops the whole report. Nothing has been sent yet, and the rows keep
        // their contents.
        if (!body.addLocalFile(issueFilePartName(name, i), path, uploadContentType(name))) {
            ui::MessageAlert::show(this, QStringLiteral("The file %1 could not be read.").arg(name));
            return;
        }
    }

    QPointer<IssueRccReport> self(this);
    // An issue report is stored on HTTP 200 alone.
    ui::RequestRoad::upload<ResponseMessageSuccess>(
        this, m_variant.uploadOperation, body, ui::RoadOptions{}.button(m_submit).only200().anyJsonBody(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // The rows are cleared only after success. The refresh that follows fetches the new
            // issue and, with it, a recipient list to replace the marked one.
            self->resetRows();
            self->refresh();
            // The emptied rows are a new report: SUBMIT sends it.
            ui::RequestRoad::renew(self->m_submit);
            ui::PlainDialog::show(self, QStringLiteral("You have successfully submitted slab issue report."), [self] {
                if (self)
                    ui::Navigator::instance().popPage(self);
            });
        },
        [self](const ui::RoadFailure &failure) {
            // The form stays as it was typed.
            showRefusal(self, failure);
        });
}

// Asks first, then posts the issue's id with the variant's change type, in one of two dialog
// styles chosen by the variant. The id and type are copied beforehand, so the handlers do not
// depend on the issue still being in the list. An issue without an id gives an empty one.
void IssueRccReport::resolve(const SlabIssueReport &issue)
{
    const QString id = issue.mst_slab_issuer_report_id.value_or(QString());
    QPointer<IssueRccReport> self(this);
    const QString changeType = m_variant.changeType;
    if (m_variant.resolveInQuestion) {
        ui::CardDialog::Options o;
        o.objectName = QStringLiteral("resolveQuestion");
        o.width = 420;
        auto *question = new ui::CardDialog(this, o);
        ui::AppText::Style s;
        s.fontSize = 16;
        s.wrap = true;
        s.align = Qt::AlignCenter;
        question->body()->addWidget(new ui::AppText(QStringLiteral("Are you sure you want to update issue status as Resolved?"), s,
                                                    question->bodyWidget()));
        question->addButton(QStringLiteral("No"), {}, ui::CardDialog::ButtonLook::outline(), true);
        // The handler is stored in the dialog it refers to, so it holds a guarded pointer, which
        // also tells it if the dialog has gone before the answer comes.
        QPointer<ui::CardDialog> guard(question);
        question->addButton(QStringLiteral("Yes"), [self, guard, id, changeType] {
            if (!self || !guard)
                return;
            QPushButton *button = guard->button(QStringLiteral("Yes"));
            FormFields fields;
            fields.set(QStringLiteral("user_id"), SessionService::userId());
            fields.set(QStringLiteral("slab_issue_id"), id);
            fields.set(QStringLiteral("change_type"), changeType);
            // The question stays up, Yes held until the answer: one resolution per press.
            ui::RequestRoad::post(self, kSlabIssueSlove, fields,
                                                          ui::RoadOptions::quiet().button(button),
                                                          [self, guard](const ResponseMessageSuccess &) {
                                                              // Dialog and screen are checked separately because
                                                              // either can be gone without the other; the list is
                                                              // still refreshed if only the question has been
                                                              // closed.
                                                              if (guard)
                                                                  guard->finish();
                                                              if (self)
                                                                  self->refresh();
                                                          });
        });
        m_resolveQuestion = question;
        question->present();
        return;
    }
    // The plain form of the question: the request is not tied to a button of the dialog, and a
    // failure is reported through showRefusal().
    ui::PlainDialog::confirm(this, QStringLiteral("Are you sure you want to update issue status as Resolved?"), [self, id, changeType] {
        if (!self)
            return;
        FormFields fields;
        fields.set(QStringLiteral("user_id"), SessionService::userId());
        fields.set(QStringLiteral("slab_issue_id"), id);
        fields.set(QStringLiteral("change_type"), changeType);
        ui::RequestRoad::post(self, kSlabIssueSlove, fields,
                                                      ui::RoadOptions{},
                                                      [self](const ResponseMessageSuccess &) {
                                                          if (self)
                                                              self->refresh();
                                                      },
                                                      [self](const ui::RoadFailure &f) { showRefusal(self, f); });
    });
}

} // namespace orvane::rcc
