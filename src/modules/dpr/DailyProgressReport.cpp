/*
 * Shows the daily progress reports of one slab as a paged list of cards, with a date-range filter
 * above it and three counts below. Data moves in one loop: the list's controller asks for a page,
 * fetchPage posts the request with the current dates, and the answer goes back to the list and
 * then into the counts. Submit, reset and the return from the form all go through restart, which
 * sets a flag that fetchPage uses to tell such a reload from a pull-down one. A card leads to the
 * form while its report is not generated, and to the PDF once it is.
 */
#include "DailyProgressReport.h"

#include "AddDprScreen.h"
#include "DprRoad.h"
#include "DprWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/kit/CardFrame.h"
#include "ui/CalendarDateDialog.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace orvane::dpr {

namespace {

// Holds the finished report PDFs; the documents attached to a report are addressed through
// kDprUploadFolder instead.
const QString kGeneratedFolder = QStringLiteral("images/project-dpr");

// What a stored document name is, by its last extension ignoring case (PLAN.PDF is a PDF).
ui::DocumentKind storedDocumentKind(const QString &name) { return ui::DocumentOpener::kindOf(name); }

// Turns an unset date into an empty string, so a request without a filter still carries both date
// fields, just empty.
QString wireDate(const std::optional<QDate> &d) { return d ? englishDate(*d, QString::fromLatin1(kWireDate)) : QString(); }

} // namespace

// Builds the page from top to bottom and then asks for the first page of reports. The heading
// reads "A1 - D.P.R" for a slab numbered A1 when the variant shows the slab, and plain "D.P.R"
// otherwise.
DailyProgressReport::DailyProgressReport(const NotificationArgs &args, const DprVariant &variant, QWidget *parent)
    : QWidget(parent), m_args(args), m_variant(variant)
{
    setObjectName(QStringLiteral("DailyProgressReport"));
    // A plain QWidget subclass paints a style sheet background only with this attribute set. The
    // look below is selected by the object name, so the name and the "#DailyProgressReport"
    // selector must change together.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#DailyProgressReport")).fill(ui::Role::Surface));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_title = new ui::TitleBar(ui::projectTowerTitle(m_args.project_name, m_args.towar_name), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(m_title);

    // Heading: the slab and "ADD DPR".
    auto *heading = new QWidget(this);
    auto *hl = new QHBoxLayout(heading);
    hl->setContentsMargins(24, 10, 24, 10);
    const QString slab = m_args.response.slab_no.value_or(QString());
    auto *headingText = label(m_variant.slabInHeading ? slab + QStringLiteral(" - D.P.R") : QStringLiteral("D.P.R"), 18,
                              heading, 600);
    headingText->setObjectName(QStringLiteral("dprHeading"));
    hl->addWidget(headingText, 1);
    auto *add = blackButton(QStringLiteral("ADD DPR"), heading);
    // An empty report id makes the form start a new report; the Edit button of a card passes a
    // real one.
    connect(add, &QPushButton::clicked, this, [this] { openForm(QString()); });
    hl->addWidget(add);
    root->addWidget(heading);
    root->addWidget(rule(this));

    // The date-range filter.
    auto *filter = new QWidget(this);
    filter->setObjectName(QStringLiteral("dateFilter"));
    auto *fl = new QHBoxLayout(filter);
    fl->setContentsMargins(24, 10, 24, 10);
    fl->setSpacing(12);
    fl->addWidget(label(QStringLiteral("Filter"), 16, filter, 600));
    m_fromField = new TapField(QStringLiteral("Select From Date"), QStringLiteral("calendar"), filter);
    m_toField = new TapField(QStringLiteral("Select To Date"), QStringLiteral("calendar"), filter);
    m_fromField->setObjectName(QStringLiteral("fromDate"));
    m_toField->setObjectName(QStringLiteral("toDate"));
    for (TapField *f : {m_fromField, m_toField})
        f->setMinimumWidth(200);
    connect(m_fromField, &TapField::clicked, this, [this] { pickDate(true); });
    connect(m_toField, &TapField::clicked, this, [this] { pickDate(false); });
    fl->addWidget(m_fromField, 1);
    fl->addWidget(m_toField, 1);
    auto *submit = blackButton(QStringLiteral("Submit"), filter);
    connect(submit, &QPushButton::clicked, this, [this] { submitFilter(); });
    auto *reset = whiteButton(QStringLiteral("Reset"), filter);
    connect(reset, &QPushButton::clicked, this, [this] { resetFilter(); });
    fl->addWidget(submit);
    fl->addWidget(reset);
    root->addWidget(filter);
    root->addWidget(rule(this));

    m_list = new ui::PagedCardList(nullptr, this);
    m_list->setObjectName(QStringLiteral("dprList"));
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    m_list->setContentsPadding(0);
    m_list->setSpacing(0);
    // Creating and filling a card are separate steps: makeCard builds the fixed frame and bindCard
    // puts a row's data in it. bindCard therefore relies on the exact widget types and names that
    // makeCard sets up.
    m_list->setRowFactory([this](QWidget *parent) { return makeCard(parent); },
                          [this](QWidget *card, const QVariant &row, int) { bindCard(card, row.value<ProjctDprList>()); });
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &DailyProgressReport::fetchPage);
    root->addWidget(m_list, 1);

    // The counts of the last answer.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("dprCounts"));
    bar->setFixedHeight(48);
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    // The order of these titles fixes the column numbers used by updateCounts and countText: 0 for
    // contractors, 1 for skilled and 2 for unskilled labour.
    const QStringList titles{QStringLiteral("Active Contractors"), QStringLiteral("Avg. Skilled Labours"),
                             QStringLiteral("Avg. Unskilled Labours")};
    // The divider goes in before each cell except the first, so three cells get two dividers and
    // none at the outer edges.
    for (int i = 0; i < titles.size(); ++i) {
        if (i > 0)
            bl->addWidget(rule(bar, ui::Theme::color(ui::Role::SoftOutline), true));
        auto *cell = new QWidget(bar);
        auto *cl = new QVBoxLayout(cell);
        cl->setContentsMargins(4, 4, 4, 4);
        cl->setSpacing(2);
        auto *t = label(titles.at(i), 13, cell, 400, ui::Theme::color(ui::Role::SecondaryInk));
        centre(t);
        auto *v = label(QString(), 15, cell, 700);
        centre(v);
        v->setObjectName(QStringLiteral("count%1").arg(i));
        cl->addWidget(t);
        cl->addWidget(v);
        bl->addWidget(cell, 1);
        m_counts.append(v);
    }
    root->addWidget(rule(this));
    root->addWidget(bar);

    // Comes last because fetchPage uses the date fields and the list, and because the fetchPage
    // signal must already be connected for the first request to be made.
    m_list->controller()->refresh();
}

