/*
 * Builds and runs the entry form for a D.P.R report of one project tower. Typed text, picked dates
 * and choices go into one shared report object, and the refresh and rebuild methods draw the form
 * from that object, so a change to a list is followed by a rebuild of its section. The form is
 * first drawn with start values; the lists are then requested, and if the report has an id its
 * stored content is requested after them and laid over the form. Saving uploads the report with
 * the picked files and leaves the page once the server accepts it, while previewing checks the
 * required entries and hands the same report object to the preview page. A variant passed in at
 * construction decides which fields, columns, server operations and small behaviours apply.
 */
#include "AddDprScreen.h"

#include "DprDialogs.h"
#include "DprPayload.h"
#include "DprRoad.h"
#include "DprWidgets.h"
#include "PreviewDPRScreen.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "net/NetworkHandler.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CalendarDateDialog.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/RemoteImage.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/TimePicker.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QLineEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcDpr, "orvane.dpr")

namespace orvane::dpr {

namespace {

// Shared by all rows made with gridRow(), so their fields start at the same x position even when
// the label is empty.
constexpr int kLabelWidth = 230;

// The button carries no text, so the tip doubles as its accessible name; without it a screen
// reader would have nothing to read out.
QToolButton *iconAction(const QString &icon, const QString &tip, QWidget *parent, int size = 22)
{
    auto *b = new QToolButton(parent);
    b->setIcon(ui::icon(icon, Qt::black));
    b->setIconSize(QSize(size, size));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    ui::setLook(b, ui::toolButtonLook());
    return b;
}

QPushButton *linkButton(const QString &text, QWidget *parent)
{
    auto *b = new ui::LinkButton(text, parent, {},
                                 ui::ButtonShape().tall(0).plainWidth().corners(-1).pad(0, 6).text(ui::Theme::Size::Medium),
                                 ui::Role::Info);
    b->setFlat(true);
    return b;
}

// Starts from whiteButton() and then replaces its look, so the height comes from there and the
// colours, padding and outline from here. The disabled state keeps the same ink and outline.
QPushButton *borderedButton(const QString &text, QWidget *parent, int height = 45)
{
    auto *b = whiteButton(text, parent, height);
    ui::setLook(b, ui::OutlinedButton::look(ui::ButtonShape()
                                                .corners(ui::Theme::Metric::FieldRadius)
                                                .pad(0, 18)
                                                .roles(ui::Role::Card, ui::Role::Ink)
                                                .outlined(ui::Role::Outline)
                                                .whenDisabled(std::nullopt, ui::Role::Ink, ui::Role::Outline)));
    return b;
}

// Sets a text field's text without running its change handlers when it is the same.
void setPlain(QPlainTextEdit *e, const QString &text)
{
    // A null field is accepted and ignored. The comparison matters beyond the handlers:
    // setPlainText() also puts the cursor back to the start and clears the undo history, which
    // would disturb someone typing while the form is refreshed.
    if (e && e->toPlainText() != text)
        e->setPlainText(text);
}

// A read-only table: a centred title with a line above it, a header row and
// one row per item, each row underlined. `shares` are the columns' parts of the width.
QWidget *table(const QString &title, const QStringList &headers, const QList<QStringList> &rows,
               const QList<int> &shares, QWidget *parent)
{
    // Layout rows are counted in r, because lines and texts share the grid: row 0 is the line, row
    // 1 the headers, row 2 a line, row 3 the first item, row 4 its underline, row 5 the second
    // item and so on.
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("dprTable"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 30, 0, 30);
    v->setSpacing(6);
    v->addWidget(rule(box));
    auto *t = label(title, 17, box, 700);
    centre(t);
    v->addWidget(t);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    // Makes one text cell; the 8 pixel margins stand in for the grid's spacing, which is zero so
    // that the lines run unbroken across the columns.
    const auto cell = [box](const QString &text, bool bold) {
        auto *c = label(text, 15, box, bold ? 700 : 400);
        c->setContentsMargins(8, 8, 8, 8);
        return c;
    };
    int r = 0;
    grid->addWidget(rule(box, ui::Theme::color(ui::Role::Outline)), r++, 0, 1, int(headers.size()));
    for (int c = 0; c < headers.size(); ++c)
        grid->addWidget(cell(headers.at(c), true), r, c);
    ++r;
    grid->addWidget(rule(box, ui::Theme::color(ui::Role::Outline)), r++, 0, 1, int(headers.size()));
    for (const QStringList &row : rows) {
        // Bounded by both lengths: a row with more cells than there are headers is cut off, and a
        // shorter one leaves its last columns blank.
        for (int c = 0; c < row.size() && c < headers.size(); ++c)
            grid->addWidget(cell(row.at(c), false), r, c);
        ++r;
        grid->addWidget(rule(box, ui::Theme::color(ui::Role::Divider)), r++, 0, 1, int(headers.size()));
    }
    // Stretch factors are relative, not percentages. With 40, 14, 14, 14 the sum is 82, so the
    // first column is given 40 of 82 parts, a little under half of the spare width.
    for (int c = 0; c < shares.size(); ++c)
        grid->setColumnStretch(c, shares.at(c));
    v->addLayout(grid);
    return box;
}

// Turns an unset value into an empty string, so unset and empty look the same to the callers that
// draw or compare it.
QString text(const std::optional<QString> &v) { return v.value_or(QString()); }

} // namespace

// Sets up the report, builds the widgets from top to bottom, draws them once and schedules the
// first request. List sections get just an empty layout here; their rows come from the rebuild
// methods, which can run again and again.
AddDprScreen::AddDprScreen(const Arguments &args, const DprVariant &variant, QWidget *parent)
    : QWidget(parent), m_report(std::make_shared<DprReport>()), m_variant(variant)
{
    setObjectName(QStringLiteral("AddDprScreen"));
    // A QWidget subclass paints a style sheet background only with this attribute. The look below
    // selects by object name, so the name set above and the selector must stay the same.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#AddDprScreen")).fill(ui::Role::Surface));
    // The report is held by a shared pointer because preview() gives the same object to the
    // preview page, which may need it independently of this form.
    DprReport &r = *m_report;
    r.projectId = args.projectId;
    r.towarId = args.towarId;
    r.projectName = args.projectName;
    r.towarName = args.towarName;
    r.slabTitle = args.slabTitle;
    r.slabId = args.slabId;
    r.slabNo = args.slabNo;
    r.projectDprId = args.projectDprId;
    // Starts the team with one blank member. The first row has no remove button and removeMember()
    // refuses row 0, so there is a row to type into from the start.
    if (m_variant.teamMembers)
        r.dprStaffList = {DprStaffList{}};
    r.selectedDate = QDateTime::currentDateTime();
    // The plan likewise starts with one row, numbered "1"; further rows take their number from the
    // list's size in addPlannedActivity().
    r.todayPlanActivityList = {DprReport::newPlanRow(QStringLiteral("1"))};

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(ui::projectTowerTitle(r.projectName, r.towarName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(m_title);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_body = new QWidget(scroll);
    m_body->setObjectName(QStringLiteral("dprFormBody"));
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(50, 12, 50, 24);
    body->setSpacing(10);
    scroll->setWidget(m_body);
    root->addWidget(scroll, 1);

    // 1. Heading.
    auto *heading = label(m_variant.slabChoice ? QStringLiteral("D.P.R") : r.slabTitle + QStringLiteral(" - D.P.R"), 18,
                          m_body);
    heading->setObjectName(QStringLiteral("formHeading"));
    centre(heading);
    body->addWidget(heading);
    body->addWidget(rule(m_body));

    // 2-8. The header rows.
    if (m_variant.slabChoice) {
        m_slabChoice = new TapField(QStringLiteral("Select Slab number"), QString(), m_body);
        connect(m_slabChoice, &TapField::clicked, this, [this] {
            // The options are put together on each tap, not once at construction, because
            // masnoryList is empty until the first answer has arrived.
            ui::ChoiceDialog::Options o;
            o.title = QStringLiteral("SELECT SLAB NUMBER");
            // The second condition keeps entries without an id from being marked while no slab is
            // chosen, as an empty id would otherwise equal the empty slabId.
            for (const MasnoryList &m : m_report->masnoryList)
                o.lines.append({text(m.name), text(m.id) == m_report->slabId && !m_report->slabId.isEmpty()});
            o.selection = ui::ChoiceDialog::Selection::Single;
            o.search.shown = true;
            o.search.label = o.search.hint = QStringLiteral("Search by Name");
            // The search is the contractor dialog's: it opens with what was last typed there.
            o.search.text = m_report->contractorSearch;
            // The lines shown at opening are worked out here with the same test that matches()
            // applies later while typing; change both together or the list would jump at the first
            // keystroke.
            QList<int> shown;
            for (int i = 0; i < o.lines.size(); ++i)
                if (o.lines.at(i).text.toLower().contains(o.search.text.toLower()) || o.lines.at(i).text.contains(o.search.text))
                    shown << i;
            o.search.shownLines = shown;
            o.search.matches = [](const ui::ChoiceDialog::Line &line, const QString &t) {
                return line.text.toLower().contains(t.toLower()) || line.text.contains(t);
            };
            o.buttons = {QStringLiteral("CLOSE"), QStringLiteral("ADD")};
            o.closeOnOutsideTap = false;
            o.contentSize = QSize(500, 404);
            QPointer<AddDprScreen> self(this);
            // The callback may run after the form is gone, hence the guarded pointer. Lines were
            // added in the order of masnoryList, so the line number serves as the index into it; a
            // number past the end, for instance after the list has changed, is refused.
            ui::ChoiceDialog::open(this, o, [self](ui::ChoiceDialog *, int line) {
                if (!self || line >= self->m_report->masnoryList.size())
                    return false;
                const MasnoryList &m = self->m_report->masnoryList.at(line);
                // slabId is what the requests and the marking of the current line use; the name is
                // only shown in the field.
                self->m_report->slabId = text(m.id);
                self->m_slabChoice->setText(text(m.name));
                return true;
            }, {}, [self](const QString &t, const QList<int> &) {
                if (self)
                    self->m_report->contractorSearch = t;
            });
        });
        body->addWidget(gridRow(QStringLiteral("Slab No."), m_slabChoice, m_body));
    } else {
        // With a fixed slab the box is display only: it is disabled and shows the title passed in,
        // while slabId from the arguments goes to the server.
        m_slab = boxedLine(QString(), m_body);
        m_slab->setObjectName(QStringLiteral("slabNo"));
        m_slab->setText(r.slabTitle);
        m_slab->setEnabled(false);
        body->addWidget(gridRow(QStringLiteral("Slab No."), m_slab, m_body));
    }

    m_date = new TapField(QStringLiteral("Select Date"), QStringLiteral("calendar"), m_body);
    m_date->setObjectName(QStringLiteral("reportDate"));
    connect(m_date, &TapField::clicked, this, [this] { pickReportDate(); });
    body->addWidget(gridRow(QStringLiteral("Select Date"), m_date, m_body));

    // The work type has two forms, a single line or a multi-line box, and just one of the two
    // pointers is set. Both write to the same report value and share an object name, so code that
    // uses either pointer must test it first, as refreshTexts() does.
    if (m_variant.oneLineWorkType) {
        m_workTypeLine = boxedLine(QStringLiteral("Enter Work Type"), m_body);
        m_workTypeLine->setObjectName(QStringLiteral("workType"));
        // textChanged also fires when refreshTexts() sets the text, which then stores the value
        // the report already holds; the comparison there avoids needless rounds.
        connect(m_workTypeLine, &QLineEdit::textChanged, this, [this](const QString &t) { m_report->workType = t; });
        body->addWidget(gridRow(QStringLiteral("Work Type *"), m_workTypeLine, m_body));
    } else {
        m_workType = boxedText(QStringLiteral("Enter Work Type"), m_body);
        m_workType->setObjectName(QStringLiteral("workType"));
        connect(m_workType, &QPlainTextEdit::textChanged, this, [this] { m_report->workType = m_workType->toPlainText(); });
        body->addWidget(gridRow(QStringLiteral("Work Type *"), m_workType, m_body));
    }

    // The field shows contractorText from the report and holds nothing itself; the picker changes
    // the report and refreshTexts() brings the field up to date.
    m_contractor = new TapField(QStringLiteral("Select Contractor"), QString(), m_body);
    m_contractor->setObjectName(QStringLiteral("contractor"));
    connect(m_contractor, &TapField::clicked, this, [this] { openContractorPicker(); });
    body->addWidget(gridRow(QStringLiteral("Contractor *"), m_contractor, m_body));

    m_activity = new TapField(QStringLiteral("Select Activity"), QString(), m_body);
    m_activity->setObjectName(QStringLiteral("activity"));
    connect(m_activity, &TapField::clicked, this, [this] { openActivityChoice(); });
    body->addWidget(gridRow(QStringLiteral("Activity *"), m_activity, m_body));

    m_difficulties = boxedText(QStringLiteral("Enter Difficulties & Requirements"), m_body);
    m_difficulties->setObjectName(QStringLiteral("difficulties"));
    connect(m_difficulties, &QPlainTextEdit::textChanged, this,
            [this] { m_report->difficulties = m_difficulties->toPlainText(); });
    body->addWidget(gridRow(QStringLiteral("Difficulties & Requirements"), m_difficulties, m_body));

    m_visitors = boxedText(QStringLiteral("Enter Visitors"), m_body);
    m_visitors->setObjectName(QStringLiteral("visitors"));
    connect(m_visitors, &QPlainTextEdit::textChanged, this, [this] { m_report->visitors = m_visitors->toPlainText(); });
    body->addWidget(gridRow(QStringLiteral("Visitors"), m_visitors, m_body));

    // 9-10. Labour categories.
    auto *labour = new QWidget(m_body);
    labour->setObjectName(QStringLiteral("labourSection"));
    // This layout holds nothing but the category rows, so rebuildLabour() can clear it without
    // touching the ADD CUSTOM CATEGORY button, which sits outside it.
    m_labour = new QVBoxLayout(labour);
    m_labour->setContentsMargins(0, 0, 0, 0);
    m_labour->setSpacing(10);
    body->addWidget(labour);
    auto *addCategory = borderedButton(QStringLiteral("ADD CUSTOM CATEGORY"), m_body);
    connect(addCategory, &QPushButton::clicked, this, [this] { openCustomCategory(); });
    body->addWidget(gridRow(QString(), addCategory, m_body));
    body->addWidget(rule(m_body));

    // 11. Team members.
    m_staffSection = new QWidget(m_body);
    m_staffSection->setObjectName(QStringLiteral("staffSection"));
    auto *staffOuter = new QVBoxLayout(m_staffSection);
    staffOuter->setContentsMargins(0, 0, 0, 0);
    staffOuter->setSpacing(10);
    // The rows have their own inner widget, apart from the button and the line below them, since
    // rebuildStaff() empties the whole of m_staff.
    auto *staffRows = new QWidget(m_staffSection);
    m_staff = new QVBoxLayout(staffRows);
    m_staff->setContentsMargins(0, 0, 0, 0);
    m_staff->setSpacing(8);
    staffOuter->addWidget(staffRows);
    auto *addMembers = borderedButton(QStringLiteral("ADD MEMBERS"), m_staffSection);
    connect(addMembers, &QPushButton::clicked, this, [this] { addMember(); });
    staffOuter->addWidget(addMembers);
    staffOuter->addWidget(rule(m_staffSection));
    m_staffSection->setVisible(m_variant.teamMembers);
    body->addWidget(m_staffSection);

    // 12. Yesterday's work.
    m_yesterdaySection = new QWidget(m_body);
    m_yesterdaySection->setObjectName(QStringLiteral("yesterdaySection"));
    auto *yOuter = new QVBoxLayout(m_yesterdaySection);
    yOuter->setContentsMargins(0, 0, 0, 0);
    yOuter->setSpacing(10);
    auto *yRows = new QWidget(m_yesterdaySection);
    m_yesterday = new QVBoxLayout(yRows);
    m_yesterday->setContentsMargins(0, 0, 0, 0);
    m_yesterday->setSpacing(4);
    yOuter->addWidget(yRows);
    auto *copy = borderedButton(QStringLiteral("ADD TO TODAY'S PLAN"), m_yesterdaySection);
    connect(copy, &QPushButton::clicked, this, [this] { addToTodaysPlan(); });
    yOuter->addWidget(copy, 0, Qt::AlignLeft);
    yOuter->addWidget(rule(m_yesterdaySection));
    body->addWidget(m_yesterdaySection);

    // 13. Today's plan.
    auto *today = new QWidget(m_body);
    today->setObjectName(QStringLiteral("todaySection"));
    m_today = new QVBoxLayout(today);
    m_today->setContentsMargins(0, 0, 0, 0);
    m_today->setSpacing(8);
    body->addWidget(today);
    auto *addPlanned = borderedButton(QStringLiteral("ADD PLANNED ACTIVITY"), m_body);
    connect(addPlanned, &QPushButton::clicked, this, [this] { addPlannedActivity(); });
    body->addWidget(addPlanned);

    // 14-16. The read-only tables.
    auto *tables = new QWidget(m_body);
    // Holds up to three tables; rebuildTables() leaves out those without rows, so this part takes
    // no room until the lists have arrived.
    m_tables = new QVBoxLayout(tables);
    m_tables->setContentsMargins(0, 0, 0, 0);
    m_tables->setSpacing(0);
    body->addWidget(tables);

    // 17. Work progress.
    body->addWidget(label(QStringLiteral("Work Progress & Accomplishment's"), 17, m_body, 700));
    auto *lines = new QWidget(m_body);
    lines->setObjectName(QStringLiteral("workProgressLines"));
    m_workProgress = new QVBoxLayout(lines);
    m_workProgress->setContentsMargins(0, 0, 0, 0);
    m_workProgress->setSpacing(4);
    body->addWidget(lines);
    auto *addRow = new QHBoxLayout;
    addRow->setSpacing(10);
    // The input box lies outside m_workProgress, so a half-typed line survives the rebuilds of the
    // list above it.
    m_workProgressInput = boxedLine(QStringLiteral("Enter Work Progress"), m_body);
    m_workProgressInput->setObjectName(QStringLiteral("workProgressInput"));
    addRow->addWidget(m_workProgressInput, 1);
    auto *addLine = blackButton(QStringLiteral("ADD"), m_body, 45);
    addLine->setFixedWidth(100);
    connect(addLine, &QPushButton::clicked, this, [this] { addWorkProgress(); });
    addRow->addWidget(addLine);
    body->addLayout(addRow);

    // 18. Uploads: one row of the add tile, the picked files and the documents
    // stored with the report.
    body->addWidget(label(QStringLiteral("Upload"), 17, m_body, 700));
    ui::PickedFilesStrip::Options fo;
    // The kinds of file offered for picking. Stored documents are drawn separately in
    // rebuildStored(), which tells PDF and video apart and treats the rest as pictures.
    fo.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("mp4"),
                     QStringLiteral("pdf")};
    m_files = new ui::PickedFilesStrip(fo, m_body);
    // Keeps the report's list of paths equal to the strip's on each change, so save() can read the
    // paths from the report without asking the widget.
    connect(m_files, &ui::PickedFilesStrip::changed, this, [this] { m_report->pickedFiles = m_files->paths(); });
    body->addWidget(m_files);
    body->addStretch(1);

    QList<QPushButton *> buttons;
    // The buttons come back through the list in the order of the captions, which is what the fixed
    // indexes 0 and 1 below rely on. The bar is added to the outer layout, so it stays in place
    // while the form scrolls.
    root->addWidget(buttonBar({QStringLiteral("SAVE"), QStringLiteral("PREVIEW D.P.R")}, &buttons, this));
    m_saveButton = buttons.at(0);
    m_previewButton = buttons.at(1);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(m_previewButton, &QPushButton::clicked, this, [this] { preview(); });

    // Draws the start values before anything has been loaded, so the form is usable and complete
    // while the request is under way.
    refreshAll();
    // The contractor data once the form is on screen.
    QTimer::singleShot(0, this, [this] { fetchGetAllDprlist(); });
}

// Puts a field beside a label of fixed width and returns the row for the caller to place. The
// field is moved to the row as its new parent, so pointers kept to it, such as m_date, stay
// usable.
QWidget *AddDprScreen::gridRow(const QString &labelText, QWidget *field, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("gridRow"));
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(10);
    auto *l = label(labelText, 16, row, 500);
    l->setFixedWidth(kLabelWidth);
    lay->addWidget(l, 0, Qt::AlignTop | Qt::AlignLeft);
    field->setParent(row);
    lay->addWidget(field, 1);
    return row;
}

// The date as text for both save() and preview(), so the two cannot differ in format. Should the
// report have no date, the present moment is used, as it is in refreshTexts().
QString AddDprScreen::reportDateText() const
{
    return dprDateText(m_report->selectedDate.value_or(QDateTime::currentDateTime()));
}

// ---- loading -----------------------------------------------------------------------

void AddDprScreen::fetchGetAllDprlist()
{
    // First of two loading steps: asks for the contractors, the categories and the lists behind
    // the tables, copies them into the report and redraws the form. slab_id is empty when the form
    // was opened without a slab.
    const DprReport &r = *m_report;
    FormFields fields{{QStringLiteral("towar_id"), r.towarId},
                      {QStringLiteral("project_id"), r.projectId},
                      {QStringLiteral("user_id"), SessionService::userId()},
                      {QStringLiteral("slab_id"), r.slabId}};
    // The answer arrives later, when the user may already have left the page. The guarded pointer
    // turns null once the form is deleted, and the callback then does nothing.
    QPointer<AddDprScreen> self(this);
    postParsed<GetProjectDprContractor, ResponseGetProjectDprContractor>(
        this, m_variant.operations.contractor, fields, ui::RoadOptions{}, &getProjectDprContractorFromJson,
        [self](const ResponseGetProjectDprContractor &a) {
            if (!self)
                return;
            DprReport &r = *self->m_report;
            r.contrctorList = a.contrctor_list;
            r.customTypeList = a.custom_type;
            r.orderDeliveredList = a.order_delivered_list;
            // The answer carries two lists of yesterday's activities; the variant picks the one
            // that fills the section and that ADD TO TODAY'S PLAN works from.
            r.dprYesterdayActivityList = self->m_variant.finishingYesterday ? a.dpr_finishing_yesterday_activity
                                                                           : a.dpr_yesterday_activity;
            r.contractProgressList = a.contract_progress;
            r.workProgressList = a.work_progress;
            r.dprStockList = a.dpr_stock_list;
            r.masnoryList = a.masnory_list;
            self->m_loaded = true;
            self->refreshAll();
            // The second step starts from here and not alongside the first, because restoring must
            // come after the lists above are set; in the other order this answer would overwrite
            // restored values. A new report has no id and stops here.
            if (!r.projectDprId.isEmpty())
                self->getProjectSaveDpr();
        });
}

void AddDprScreen::getProjectSaveDpr()
{
    const DprReport &r = *m_report;
    // The same keys as the first request plus the report's own id, which picks out the stored
    // report.
    FormFields fields{{QStringLiteral("towar_id"), r.towarId},
                      {QStringLiteral("project_id"), r.projectId},
                      {QStringLiteral("user_id"), SessionService::userId()},
                      {QStringLiteral("slab_id"), r.slabId},
                      {QStringLiteral("project_dpr_id"), r.projectDprId}};
    QPointer<AddDprScreen> self(this);
    postParsed<GetEditDprResponse, Response>(this, m_variant.operations.details, fields, ui::RoadOptions::quiet(),
                                             &getEditDprResponseFromJson, [self](const Response &a) {
                                                 // An answer without details leaves the form as the
                                                 // first step filled it.
                                                 if (!self || !a.project_dpr_details)
                                                     return;
                                                 // Restoring may replace the work progress lines, and
                                                 // an index kept from before could then point to a
                                                 // different line, so any editing in progress ends
                                                 // first.
                                                 self->m_editIndex = -1;
                                                 self->m_report->restore(*a.project_dpr_details,
                                                                         self->m_variant.teamMembers);
                                                 self->m_restored = true;
                                                 self->refreshAll();
                                             });
}

// ---- drawing ----------------------------------------------------------------------

void AddDprScreen::refreshAll()
{
    // Redraws the whole form from the report and then tells listeners once. Used after loading,
    // when many parts change together; single actions call just the rebuild they need and emit the
    // signal themselves.
    refreshTexts();
    rebuildLabour();
    rebuildStaff();
    rebuildYesterday();
    rebuildToday();
    rebuildTables();
    rebuildWorkProgress();
    rebuildStored();
    Q_EMIT changed();
}

void AddDprScreen::refreshTexts()
{
    const DprReport &r = *m_report;
    // Formats the date for display only; reportDateText() makes the text that goes out with the
    // report.
    m_date->setText(englishDate(r.selectedDate.value_or(QDateTime::currentDateTime()), QString::fromLatin1(kLongDate)));
    if (m_workType)
        setPlain(m_workType, r.workType);
    // Compared before setting for the same reason as in setPlain(): setText() would move the
    // cursor to the end, even with unchanged text.
    if (m_workTypeLine && m_workTypeLine->text() != r.workType)
        m_workTypeLine->setText(r.workType);
    setPlain(m_difficulties, r.difficulties);
    setPlain(m_visitors, r.visitors);
    m_contractor->setText(r.contractorText);
    m_activity->setText(r.activityText);
}

void AddDprScreen::rebuildLabour()
{
    // Draws one row for each category, plus a second row for its work report when that is open.
    // The old widgets are dropped first, so the row numbers caught by the handlers below fit the
    // list as it is now.
    ui::clearLayout(m_labour);
    QWidget *host = m_labour->parentWidget();
    for (int i = 0; i < m_report->customTypeList.size(); ++i) {
        const CustomType &c = m_report->customTypeList.at(i);
        auto *fieldRow = new QWidget(host);
        auto *fl = new QHBoxLayout(fieldRow);
        fl->setContentsMargins(0, 0, 0, 0);
        fl->setSpacing(8);
        auto *value = boxedLine(QStringLiteral("Enter ") + c.name, fieldRow);
        value->setObjectName(QStringLiteral("labourValue"));
        value->setText(c.value);
        // textEdited fires for the user's typing and not for setText(). The value goes into the
        // report without a rebuild, as a rebuild would replace the field under the cursor.
        connect(value, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            // Guards against a list that has become shorter since this row was drawn.
            if (i < m_report->customTypeList.size())
                m_report->customTypeList[i].value = t;
        });
        fl->addWidget(value, 1);
        auto *report = linkButton(QStringLiteral("Work Report"), fieldRow);
        connect(report, &QPushButton::clicked, this, [this, i] { openWorkReport(i); });
        fl->addWidget(report);
        m_labour->addWidget(gridRow(c.name, fieldRow, host));
        // The open state is kept in the report as the text "true"; any other value, including
        // empty, means that the report row is not drawn.
        if (c.flag == QLatin1String("true")) {
            auto *reportRow = new QWidget(host);
            auto *rl = new QHBoxLayout(reportRow);
            rl->setContentsMargins(0, 0, 0, 0);
            rl->setSpacing(8);
            auto *description = boxedText(QStringLiteral("Enter Work Report"), reportRow);
            description->setObjectName(QStringLiteral("workReport"));
            description->setPlainText(c.description);
            // QPlainTextEdit has no signal for user edits alone, so this is connected after the
            // stored description is set; the first fill therefore does not run the handler.
            connect(description, &QPlainTextEdit::textChanged, this, [this, i, description] {
                if (i < m_report->customTypeList.size())
                    m_report->customTypeList[i].description = description->toPlainText();
            });
            rl->addWidget(description, 1);
            auto *cancel = iconAction(QStringLiteral("close"), QStringLiteral("Close the work report"), reportRow);
            connect(cancel, &QToolButton::clicked, this, [this, i] { closeWorkReport(i); });
            rl->addWidget(cancel, 0, Qt::AlignTop);
            m_labour->addWidget(gridRow(QString(), reportRow, host));
        }
    }
}

