/*
 * Shows a tower's interior quantities as an editable matrix and sends them back in one request. A
 * load fills m_headers, m_rows and m_inputs, and rebuild() makes the widgets anew from these;
 * typed() writes each edit back into the same data, so a change of the search can discard the
 * widgets without losing a quantity. Rows and cells are addressed by their index in m_rows, not by
 * their place on the screen. A save collects its list from the data, asks for confirmation, posts
 * it and then loads again.
 */
#include "modules/finishing/InventoryQuantification.h"

#include "core/Preferences.h"
#include "modules/finishing/AddFinishing.h"
#include "modules/finishing/FinishingRules.h"
#include "modules/finishing/FinishingWidgets.h"
#include "modules/finishing/FrozenColumnGrid.h"
#include "modules/finishing/FinishingRecords.h"
#include "ui/Alerts.h"
#include "ui/InputFormatters.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::finishing {

namespace {

// The widths tie the heading line to the cells below it: a first cell covers "Units" and two
// headings, 64 + 2 x 130 = 324 px, a later one two headings, 260 px. The spans in rebuild() have
// to agree with them.
constexpr int kUnitsWidth = 64;
constexpr int kHeadWidth = 130;
constexpr int kNameWidth = 190;
// addLine() fixes the name and the cells of a line to one height, so wrapped text has to fit into
// these.
constexpr int kHeadLine = 64;
constexpr int kRowLine = 56;

// Starts from the label's own font and changes just size and weight. Wrapping is on here; the cell
// totals turn it off again.
QLabel *matrixText(const QString &text, QWidget *parent, bool bold = false, int px = 13)
{
    auto *l = ui::plainLabel(text, parent);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

// A cell of the matrix: a fixed width, a light rule right and below.
QWidget *matrixCell(QWidget *parent, int width, bool head)
{
    auto *cell = new QWidget(parent);
    // The object name doubles as the selector of the look below, so fill and borders apply to the
    // cell and not to the labels and inputs inside it.
    cell->setObjectName(head ? QStringLiteral("matrixHead") : QStringLiteral("matrixCell"));
    cell->setAttribute(Qt::WA_StyledBackground);
    cell->setFixedWidth(width);
    // Cells touch each other without spacing, so a rule on two sides of each gives single lines
    // between neighbours.
    ui::setLook(cell, ui::Look(QLatin1Char('#') + cell->objectName())
                          .fill(head ? ui::Role::FinishingTableHead : ui::Role::Surface)
                          .border(QStringLiteral("right"), 1, ui::Role::FinishingGridLine)
                          .border(QStringLiteral("bottom"), 1, ui::Role::FinishingGridLine));
    return cell;
}

QPushButton *inventoryButton(const QString &text, QWidget *parent)
{
    return new ui::PrimaryButton(text, parent, {},
                                 ui::ButtonShape().tall(0).corners(6).pad(7, 18).text(ui::Theme::Size::Body,
                                                                                      ui::Theme::Weight::SemiBold).hugging());
}

} // namespace

InventoryQuantification::InventoryQuantification(const ProjectContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("InventoryQuantification"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *title = new ui::TitleBar(ui::projectTowerTitle(context.projectName, context.towerName), this);
    connect(title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    auto *workTypes = titleBarAction(QStringLiteral("Add/Edit Work Type"), title);
    connect(workTypes, &QPushButton::clicked, this, [this] { openWorkTypes(); });
    root->addWidget(title);

    auto *searchRow = new QWidget(this);
    auto *sl = new QHBoxLayout(searchRow);
    sl->setContentsMargins(16, 10, 16, 10);
    // "Search by Name" as label and hint, behind a search icon.
    m_search = new ui::FloatTextInputField(QStringLiteral("Search by Name"), QStringLiteral("Search by Name"), searchRow);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->addAction(QIcon(ui::iconPixmap(QStringLiteral("search"), 20, Qt::black)), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(38);
    // Every change of the text builds the matrix anew; typed quantities come back from m_inputs.
    connect(m_search, &QLineEdit::textChanged, this, [this] { rebuild(); });
    // Of the width left beside SAVE the field takes 70 parts and the empty space at the end 30.
    sl->addWidget(m_search, 70);
    auto *save = inventoryButton(QStringLiteral("SAVE"), searchRow);
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    sl->addWidget(save);
    sl->addStretch(30);
    root->addWidget(searchRow);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *host = new QWidget(scroll);
    m_matrixLayout = new QVBoxLayout(host);
    m_matrixLayout->setContentsMargins(16, 4, 16, 16);
    // This label stays at index 0 of the layout; rebuild() inserts the matrix at index 1, between
    // it and the stretch.
    m_empty = matrixText(QStringLiteral("No Record Found"), host);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(200);
    m_matrixLayout->addWidget(m_empty);
    m_matrixLayout->addStretch(1);
    scroll->setWidget(host);
    root->addWidget(scroll, 1);

    auto *bar = new ui::PrimaryButton(QStringLiteral("SAVE"), this, {},
                                      ui::ButtonShape().tall(48).corners(0).pad(0, 0).text(ui::Theme::Size::Field, ui::Theme::Weight::Bold));
    bar->setObjectName(QStringLiteral("saveBar"));
    connect(bar, &QPushButton::clicked, this, [this] { this->save(); });
    root->addWidget(bar);

    // The first load waits for the event loop, so it starts after the constructor has returned.
    QTimer::singleShot(0, this, [this] { getFinishingInteriorQuantification(); });
}

// Matches without regard to case, anywhere in the name. An empty search keeps every row, a
// nameless one too; any other search drops rows without a name.
QList<int> InventoryQuantification::filteredProjects() const
{
    const QString search = m_search->text().toLower();
    QList<int> out;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (search.isEmpty()) {
            out.append(i);
            continue;
        }
        const std::optional<QString> &name = m_rows.at(i).name;
        if (name && name->toLower().contains(search))
            out.append(i);
    }
    return out;
}

// The map holds the inputs of the present matrix, so a row hidden by the search gives null.
QLineEdit *InventoryQuantification::cellInput(int row, int cell) const { return m_cellInputs.value({row, cell}); }

QString InventoryQuantification::cellTotal(int row, int cell) const
{
    // A cell that is not on the screen gives an empty text, which differs from a shown total of 0.
    QLabel *l = m_cellTotals.value({row, cell});
    return l ? l->text() : QString();
}

// Loads the matrix and calls `finished` after a good answer as well as from the failure callback,
// so a caller can go on in both cases.
void InventoryQuantification::getFinishingInteriorQuantification(std::function<void()> finished)
{
    // Each load takes the next number. With loads 4 and 5 under way, an answer to 4 finds
    // m_generation at 5 and leaves the data alone, whichever arrives first.
    const quint64 generation = ++m_generation;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId}};
    QPointer<InventoryQuantification> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kFinishingInteriorQuantification, fields), ui::RoadOptions{},
        [self, generation, finished](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (auto f = ui::RequestRoad::statusFailure(r))
                return f;
            auto parsed = finishingInteriorQuantificationFromJson(r.body);
            if (!parsed)
                return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
            // A missing error code differs from "0" as well, so it counts as a refusal.
            if (!parsed->Response || parsed->Response->error_code != QStringLiteral("0"))
                return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, QString(), r.body};
            // Only the newest load decides what the matrix shows.
            if (self && generation == self->m_generation) {
                // An answer without details empties the matrix and so brings up "No Record Found".
                const FinalDetails details = parsed->Response->final_details.value_or(FinalDetails{});
                self->m_headers = details.header_list;
                self->m_rows = details.body_list;
                // The first header entry is no column of its own: it names the frozen column, and
                // "Units" takes its place in the heading line.
                self->m_leftHeading = textOf(self->m_headers.value(0).inv_finish_type_name);
                // m_inputs mirrors m_rows index by index, one list per row and one text per
                // detail; typed() relies on this when it writes to both. A load replaces it, and
                // with it whatever was typed and not saved.
                self->m_inputs.clear();
                for (const BodyList &row : std::as_const(self->m_rows)) {
                    QStringList inputs;
                    for (const Detail &d : row.details)
                        inputs.append(textOf(d.input_punch));
                    self->m_inputs.append(inputs);
                }
                self->rebuild();
            }
            // Called for an outdated answer too, since its caller still waits.
            if (finished)
                finished();
            return std::nullopt;
        },
        [finished](const ui::RoadFailure &) {
            if (finished)
                finished();
        });
}