// Copies out the rows the list holds at this moment, so pages not loaded yet are missing from the
// result.
QList<ProjctDprList> DailyProgressReport::reports() const
{
    QList<ProjctDprList> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out.append(m_list->row<ProjctDprList>(i));
    return out;
}

// A column outside the range gives an empty string, the same as a count the server left out.
QString DailyProgressReport::countText(int column) const
{
    return column >= 0 && column < m_counts.size() ? m_counts.at(column)->fullText() : QString();
}

// Answers the controller's request for one page. The ticket goes along with the request and back
// to the list with the result, which is how the list recognises an answer that a newer request has
// overtaken.
void DailyProgressReport::fetchPage(const ui::PageTicket &ticket)
{
    // A pull-down refresh (not one the screen started) also drops the filter.
    if (ticket.replace && !std::exchange(m_ownRestart, false) && (m_from || m_to)) {
        // After Submit the flag is true, so the exchange clears it and the dates stay; on a
        // pull-down it is already false and the dates go. The flag is read only for a replacing
        // ticket, so loading a further page neither uses it up nor drops the filter. This happens
        // before the fields are filled, so the request already goes out without dates.
        m_from.reset();
        m_to.reset();
        m_fromField->clear();
        m_toField->clear();
    }
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("end_date"), wireDate(m_to));
    fields.set(QStringLiteral("start_date"), wireDate(m_from));
    fields.set(QStringLiteral("offset"), ticket.offset);
    fields.set(QStringLiteral("project_id"), m_args.project_id);
    fields.set(QStringLiteral("limit"), m_list->controller()->limit());
    fields.set(QStringLiteral("slab_id"), m_args.response.slab_id.value_or(QString()));

    // The answer may arrive after the page has been closed, so both callbacks check this pointer
    // before touching the page.
    QPointer<DailyProgressReport> self(this);
    postParsed<GetProjectDprList, GetProjectDprListResponse>(
        this, m_variant.operations.list, fields, ui::RoadOptions{}.needsSession(), &getProjectDprListFromJson,
        [self, ticket](const GetProjectDprListResponse &page) {
            if (!self || !self->m_list->deliverRecords(ticket, page.offset, page.projct_dpr_list))
                return; // a superseded page
            // Reached only when the list accepted the page, so the counts always belong to the
            // same answer as the rows. A failed request leaves the earlier counts standing.
            self->m_summary = page;
            self->updateCounts();
        },
        [self, ticket](const ui::RoadFailure &f) {
            if (self)
                self->m_list->deliverFailure(ticket, ui::RequestRoad::failureText(f));
        });
}