void AddDprScreen::rebuildStaff()
{
    // The layout is emptied before the variant is looked at, so without team members the method
    // ends with an empty section, which the constructor has hidden.
    ui::clearLayout(m_staff);
    if (!m_variant.teamMembers)
        return;
    QWidget *host = m_staff->parentWidget();
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    // Keeps the headings over their columns: 40 matches the width of the number label in the rows,
    // the two times are 160 in both places, and the 32 at the end stands for the remove button.
    header->addSpacing(40);
    header->addWidget(label(QStringLiteral("Team Members"), 16, host, 700), 1);
    auto *in = label(QStringLiteral("In Time"), 16, host, 700);
    in->setFixedWidth(160);
    auto *out = label(QStringLiteral("Out Time"), 16, host, 700);
    out->setFixedWidth(160);
    header->addWidget(in);
    header->addWidget(out);
    header->addSpacing(32);
    m_staff->addLayout(header);
    for (int i = 0; i < m_report->dprStaffList.size(); ++i) {
        const DprStaffList &s = m_report->dprStaffList.at(i);
        auto *row = new QWidget(host);
        row->setObjectName(QStringLiteral("staffRow"));
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(10);
        // Numbers are made from the position and not from the stored id, so they run 1, 2, 3
        // without gaps after a row has been removed.
        auto *number = label(QString::number(i + 1) + QLatin1Char('.'), 16, row);
        number->setFixedWidth(40);
        rl->addWidget(number);
        auto *name = boxedLine(QStringLiteral("Enter  Name"), row);
        name->setObjectName(QStringLiteral("staffName"));
        name->setText(text(s.staff_name));
        connect(name, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            if (i < m_report->dprStaffList.size())
                m_report->dprStaffList[i].staff_name = t;
        });
        rl->addWidget(name, 1);
        auto *inTime = new TapField(QStringLiteral("In Time"), QString(), row);
        inTime->setObjectName(QStringLiteral("inTime"));
        inTime->setText(text(s.in_time));
        inTime->setFixedWidth(160);
        // Both time fields open the same picker; the flag tells pickTime() whether to store the
        // result as in time or out time.
        connect(inTime, &TapField::clicked, this, [this, i] { pickTime(i, true); });
        rl->addWidget(inTime);
        auto *outTime = new TapField(QStringLiteral("Out Time"), QString(), row);
        outTime->setObjectName(QStringLiteral("outTime"));
        outTime->setText(text(s.out_time));
        outTime->setFixedWidth(160);
        connect(outTime, &TapField::clicked, this, [this, i] { pickTime(i, false); });
        rl->addWidget(outTime);
        // The first member cannot be removed, in line with removeMember(), and gets an empty space
        // instead of the button so that its fields end where the others do.
        if (i > 0) {
            auto *remove = iconAction(QStringLiteral("remove"), QStringLiteral("Remove member"), row);
            connect(remove, &QToolButton::clicked, this, [this, i] { removeMember(i); });
            rl->addWidget(remove);
        } else {
            rl->addSpacing(32);
        }
        m_staff->addWidget(row);
    }
}