void InventoryQuantification::rebuild()
{
    // The old matrix leaves the screen at once and is deleted later from the event loop.
    if (m_matrix) {
        m_matrix->hide();
        m_matrix->deleteLater();
        m_matrix = nullptr;
    }
    // Both maps point into the old matrix and have to be emptied before the early return below.
    m_cellInputs.clear();
    m_cellTotals.clear();
    const QList<int> shown = filteredProjects();
    m_empty->setVisible(shown.isEmpty());
    if (shown.isEmpty())
        return;

    QWidget *host = m_matrixLayout->parentWidget();
    // The cells are created under the host; addLine() then moves them into the frozen column or
    // the scrolling part.
    auto *grid = new FrozenColumnGrid(host);
    grid->setObjectName(QStringLiteral("inventoryMatrix"));
    grid->setFrozenWidth(kNameWidth);
    m_matrix = grid;

    // The heading line: the left heading, "Units", then the entries from the second.
    QWidget *left = matrixCell(host, kNameWidth, true);
    auto *ll = new QVBoxLayout(left);
    ll->setContentsMargins(8, 4, 8, 4);
    ll->addWidget(matrixText(m_leftHeading, left, true));
    QList<QWidget *> heads;
    QWidget *units = matrixCell(host, kUnitsWidth, true);
    auto *ul = new QVBoxLayout(units);
    ul->setContentsMargins(6, 4, 6, 4);
    ul->addWidget(matrixText(QStringLiteral("Units"), units, true));
    heads.append(units);
    // Starts at 1 because entry 0 is already the left heading.
    for (int i = 1; i < m_headers.size(); ++i) {
        const HeaderList &h = m_headers.at(i);
        QWidget *cell = matrixCell(host, kHeadWidth, true);
        auto *hl = new QVBoxLayout(cell);
        hl->setContentsMargins(6, 4, 6, 4);
        auto *text = matrixText(inventoryHeading(h.inv_finish_type_name, h.inv_finish_type_sqft, h.qty_per_flat,
                                                 i == m_headers.size() - 1),
                                cell, true, 12);
        text->setObjectName(QStringLiteral("inventoryHeading"));
        hl->addWidget(text);
        heads.append(cell);
    }
    grid->addLine(left, heads, kHeadLine);
    // With 8 header entries this is 8: "Units" plus entries 1 to 7, the last of which heads the
    // row totals.
    const int headingColumns = int(heads.size());

    for (int r : shown) {
        const BodyList &row = m_rows.at(r);
        QWidget *name = matrixCell(host, kNameWidth, false);
        auto *nl = new QVBoxLayout(name);
        nl->setContentsMargins(8, 4, 8, 4);
        nl->addWidget(matrixText(textOf(row.name), name));
        QList<QWidget *> cells;
        QList<int> spans;
        int column = 0;
        for (int c = 0; c < row.details.size(); ++c) {
            const Detail &d = row.details.at(c);
            // The first cell also covers "Units" and starts with the unit.
            const int span = c == 0 ? 3 : 2;
            // The widths follow the spans: 324 px over three columns for the first cell, 260 px
            // over two for the others.
            QWidget *cell = matrixCell(host, (c == 0 ? kUnitsWidth : 0) + 2 * kHeadWidth, false);
            auto *h = new QHBoxLayout(cell);
            h->setContentsMargins(6, 4, 6, 4);
            h->setSpacing(4);
            if (c == 0) {
                auto *unit = matrixText(textOf(row.unit), cell);
                unit->setFixedWidth(kUnitsWidth - 10);
                h->addWidget(unit);
            }
            // The text comes from m_inputs, not from the loaded detail, so edits survive a new
            // search. It is set before textChanged is connected and therefore does not run
            // typed().
            auto *input = new QLineEdit(m_inputs.value(r).value(c), cell);
            input->setObjectName(QStringLiteral("cellInput"));
            input->setPlaceholderText(QStringLiteral("Please Enter Quantity"));
            input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            input->setValidator(new ui::LeadingDecimalFilter(2, ui::LeadingDecimalFilter::Leading::AtLeastOneDigit, input));
            ui::setLook(input, ui::Look(QStringLiteral("QLineEdit"))
                                   .border(1, ui::Role::Outline)
                                   .radius(ui::Theme::Metric::FieldRadius)
                                   .padding(3, 5));
            // r is the index in m_rows, so the edit reaches its row even while the search hides
            // the rows before it.
            connect(input, &QLineEdit::textChanged, this, [this, r, c](const QString &text) { typed(r, c, text); });
            input->setFixedWidth(120);
            h->addWidget(input);
            h->addWidget(matrixText(QStringLiteral("* ") + textOf(d.total_qty) + QStringLiteral(" = "), cell));
            auto *total = matrixText(inventoryTotalText(d.total_boq), cell);
            total->setObjectName(QStringLiteral("cellTotal"));
            total->setWordWrap(false);
            ui::setLook(total, ui::Look(QStringLiteral("QLabel")).fill(ui::Role::FinishingTotalChip).radius(4).padding(3, 6));
            h->addWidget(total, 0, Qt::AlignVCenter);
            h->addStretch(1);
            m_cellInputs.insert({r, c}, input);
            m_cellTotals.insert({r, c}, total);
            cells.append(cell);
            spans.append(span);
            column += span;
        }
        // The row's total stands under the last heading.
        if (column < headingColumns - 1) {
            // With 8 heading columns and two details the cells cover 3 + 2 = 5 columns, and the
            // gap spans the 2 that remain before the last. With three details they cover 7 and no
            // gap is needed.
            auto *gap = new QWidget(host);
            gap->setFixedWidth(0);
            cells.append(gap);
            spans.append(headingColumns - 1 - column);
        }
        QWidget *sum = matrixCell(host, kHeadWidth, false);
        auto *sl = new QVBoxLayout(sum);
        sl->setContentsMargins(6, 4, 6, 4);
        // This total comes with the load; typing changes the totals of the cells.
        auto *sumText = matrixText(inventoryTotalText(row.total_boq), sum, true);
        sumText->setObjectName(QStringLiteral("rowTotal"));
        sl->addWidget(sumText);
        cells.append(sum);
        spans.append(1);
        grid->addLine(name, cells, kRowLine, spans);
    }
    m_matrixLayout->insertWidget(1, grid);
    grid->show(); // at once, not on the next turn of the event loop
}