// Reloads the list from the start, with or without the chosen dates. The dates and the texts of
// their fields are cleared together, so the filter shown matches the one sent.
void DailyProgressReport::restart(bool keepDates)
{
    if (!keepDates) {
        m_from.reset();
        m_to.reset();
        m_fromField->clear();
        m_toField->clear();
    }
    // Must be set before refresh(), since the fetchPage that follows reads it; without it a
    // submitted filter would be taken for a pull-down and wiped.
    m_ownRestart = true;
    m_list->controller()->refresh();
}

// Writes the last accepted answer into the three labels. Before the first answer, or where a value
// is absent, the label is blank rather than showing a zero.
void DailyProgressReport::updateCounts()
{
    const std::optional<QString> values[3] = {
        m_summary ? m_summary->active_contractor : std::nullopt,
        m_summary ? m_summary->skilled_labour : std::nullopt,
        m_summary ? m_summary->unskilled_labour : std::nullopt,
    };
    for (int i = 0; i < 3 && i < m_counts.size(); ++i)
        m_counts.at(i)->setText(values[i].value_or(QString()));
}

// Stores the date and shows it in the field, but requests nothing; the reload is left to
// submitFilter. The field uses the slash format while the request uses the wire format, so the
// text is never parsed back.
void DailyProgressReport::setFromDate(const QDate &date)
{
    if (m_from && *m_from == date)
        return;
    m_from = date;
    m_fromField->setText(englishDate(date, QString::fromLatin1(kSlashDate)));
}

void DailyProgressReport::setToDate(const QDate &date)
{
    if (m_to && *m_to == date)
        return;
    m_to = date;
    m_toField->setText(englishDate(date, QString::fromLatin1(kSlashDate)));
}

// Serves both fields. The calendar opens on the date already chosen, or on today, and closing it
// without a choice leaves the filter as it was.
void DailyProgressReport::pickDate(bool from)
{
    const std::optional<QDate> current = from ? m_from : m_to;
    QPointer<DailyProgressReport> self(this);
    ui::CalendarDateDialog::show(this, QDate(2000, 1, 1), current.value_or(QDate::currentDate()), QDate(2101, 1, 1),
                                 [self, from](std::optional<QDate> picked) {
                                     if (!self || !picked)
                                         return;
                                     if (from)
                                         self->setFromDate(*picked);
                                     else
                                         self->setToDate(*picked);
                                 });
}

// With only one date chosen nothing happens: the list, the date and the counts stay as they are.
void DailyProgressReport::submitFilter()
{
    if (!m_from || !m_to)
        return; // both dates or nothing
    restart(true);
}

void DailyProgressReport::resetFilter() { restart(false); }

// Drops the dates too, so a caller gets the unfiltered list.
void DailyProgressReport::refresh() { restart(false); }

// Opens the form with the slab and project of this page, under the same variant.
void DailyProgressReport::openForm(const QString &projectDprId)
{
    AddDprScreen::Arguments a;
    a.projectId = m_args.project_id;
    a.towarId = m_args.response.towar_id;
    a.projectName = m_args.project_name;
    a.towarName = m_args.towar_name;
    a.slabTitle = m_args.response.slab_no.value_or(QString());
    a.slabNo = a.slabTitle;
    a.slabId = m_args.response.slab_id.value_or(QString());
    a.projectDprId = projectDprId;
    QPointer<DailyProgressReport> self(this);
    // The form's result is ignored: the list reloads however the form was left, and the chosen
    // dates are kept so the user returns to the same filtered view.
    ui::Navigator::instance().push(new AddDprScreen(a, m_variant), [self](const QVariant &) {
        if (self)
            self->restart(true);
    });
}