void AddDprScreen::rebuildYesterday()
{
    ui::clearLayout(m_yesterday);
    const QList<DprYesterdayActivity> &rows = m_report->dprYesterdayActivityList;
    // Hides the entire section, copy button included, when there is nothing to show; it comes back
    // when an answer brings rows.
    m_yesterdaySection->setVisible(!rows.isEmpty());
    QWidget *host = m_yesterday->parentWidget();
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(4);
    // The headings take grid row 0, so the activity at index i goes into grid row i + 1.
    grid->addWidget(label(QStringLiteral("Yesterday Work Done:"), 16, host, 700), 0, 0);
    grid->addWidget(label(QStringLiteral("Target Achieved On"), 16, host, 700), 0, 1);
    for (int i = 0; i < rows.size(); ++i) {
        const DprYesterdayActivity &y = rows.at(i);
        auto *left = new ui::TapFrame(host);
        left->setObjectName(QStringLiteral("yesterdayRow"));
        auto *ll = new QHBoxLayout(left);
        ll->setContentsMargins(0, 4, 0, 4);
        ll->addWidget(label(QString::number(i + 1) + QStringLiteral(". ") + text(y.description), 15, left), 1);
        // Text and date are separate frames in two grid columns, so each needs its own tap handler
        // for the full line to react.
        left->setOnTap([this, i] { toggleYesterday(i); });
        auto *right = new ui::TapFrame(host);
        right->setObjectName(QStringLiteral("yesterdayDate"));
        auto *rl = new QHBoxLayout(right);
        rl->setContentsMargins(0, 4, 0, 4);
        rl->setSpacing(10);
        rl->addWidget(label(text(y.targetdate), 15, right));
        // A dpr_flag of "1" is drawn as a check; "0", unset or anything else is drawn as a plain
        // circle.
        rl->addWidget(ui::markLabel(text(y.dpr_flag) == QLatin1String("1") ? ui::Mark::Check : ui::Mark::Circle, 20, right));
        rl->addStretch(1);
        right->setOnTap([this, i] { toggleYesterday(i); });
        grid->addWidget(left, i + 1, 0);
        grid->addWidget(right, i + 1, 1);
    }
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    m_yesterday->addLayout(grid);
}