// Keeps an edit in the data first and then refreshes the label, so that a rebuild and a save both
// see it.
void InventoryQuantification::typed(int row, int cell, const QString &text)
{
    // The indexes were captured when the input was made; ones outside the present data are
    // ignored.
    if (row < 0 || row >= m_rows.size() || cell < 0 || cell >= m_rows.at(row).details.size())
        return;
    m_inputs[row][cell] = text;
    Detail &d = m_rows[row].details[cell];
    // With 12 flats, typing 2.5 gives 30, and clearing the input gives "0".
    d.total_boq = inventoryCellTotal(text, d.total_qty);
    if (QLabel *l = m_cellTotals.value({row, cell}))
        l->setText(inventoryTotalText(d.total_boq));
}

// Walks the data and not the inputs, so rows hidden by the search are sent too.
QList<DetailTemp> InventoryQuantification::saveList() const
{
    QList<DetailTemp> list;
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < m_rows.at(r).details.size(); ++c) {
            const Detail &d = m_rows.at(r).details.at(c);
            // Blank or spaces become "0"; other text goes out just as it was typed.
            const QString typed = m_inputs.value(r).value(c);
            list.append({typed.trimmed().isEmpty() ? QStringLiteral("0") : typed, d.finishing_id, d.type_id});
        }
    return list;
}