// Does nothing unless the report is generated and has a file name, the same condition bindCard
// uses to make a card tappable.
void DailyProgressReport::openReport(const ProjctDprList &report)
{
    const QString file = report.drp_file_name.value_or(QString());
    if (!report.isGenerated() || file.isEmpty())
        return;
    ui::DocumentOpener::openPdf(file, Settings::instance().mediaUrl(kGeneratedFolder, file));
}

void DailyProgressReport::viewDocuments(const ProjctDprList &report)
{
    QList<ui::DocumentTile> tiles;
    for (const QString &name : report.upload_image) {
        ui::DocumentTile t;
        t.name = name;
        t.address = Settings::instance().mediaUrl(kDprUploadFolder, name);
        // Set for every tile before the next statement dereferences it.
        t.kind = storedDocumentKind(name);
        // A PDF's viewer is titled with its address, a picture's with its name.
        t.viewerTitle = *t.kind == ui::DocumentKind::Pdf ? t.address.toString() : name;
        tiles.append(t);
    }
    // Pictures show 150 x 150, filling their box.
    ui::DocumentTilesOptions options;
    options.pictureSide = documentPictureSide;
    ui::DocumentTilesDialog::show(this, tiles, options);
}

// ---- cards ----------------------------------------------------------------------

QWidget *DailyProgressReport::makeCard(QWidget *parent)
{
    auto *card = new ui::TapFrame(parent);
    card->setObjectName(QStringLiteral("dprCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(card, ui::CardFrame::look(QStringLiteral("dprCard"),
                                          ui::CardShape().corners(0).outlined(ui::Role::Primary).sideRule(QStringLiteral("bottom"))));
    auto *lay = new QHBoxLayout(card);
    lay->setContentsMargins(40, 10, 24, 10);
    lay->setSpacing(12);
    auto *rows = new QWidget(card);
    rows->setObjectName(QStringLiteral("cardRows"));
    auto *rl = new QVBoxLayout(rows);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    lay->addWidget(rows, 1);
    auto *arrow = new QLabel(card);
    arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
    lay->addWidget(arrow, 0, Qt::AlignVCenter);
    return card;
}

// Fills a card for one report and can run again on the same card, so whatever depends on the
// report is set anew each time. The handlers copy the id or the whole report, because the row they
// came from may be replaced by a reload.
void DailyProgressReport::bindCard(QWidget *card, const ProjctDprList &report)
{
    auto *rows = card->findChild<QWidget *>(QStringLiteral("cardRows"));
    auto *rl = static_cast<QVBoxLayout *>(rows->layout());
    // Removes the rows of the previous binding; otherwise a second one would add its four rows
    // below the old ones.
    ui::clearLayout(rl);
    QPointer<DailyProgressReport> self(this);
    ui::RowThreeTextOptions number;
    // A generated report gets no Edit button, so its number row is plain text.
    if (!report.isGenerated()) {
        number.buttonText = QStringLiteral("Edit");
        number.isActionButtonBlack = true;
        const QString id = report.mst_project_dpr_id.value_or(QString());
        number.onTapButton = [self, id] {
            if (self)
                self->openForm(id);
        };
    }
    rl->addWidget(ui::rowThreeText(QStringLiteral("D.P.R No."), report.drp_sr_no.value_or(QString()), number, rows));
    rl->addWidget(ui::rowThreeText(QStringLiteral("Submitted By"), report.user_name.value_or(QString()), {}, rows));
    rl->addWidget(ui::rowThreeText(QStringLiteral("Work Type"), report.drp_work_type.value_or(QString()), {}, rows));
    ui::RowThreeTextOptions created;
    if (!report.upload_image.isEmpty()) {
        created.buttonText = QStringLiteral("View Docs");
        created.onTapButton = [self, report] {
            if (self)
                self->viewDocuments(report);
        };
    }
    // A missing date and an invalid one both leave the row blank.
    const QString createdOn = report.drp_created_at && report.drp_created_at->isValid()
        ? englishDate(*report.drp_created_at, QString::fromLatin1(kLongDate))
        : QString();
    rl->addWidget(ui::rowThreeText(QStringLiteral("Created On"), createdOn, created, rows));
    auto *tap = static_cast<ui::TapFrame *>(card);
    // The other branch sets an empty handler on purpose, so a card bound earlier to a generated
    // report does not go on opening that report's PDF.
    if (report.isGenerated() && !report.drp_file_name.value_or(QString()).isEmpty())
        tap->setOnTap([self, report] {
            if (self)
                self->openReport(report);
        });
    else
        tap->setOnTap({});
}

} // namespace orvane::dpr