void AddDprScreen::rebuildToday()
{
    ui::clearLayout(m_today);
    QWidget *host = m_today->parentWidget();
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(8);
    // Each heading spans two columns: number and text on the left, date and remove button on the
    // right. The activity at index i sits in grid row i + 1.
    grid->addWidget(label(QStringLiteral("Today's Planned Activity:"), 16, host, 700), 0, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("Target Completion On"), 16, host, 700), 0, 2, 1, 2);
    for (int i = 0; i < m_report->todayPlanActivityList.size(); ++i) {
        const DprYesterdayActivity &row = m_report->todayPlanActivityList.at(i);
        grid->addWidget(label(QString::number(i + 1) + QStringLiteral(" ."), 16, host), i + 1, 0);
        auto *description = boxedLine(QStringLiteral("Please Enter Planned Activity"), host);
        description->setObjectName(QStringLiteral("planDescription"));
        description->setText(text(row.description));
        // A row can be typed into only if its dpr_flag is "1"; an unset flag reads as empty and so
        // gives a locked row. The target date can be picked either way.
        description->setReadOnly(text(row.dpr_flag) != QLatin1String("1"));
        if (description->isReadOnly())
            ui::setLook(description, {boxedLineLook(), ui::Look(QStringLiteral("QLineEdit")).fill(ui::Role::SoftTint)});
        connect(description, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            if (i >= m_report->todayPlanActivityList.size())
                return;
            // The typed text goes into both description and planText. A change made to one alone
            // would leave the two apart, and this method draws the row from description.
            m_report->todayPlanActivityList[i].description = t;
            m_report->todayPlanActivityList[i].planText = t;
        });
        grid->addWidget(description, i + 1, 1);
        auto *date = new TapField(QStringLiteral("Please Select Target Completion Date"), QStringLiteral("calendar"), host);
        date->setObjectName(QStringLiteral("planDate"));
        date->setText(text(row.targetdate));
        connect(date, &TapField::clicked, this, [this, i] { pickTargetDate(i); });
        grid->addWidget(date, i + 1, 2);
        if (i > 0) {
            auto *remove = iconAction(QStringLiteral("remove"), QStringLiteral("Remove planned activity"), host);
            connect(remove, &QToolButton::clicked, this, [this, i] { removePlanRow(i); });
            grid->addWidget(remove, i + 1, 3);
        } else {
            // An empty widget as wide as the gap used in the staff rows takes the place of the
            // remove button, as the first plan row has to stay.
            auto *space = new QWidget(host);
            space->setFixedWidth(32);
            grid->addWidget(space, i + 1, 3);
        }
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    m_today->addLayout(grid);
}