void InventoryQuantification::save()
{
    // The list is taken when SAVE is pressed, and the confirmation sends exactly this one.
    const QList<DetailTemp> list = saveList();
    QPointer<InventoryQuantification> self(this);
    ui::PlainDialog::confirm(this, QStringLiteral("Are you Sure, You want to update Interior Quantification?"), [self, list] {
        if (self)
            self->setFinishingInteriorQuantification(list);
    });
}

void InventoryQuantification::setFinishingInteriorQuantification(const QList<DetailTemp> &list)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("finishing_type"), QStringLiteral("2")},
                            {QStringLiteral("finishing_arr"), QString::fromUtf8(toJsonText(list))}};
    QPointer<InventoryQuantification> self(this);
    // Saved on 200/201 (the answer is not read); a readable refusal says why and keeps what was typed.
    ui::RequestRoad::post(
        this, kSetFinishingInteriorQuantification, fields, ui::RoadOptions{}.alert().bodyNotRead(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // The matrix is loaded again before the message appears. The message also follows a
            // failed reload, because the save itself has succeeded by then.
            self->getFinishingInteriorQuantification([self] {
                if (!self)
                    return;
                ui::PlainDialog::show(self, QStringLiteral("Successfully Saved."), [self] {
                    // Clearing the search brings all rows back through textChanged.
                    if (self)
                        self->m_search->clear();
                });
            });
        });
}

void InventoryQuantification::openWorkTypes()
{
    auto *page = new AddFinishing(m_context, QStringLiteral("2"));
    QPointer<InventoryQuantification> self(this);
    // Loads again whatever the page returns, since the work types are the lines of the matrix.
    ui::Navigator::instance().push(page, [self](const QVariant &) {
        if (self)
            self->getFinishingInteriorQuantification();
    });
}

} // namespace orvane::finishing