void AddDprScreen::rebuildTables()
{
    ui::clearLayout(m_tables);
    QWidget *host = m_tables->parentWidget();
    const DprReport &r = *m_report;
    // Each of the three tables is left out altogether when its list is empty, so no title or
    // header stands without rows.
    if (!r.dprStockList.isEmpty()) {
        QStringList headers{QStringLiteral("Description")};
        // The stock columns come from the variant. Headers and cells are made from the same list
        // in the same order, so the two cannot drift apart.
        for (const DprStockColumn &c : m_variant.stockColumns)
            headers << c.header;
        QList<QStringList> rows;
        for (const DprStockList &s : r.dprStockList) {
            QStringList row{text(s.name)};
            for (const DprStockColumn &c : m_variant.stockColumns) {
                // The key names the figure to show. Any key other than the two tested here falls
                // through to stock_remain, so a new kind of column needs its own branch.
                if (c.key == QLatin1String("stock_in"))
                    row << text(s.stock_in);
                else if (c.key == QLatin1String("stock_consume"))
                    row << text(s.stock_consume);
                else
                    row << text(s.stock_remain);
            }
            rows << row;
        }
        m_tables->addWidget(table(QStringLiteral("Raw Material Inventory"), headers, rows, {40, 14, 14, 14}, host));
    }
    if (!r.orderDeliveredList.isEmpty()) {
        QList<QStringList> rows;
        // The unit follows each quantity after a space: a total of 12 with the unit bags is shown
        // as "12 bags". Without a unit the number is left with a trailing space.
        for (const OrderDeliveredList &o : r.orderDeliveredList)
            rows << QStringList{text(o.name), text(o.total_quantity) + QLatin1Char(' ') + text(o.unit),
                                text(o.consume_quantity) + QLatin1Char(' ') + text(o.unit)};
        m_tables->addWidget(table(QStringLiteral("Order Delivered at Site"),
                                  {QStringLiteral("Grade Type"), QStringLiteral("Del. QTY"), QStringLiteral("Cons./Issued")},
                                  rows, {40, 20, 20}, host));
    }
    if (!r.contractProgressList.isEmpty()) {
        QList<QStringList> rows;
        // The last column joins two figures, so a total quantification of 30 and a total
        // percentage of 60 read "30 / 60".
        for (const ContractProgress &c : r.contractProgressList)
            rows << QStringList{text(c.mst_company_name), text(c.skill_name), text(c.quantification),
                                text(c.wo_total_quantification) + QStringLiteral(" / ") + text(c.wo_total_percentage)};
        m_tables->addWidget(table(QStringLiteral("Contract Progress"),
                                  {QStringLiteral("Company"), QStringLiteral("Skills"), QStringLiteral("Cert. %"),
                                   QStringLiteral("Total. %")},
                                  rows, {40, 14, 14, 14}, host));
    }
}

void AddDprScreen::rebuildWorkProgress()
{
    ui::clearLayout(m_workProgress);
    // The edit field belonged to the rows just cleared, so the pointer is reset before the loop;
    // it is set again only if a line is being edited.
    m_editLine = nullptr;
    QWidget *host = m_workProgress->parentWidget();
    for (int i = 0; i < m_report->workProgressList.size(); ++i) {
        const WorkProgress &w = m_report->workProgressList.at(i);
        auto *row = new QWidget(host);
        row->setObjectName(QStringLiteral("workProgressLine"));
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 2, 0, 2);
        rl->setSpacing(8);
        // At most one line is open for editing, the one at m_editIndex; with -1 no line matches
        // and all are drawn as plain text.
        if (i == m_editIndex) {
            m_editLine = boxedLine(QString(), row);
            m_editLine->setObjectName(QStringLiteral("editWorkProgress"));
            // Filled from m_editText and not from the stored title, so a rebuild caused by adding
            // or removing another line keeps what has been typed but not yet saved.
            m_editLine->setText(m_editText);
            connect(m_editLine, &QLineEdit::textEdited, this, [this](const QString &t) { m_editText = t; });
            rl->addWidget(m_editLine, 1);
            auto *saveLine = borderedButton(QStringLiteral("SAVE"), row, 45);
            connect(saveLine, &QPushButton::clicked, this, [this] { saveWorkProgressEdit(); });
            rl->addWidget(saveLine);
            // The focus waits until the rebuild and the click that led to it are done. The field
            // is the timer's context, so the call is dropped if a further rebuild deletes the
            // field before then.
            QTimer::singleShot(0, m_editLine, [e = QPointer<QLineEdit>(m_editLine)] {
                if (e)
                    e->setFocus();
            });
        } else {
            rl->addWidget(label(QString::number(i + 1) + QStringLiteral(". ") + text(w.title), 15, row), 1);
            // The pencil appears only in variants that allow editing in place, whereas the cross
            // that removes a line is offered in all of them, even on the line being edited.
            if (m_variant.editWorkProgressInPlace) {
                auto *pencil = iconAction(QStringLiteral("edit"), QStringLiteral("Edit"), row);
                connect(pencil, &QToolButton::clicked, this, [this, i] { editWorkProgress(i); });
                rl->addWidget(pencil);
            }
        }
        auto *cross = iconAction(QStringLiteral("close"), QStringLiteral("Remove"), row);
        connect(cross, &QToolButton::clicked, this, [this, i] { removeWorkProgress(i); });
        rl->addWidget(cross);
        m_workProgress->addWidget(row);
    }
}

void AddDprScreen::rebuildStored()
{
    // Makes one tile for each document already stored with the report and hands them to the strip,
    // which shows them after the newly picked files.
    const QList<QString> &names = m_report->uploadedImageList;
    QList<QWidget *> tiles;
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        auto *tile = new QWidget(m_files);
        tile->setObjectName(QStringLiteral("storedDocument"));
        tile->setProperty("documentName", name);
        tile->setFixedWidth(140);
        auto *tl = new QVBoxLayout(tile);
        // The top margin leaves room for the part of the cross that stands out above the picture.
        tl->setContentsMargins(0, ui::PickedFilesStrip::crossOverhang(), 0, 0);
        tl->setSpacing(4);
        QWidget *picture;
        // The kind is judged from the document's name. PDF and video get a fixed symbol, while
        // anything else, known or not, is treated as a picture and loaded from the media address.
        const ui::DocumentKind kind = ui::DocumentOpener::kindOf(name);
        if (kind == ui::DocumentKind::Pdf) {
            auto *l = new QLabel(tile);
            l->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), 90));
            l->setFixedSize(100, 100);
            l->setAlignment(Qt::AlignCenter);
            picture = l;
        } else if (kind == ui::DocumentKind::Video) {
            auto *l = new QLabel(tile);
            l->setPixmap(ui::picturePixmap(ui::Pictures::video(), 80));
            l->setFixedSize(100, 100);
            l->setAlignment(Qt::AlignCenter);
            picture = l;
        } else {
            picture = new ui::RemoteImage(Settings::instance().mediaUrl(kDprUploadFolder, name), 100, tile);
        }
        tl->addWidget(picture);
        tl->addWidget(label(name, 14, tile));
        auto *cross = new QToolButton(tile);
        cross->setObjectName(QStringLiteral("removeStored"));
        cross->setAccessibleName(QStringLiteral("Remove"));
        cross->setIcon(QIcon(ui::picturePixmap(ui::Pictures::remove(), 24)));
        cross->setIconSize(QSize(24, 24));
        cross->setFixedSize(24, 24); // the whole cross, over the picture's corner
        cross->setAutoRaise(true);
        cross->setCursor(Qt::PointingHandCursor);
        ui::setLook(cross, ui::toolButtonLook(ui::ButtonShape().toolButton().clearFill().corners(-1).pad(0, 0)));
        // The cross is not part of the tile's layout and so is placed by hand. It starts at x =
        // 100 - 14 = 86 and is 24 wide, ending at 110, within the tile's width of 140; raising it
        // keeps it above the picture.
        cross->move(100 - 14, 0);
        cross->raise();
        connect(cross, &QToolButton::clicked, this, [this, i] { removeStoredDocument(i); });
        tiles << tile;
    }
    // Called with an empty list as well, which is how the last tile goes after its document has
    // been removed.
    m_files->setTrailingTiles(tiles);
}

// ---- actions ----------------------------------------------------------------------

void AddDprScreen::showAlert(const QString &message)
{
    // The form's message dialog: the message over one black CLOSE, 400 wide.
    ui::PlainDialog *d = ui::PlainDialog::show(this, message, {}, QStringLiteral("CLOSE"));
    // The button is found by its caption, so the text compared here must stay the same as the one
    // passed to show() above; otherwise the width would not be applied.
    for (QPushButton *b : d->card()->findChildren<QPushButton *>())
        if (b->text() == QLatin1String("CLOSE"))
            b->setFixedWidth(messageCloseWidth);
}

void AddDprScreen::pickReportDate()
{
    // The calendar opens on the report's current date, or on today if there is none.
    const QDate initial = m_report->selectedDate.value_or(QDateTime::currentDateTime()).date();
    QPointer<AddDprScreen> self(this);
    ui::CalendarDateDialog::show(this, QDate(2000, 1, 1), initial, QDate(2101, 1, 1), [self](std::optional<QDate> d) {
        // An empty result means that no date was chosen, and the report keeps the one it has.
        if (!self || !d)
            return;
        const std::optional<QDateTime> &current = self->m_report->selectedDate;
        // Choosing the day already set changes nothing and so keeps its time of day. With 5 March
        // 14:30 in the report, picking 5 March leaves 14:30, while picking 4 March stores 4 March
        // 00:00.
        if (current && current->date() == *d)
            return;
        self->m_report->selectedDate = QDateTime(*d, QTime(0, 0));
        self->refreshTexts();
    });
}

void AddDprScreen::openContractorPicker()
{
    m_report->contractorSearch.clear(); // the dialog opens on every contractor
    QPointer<AddDprScreen> self(this);
    // The callback brings no values: what was chosen is read from the report when the texts are
    // refreshed.
    ContractorPicker::open(this, *m_report, [self] {
        if (self)
            self->refreshTexts();
    });
}

void AddDprScreen::openActivityChoice()
{
    DprReport &r = *m_report;
    // With no activities to offer, an empty dialog would be of no use, so the user is sent to
    // choose a contractor first.
    if (r.activityCount() == 0) {
        showAlert(QStringLiteral("Please Select Contractor"));
        return;
    }
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT ACTIVITIES");
    // One line for each activity in the report's order, including those the search hides, so that
    // a line number can be passed straight to activity().
    for (int i = 0; i < r.activityCount(); ++i)
        o.lines.append({text(r.activity(i).mst_work_name), r.activity(i).isSelected});
    o.search.shown = true;
    o.search.label = o.search.hint = QStringLiteral("Search by Name");
    // The last search is kept in the form, so the dialog opens with it and with the list already
    // narrowed to match.
    o.search.text = m_activitySearch;
    o.search.shownLines = r.matchingActivities(m_activitySearch);
    o.search.matches = [](const ui::ChoiceDialog::Line &line, const QString &t) {
        return line.text.toLower().contains(t.toLower());
    };
    // This caption is also the key by which the second callback below recognises the button; the
    // two texts must be changed together.
    o.emptyAction = QStringLiteral("ADD CUSTOM ACTIVITY");
    o.buttons = {QStringLiteral("CLOSE")};
    if (m_variant.activityAddButton)
        o.buttons << QStringLiteral("ADD");
    o.contentSize = QSize(500, 404);
    QPointer<AddDprScreen> self(this);
    ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *, int line) {
            if (!self || line >= self->m_report->activityCount())
                return false;
            Skill &s = self->m_report->activity(line);
            // Each tap flips the choice in the report at once, so it holds even if the dialog is
            // then left with CLOSE. The new state is returned to the dialog as the line's mark.
            s.isSelected = !s.isSelected;
            // The summary is stored as well as shown, because preview() judges by activityText
            // whether an activity has been chosen.
            self->m_report->activityText = self->m_report->activitySummary();
            self->refreshTexts();
            return s.isSelected;
        },
        [self](const QString &caption) {
            if (self && caption == QLatin1String("ADD CUSTOM ACTIVITY"))
                self->openCustomActivity();
        },
        [self](const QString &t, const QList<int> &) {
            // Remembered for the next opening, and also used as the starting text of
            // openCustomActivity(), so a name that was searched for in vain need not be typed
            // again.
            if (self)
                self->m_activitySearch = t;
        });
}

void AddDprScreen::openCustomActivity()
{
    FieldDialog::Options o;
    o.title = QStringLiteral("ENTER ACTIVITIES");
    o.hint = QStringLiteral("Search by Name");
    // Starts with the search text from the activity dialog; while typing, the callback below
    // writes back to the same member, so both dialogs share it.
    o.text = m_activitySearch;
    o.searchIcon = QStringLiteral("search");
    o.buttons = {QStringLiteral("CLOSE"), QStringLiteral("ADD")};
    o.submitCaption = QStringLiteral("ADD");
    QPointer<AddDprScreen> self(this);
    FieldDialog::open(
        this, o,
        [self](const QString &t) {
            if (self)
                self->m_activitySearch = t;
        },
        [self](const QString &t) {
            if (!self)
                return;
            self->m_report->addTypedActivity(t);
            // The search is emptied after the addition, otherwise the activity list would open
            // narrowed to an old text the next time.
            self->m_activitySearch.clear();
            self->m_report->activityText = self->m_report->activitySummary();
            self->refreshTexts();
        });
}

void AddDprScreen::openCustomCategory()
{
    FieldDialog::Options o;
    o.title = QStringLiteral("ENTER CUSTOM CATEGORY");
    o.hint = QStringLiteral("Enter Custom Category");
    o.text = m_customCategory;
    // Returns the message to show for a refused text, or nothing when the text is accepted. Only a
    // completely empty text is refused.
    o.check = [](const QString &t) -> std::optional<QString> {
        if (t.isEmpty())
            return QStringLiteral("(Custom Category Cannot Be Empty)");
        return std::nullopt;
    };
    QPointer<AddDprScreen> self(this);
    FieldDialog::open(
        this, o,
        [self](const QString &t) {
            if (self)
                self->m_customCategory = t;
        },
        [self](const QString &t) {
            if (!self)
                return;
            // The new category has a name and nothing else, so it is drawn with an empty value and
            // without an open work report.
            CustomType c;
            c.name = t;
            self->m_report->customTypeList.append(c);
            self->rebuildLabour();
            Q_EMIT self->changed();
        });
}

void AddDprScreen::openWorkReport(int category)
{
    if (category < 0 || category >= m_report->customTypeList.size())
        return;
    // Opening is nothing more than setting the flag; rebuildLabour() then draws the extra row.
    // Doing it again on an open report changes nothing.
    m_report->customTypeList[category].flag = QStringLiteral("true");
    rebuildLabour();
    Q_EMIT changed();
}

void AddDprScreen::closeWorkReport(int category)
{
    if (category < 0 || category >= m_report->customTypeList.size())
        return;
    // Closing also discards the description, so text from a closed report is neither sent nor
    // shown again when it is reopened.
    m_report->customTypeList[category].flag.clear();
    m_report->customTypeList[category].description.clear();
    rebuildLabour();
    Q_EMIT changed();
}

void AddDprScreen::addPlannedActivity()
{
    QList<DprYesterdayActivity> &plan = m_report->todayPlanActivityList;
    // The number is one more than the rows present: with two rows in the plan the new one gets
    // "3".
    plan.append(DprReport::newPlanRow(QString::number(plan.size() + 1)));
    rebuildToday();
    Q_EMIT changed();
}

void AddDprScreen::addToTodaysPlan()
{
    // The report does the copying; this method only redraws the plan, since yesterday's rows look
    // the same afterwards.
    m_report->copyYesterdayIntoToday();
    rebuildToday();
    Q_EMIT changed();
}

void AddDprScreen::toggleYesterday(int row)
{
    if (row < 0 || row >= m_report->dprYesterdayActivityList.size())
        return;
    // Taken by reference, so the assignment below changes the report itself. "1" becomes "0", and
    // everything else, unset included, becomes "1", so the first tap on an unmarked row marks it.
    std::optional<QString> &flag = m_report->dprYesterdayActivityList[row].dpr_flag;
    flag = text(flag) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    rebuildYesterday();
    Q_EMIT changed();
}

void AddDprScreen::pickTargetDate(int row)
{
    QPointer<AddDprScreen> self(this);
    // The calendar opens on today, whatever target date the row already has, and covers 2000 to
    // the start of 2101.
    ui::CalendarDateDialog::show(this, QDate(2000, 1, 1), QDate::currentDate(), QDate(2101, 1, 1),
                                 [self, row](std::optional<QDate> d) {
                                     // The row is checked when the date comes back and not when
                                     // the dialog opens, because the plan may have become shorter
                                     // in between.
                                     if (!self || !d || row >= self->m_report->todayPlanActivityList.size())
                                         return;
                                     // Stored as text in the wire format, and rebuildToday() shows
                                     // that same text, so the field displays exactly what the
                                     // report holds.
                                     self->m_report->todayPlanActivityList[row].targetdate =
                                         englishDate(*d, QString::fromLatin1(kWireDate));
                                     self->rebuildToday();
                                     Q_EMIT self->changed();
                                 });
}

void AddDprScreen::removePlanRow(int row)
{
    if (row <= 0 || row >= m_report->todayPlanActivityList.size())
        return; // the first row stays
    m_report->todayPlanActivityList.removeAt(row);
    // Later rows move up by one, so the rebuild is needed for more than the looks: it gives their
    // handlers the new indexes. Without it, typing in a later row would change the wrong entry.
    rebuildToday();
    Q_EMIT changed();
}

void AddDprScreen::addMember()
{
    // Names and times stay unset until typed or picked; the fields show their hints meanwhile.
    DprStaffList s;
    s.id = QString::number(m_report->dprStaffList.size() + 1);
    m_report->dprStaffList.append(s);
    rebuildStaff();
    Q_EMIT changed();
}

void AddDprScreen::removeMember(int row)
{
    if (row <= 0 || row >= m_report->dprStaffList.size())
        return; // the first row stays
    m_report->dprStaffList.removeAt(row);
    // As with the plan rows, the handlers hold row numbers that are out of date after a removal
    // until the rows are drawn again.
    rebuildStaff();
    Q_EMIT changed();
}

void AddDprScreen::pickTime(int row, bool in)
{
    QPointer<AddDprScreen> self(this);
    // Starts at the present time, not at the time already stored. Cancelling gives an empty result
    // and leaves the stored time alone.
    ui::TimePicker::show(this, QTime::currentTime(), [self, row, in](std::optional<QTime> t) {
        if (!self || !t || row >= self->m_report->dprStaffList.size())
            return;
        DprStaffList &s = self->m_report->dprStaffList[row];
        (in ? s.in_time : s.out_time) = ui::TimePicker::timeOfDayText(*t);
        // Needed because the fields only show text set while drawing; names typed so far are
        // already in the report and come back with the new rows.
        self->rebuildStaff();
        Q_EMIT self->changed();
    });
}

void AddDprScreen::addWorkProgress()
{
    const QString typed = m_workProgressInput->text();
    // Blank input, spaces included, adds nothing and stays in the box.
    if (typed.trimmed().isEmpty())
        return;
    WorkProgress w;
    w.id = QString::number(m_report->workProgressList.size() + 1);
    // Whether outer spaces are dropped depends on the variant: "  Walls done " becomes "Walls
    // done" with trimming and stays as typed without it.
    w.title = m_variant.trimNewWorkProgress ? typed.trimmed() : typed;
    m_report->workProgressList.append(w);
    m_workProgressInput->clear();
    rebuildWorkProgress();
    Q_EMIT changed();
}

void AddDprScreen::editWorkProgress(int line)
{
    if (line < 0 || line >= m_report->workProgressList.size())
        return;
    // One index and one text serve for all lines, so starting on another line takes over from the
    // one being edited, whose stored title stays as it was.
    m_editIndex = line;
    m_editText = text(m_report->workProgressList.at(line).title);
    rebuildWorkProgress();
    Q_EMIT changed();
}

void AddDprScreen::saveWorkProgressEdit()
{
    if (m_editIndex < 0 || m_editIndex >= m_report->workProgressList.size())
        return;
    // An edited title is trimmed in all variants, unlike a newly added one.
    const QString trimmed = m_editText.trimmed();
    if (trimmed.isEmpty())
        return; // the editing goes on
    m_report->workProgressList[m_editIndex].title = trimmed;
    // Reset before the rebuild, which would otherwise draw the line as an edit field again.
    m_editIndex = -1;
    m_editText.clear();
    rebuildWorkProgress();
    Q_EMIT changed();
}

void AddDprScreen::removeWorkProgress(int line)
{
    if (line < 0 || line >= m_report->workProgressList.size())
        return;
    if (line == m_editIndex) {
        m_editIndex = -1;
        m_editText.clear();
    } else if (m_editIndex > line) {
        --m_editIndex; // the edited line moves up with the others
    }
    m_report->workProgressList.removeAt(line);
    rebuildWorkProgress();
    Q_EMIT changed();
}

void AddDprScreen::removeStoredDocument(int index)
{
    if (index < 0 || index >= m_report->uploadedImageList.size())
        return;
    // A copy and not a reference, because the name is needed when the answer arrives and the list
    // may have changed by then.
    const QString name = m_report->uploadedImageList.at(index);
    FormFields fields{{QStringLiteral("project_dpr_id"), m_report->projectDprId},
                      {QStringLiteral("document_name"), name}};
    QPointer<AddDprScreen> self(this);
    // The tile goes only once the server has removed the document.
    ui::RequestRoad::post(this, m_variant.operations.documentRemove, fields,
                                                  ui::RoadOptions::withAlert().bodyNotRead(), [self, name](const ResponseMessageSuccess &) {
                                                      if (!self)
                                                          return;
                                                      // Removed by name, not by the index from the tap: if
                                                      // another document was removed while the request was
                                                      // under way, the positions have shifted and the
                                                      // index could hit the wrong one.
                                                      self->m_report->uploadedImageList.removeOne(name);
                                                      self->rebuildStored();
                                                      Q_EMIT self->changed();
                                                  });
}

void AddDprScreen::save()
{
    // Collects the entries, turns them into a multipart body with the picked files, uploads it,
    // and leaves the page after the success notice. The checks made by preview() are not part of
    // this path.
    DprTexts texts;
    texts.userId = SessionService::userId();
    texts.dprDate = reportDateText();
    texts.workType = m_report->workType;
    texts.difficulties = m_report->difficulties;
    texts.visitors = m_report->visitors;
    // The staff entry is filled only in variants with team members, and then with what
    // namedStaff() returns, not with the raw list of rows.
    if (m_variant.teamMembers)
        texts.staff = m_report->namedStaff();
    MultipartBody body;
    // The field list differs between variants, so it is passed in. A false result ends the method
    // before any request is made, and the form stays open with its content.
    if (!dprMultipart(dprFields(m_variant.fields.save, *m_report, texts), m_report->pickedFiles, body)) {
        qCWarning(lcDpr) << "a picked file cannot be read; the report was not sent";
        return;
    }
    // Ties the request to the SAVE button; the options are passed along with the upload below.
    ui::RoadOptions options = ui::RoadOptions::withAlert().button(m_saveButton);
    if (m_variant.saveNeedsSession)
        options.needsSession(); // nobody signed in: nothing is sent
    // The answer is JSON whose content is not used: the status decides.
    options.anyJsonBody();
    QPointer<AddDprScreen> self(this);
    ui::RequestRoad::upload(
        this, m_variant.operations.save, body, options,
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // The page closes only after the notice is answered, so the user sees that the report
            // was saved. The form is checked once more there, as it may have been closed in the
            // meantime.
            NoticeDialog::show(self, QStringLiteral("Saved Successfully."), QStringLiteral("Okay"), [self] {
                if (self)
                    ui::Navigator::instance().popPage(self);
            });
        });
}

void AddDprScreen::preview()
{
    DprReport &r = *m_report;
    // Worked out first but reported last: the alerts follow the order of the form, and only the
    // first missing entry is named at a time.
    const bool planMissing = r.todayPlanMissing();
    if (r.workType.isEmpty()) {
        showAlert(QStringLiteral("Please enter Work Type."));
        return;
    }
    // Contractor and activity are judged by the texts shown in their fields, so whatever changes a
    // selection must also update contractorText or activityText.
    if (r.contractorText.isEmpty()) {
        showAlert(QStringLiteral("Please Select Contractor."));
        return;
    }
    if (r.activityText.isEmpty()) {
        showAlert(QStringLiteral("Please Select Activity."));
        return;
    }
    if (planMissing) {
        showAlert(QStringLiteral("Please enter Today's Plan Activity."));
        return;
    }
    // Done only after all checks have passed, so a refused preview leaves the plan untouched. The
    // rows have just been changed in the report, hence the redraw that follows.
    r.renumberTodayPlan();
    rebuildToday();
    PreviewDPRScreen::Arguments a;
    // The preview shares the report object and does not get a copy, so changes made on either page
    // are seen by the other. The date and the texts below are handed over as they are at this
    // moment.
    a.report = m_report;
    a.dprDate = reportDateText();
    a.workTypeText = r.workType;
    a.difficultiesText = r.difficulties;
    a.visitorsText = r.visitors;
    if (m_variant.teamMembers)
        a.dprStaffList = r.namedStaff();
    // Gives the preview a way back to this form, which stays beneath it on the navigator with its
    // entries intact.
    a.form = this;
    ui::Navigator::instance().push(new PreviewDPRScreen(a, m_variant));
}

} // namespace orvane::dpr
