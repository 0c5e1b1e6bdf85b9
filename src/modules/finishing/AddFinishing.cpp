/*
 * Lets the user choose which finishing work types a tower uses. The page asks the server for the
 * list once it is built, sorts it, and keeps a baseline of the loaded states beside it. Ticks
 * write straight into m_workTypes, and rebuild draws the rows from that list and the search text,
 * so a tick survives a search that hides its row. Either "Add To Project" button asks for
 * confirmation, then sends only the entries that differ from the baseline. Once the server accepts
 * them, the baseline takes over the sent values and the page closes after a message.
 */
#include "modules/finishing/AddFinishing.h"

#include "core/Preferences.h"
#include "modules/finishing/FinishingRules.h"
#include "modules/finishing/FinishingRecords.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace orvane::finishing {

// Sorts the caller's list in place, so the returned baseline and the list share positions.
// changedWorkTypes relies on that pairing: reordering one without the other would compare
// different work types.
QList<FinishingProjectListTemp> sortWorkTypes(QList<FinishingProjectList> &workTypes)
{
    // A stable sort keeps work types that compare as equal in the order the server sent them.
    std::stable_sort(workTypes.begin(), workTypes.end(), [](const FinishingProjectList &a, const FinishingProjectList &b) {
        return workTypeBefore(a.is_active, a.mst_work_name, b.is_active, b.mst_work_name);
    });
    QList<FinishingProjectListTemp> baseline;
    for (const FinishingProjectList &w : std::as_const(workTypes))
        baseline.append({w.mst_finishing_id, w.is_active});
    return baseline;
}

// Compares position by position, without looking the ids up. With a baseline of "0", "1" and a
// list of "1", "1", only position 0 is returned, carrying "1". A box ticked and then unticked is
// back at "0" and is left out.
QList<FinishingProjectListTemp> changedWorkTypes(const QList<FinishingProjectList> &workTypes,
                                                 const QList<FinishingProjectListTemp> &baseline)
{
    QList<FinishingProjectListTemp> out;
    for (int i = 0; i < workTypes.size() && i < baseline.size(); ++i)
        if (workTypes.at(i).is_active != baseline.at(i).is_active)
            out.append({baseline.at(i).mst_finishing_id, workTypes.at(i).is_active});
    return out;
}

namespace {

QLabel *workTypeText(const QString &text, QWidget *parent, bool bold = false)
{
    auto *l = ui::plainLabel(text, parent);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(14);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

QPushButton *workTypeButton(const QString &text, QWidget *parent)
{
    return new ui::PrimaryButton(text, parent, {},
                                 ui::ButtonShape().tall(0).corners(6).pad(7, 18).text(ui::Theme::Size::Body,
                                                                                      ui::Theme::Weight::SemiBold).hugging());
}

} // namespace

AddFinishing::AddFinishing(const ProjectContext &context, const QString &finishingType, QWidget *parent)
    : QWidget(parent), m_context(context), m_type(finishingType)
{
    setObjectName(QStringLiteral("AddFinishing"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *title = new ui::TitleBar(ui::projectTowerTitle(context.projectName, context.towerName), this);
    connect(title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(title);

    auto *searchRow = new QWidget(this);
    auto *sl = new QHBoxLayout(searchRow);
    sl->setContentsMargins(16, 10, 16, 10);
    m_search = new QLineEdit(searchRow);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(QStringLiteral("Search by Name"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(38);
    // Each change of the text redraws from the list in memory; no request goes out.
    connect(m_search, &QLineEdit::textChanged, this, [this] { rebuild(); });
    sl->addWidget(m_search, 70);
    auto *add = workTypeButton(QStringLiteral("Add To Project"), searchRow);
    connect(add, &QPushButton::clicked, this, [this] { setFinishingAddNew(); });
    sl->addWidget(add);
    sl->addStretch(30);
    root->addWidget(searchRow);

    auto *heading = new QWidget(this);
    heading->setObjectName(QStringLiteral("workTypeHeading"));
    heading->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(heading, ui::Look(QStringLiteral("#workTypeHeading")).fill(ui::Role::FinishingTableHead));
    auto *hl = new QHBoxLayout(heading);
    hl->setContentsMargins(16, 10, 16, 10);
    auto *select = workTypeText(QStringLiteral("Select"), heading, true);
    // The same width as the check boxes in rebuild. The stretches 3 and 1 of the next two headings
    // are repeated there as well, which keeps headings and columns in line.
    select->setFixedWidth(70);
    hl->addWidget(select);
    hl->addWidget(workTypeText(QStringLiteral("Finishing ") +
                                   (finishingType == QLatin1String("1") ? QStringLiteral("Exterior") : QStringLiteral("Interior")) +
                                   QStringLiteral(" Name"),
                               heading, true),
                  3);
    hl->addWidget(workTypeText(QStringLiteral("Unit"), heading, true), 1);
    root->addWidget(heading);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *host = new QWidget(scroll);
    m_lines = new QVBoxLayout(host);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(0);
    m_empty = workTypeText(QStringLiteral("No Record Found"), host);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(160);
    m_lines->addWidget(m_empty);
    // The layout keeps the empty text at index 0 and this stretch at the end. rebuild inserts its
    // rows between them, so they stay packed at the top.
    m_lines->addStretch(1);
    scroll->setWidget(host);
    root->addWidget(scroll, 1);

    auto *bar = new ui::PrimaryButton(QStringLiteral("Add To Project"), this, {},
                                      ui::ButtonShape().tall(48).corners(0).pad(0, 0).text(ui::Theme::Size::Field, ui::Theme::Weight::Bold));
    bar->setObjectName(QStringLiteral("addBar"));
    connect(bar, &QPushButton::clicked, this, [this] { setFinishingAddNew(); });
    root->addWidget(bar);

    // Runs from the event loop, after the constructor has returned. With the page as context, the
    // call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { getFinishingAddNew(); });
}

// The index is a position in the sorted m_workTypes, not a visible row number.
QCheckBox *AddFinishing::tick(int index) const { return m_ticks.value(index); }

// The answer must pass three checks in turn: HTTP status, readable JSON, and error_code "0". If
// one fails, the failure is returned and both the list and the baseline stay untouched.
void AddFinishing::getFinishingAddNew()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("limit"), QStringLiteral("20")},
                            {QStringLiteral("finishing_type"), m_type}};
    // The answer may arrive after the page is closed; the guarded pointer is then null and the
    // answer is not stored.
    QPointer<AddFinishing> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kManageFinishingWorkType, fields), ui::RoadOptions{},
        [self](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (auto f = ui::RequestRoad::statusFailure(r))
                return f;
            auto parsed = manageFinishingWorkTypeFromJson(r.body);
            if (!parsed)
                return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
            if (!parsed->Response || parsed->Response->error_code != QStringLiteral("0"))
                return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, QString(), r.body};
            if (self) {
                self->m_workTypes = parsed->Response->finishing_project_list;
                // Sorting has to come before rebuild, because every row remembers its position in
                // the sorted list.
                self->m_baseline = sortWorkTypes(self->m_workTypes);
                self->rebuild();
            }
            return std::nullopt;
        },
        {});
}

void AddFinishing::rebuild()
{
    // deleteLater leaves a row alive until the event loop runs again, so it is hidden first.
    // Otherwise old and new rows would show together for a moment.
    for (QWidget *w : std::as_const(m_lineWidgets)) {
        w->hide();
        w->deleteLater();
    }
    m_lineWidgets.clear();
    m_ticks.clear();
    const QString search = m_search->text().toLower();
    QWidget *host = m_lines->parentWidget();
    // Index 0 belongs to the empty text, so the first row goes in at 1.
    int at = 1;
    for (int i = 0; i < m_workTypes.size(); ++i) {
        const FinishingProjectList &w = m_workTypes.at(i);
        // Both sides are lower-cased, so case does not matter. An empty search is contained in
        // every name and shows the whole list.
        if (!textOf(w.mst_work_name).toLower().contains(search))
            continue;
        auto *line = new QWidget(host);
        line->setObjectName(QStringLiteral("workTypeLine"));
        line->setAttribute(Qt::WA_StyledBackground);
        ui::setLook(line, ui::Look(QStringLiteral("#workTypeLine")).border(QStringLiteral("bottom"), 1, ui::Role::ChecklistDivider));
        auto *l = new QHBoxLayout(line);
        l->setContentsMargins(16, 8, 16, 8);
        auto *box = new QCheckBox(line);
        box->setFixedWidth(70);
        // Set before the signal is connected, so drawing a row does not rewrite is_active. The
        // save compares exact text, and a rewritten value could look like a change the user never
        // made.
        box->setChecked(workTypeTicked(w.is_active));
        box->setAccessibleName(textOf(w.mst_work_name));
        // Captures the position rather than the entry `w`, since a reference into the list would
        // not survive the list being replaced.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            if (i < m_workTypes.size())
                m_workTypes[i].is_active = on ? QStringLiteral("1") : QStringLiteral("0");
        });
        l->addWidget(box);
        l->addWidget(workTypeText(textOf(w.mst_work_name), line), 3);
        l->addWidget(workTypeText(textOf(w.unit), line), 1);
        m_lines->insertWidget(at++, line);
        line->show();
        m_lineWidgets.append(line);
        // Keyed by list position, so hidden work types leave gaps in the keys.
        m_ticks.insert(i, box);
    }
    // The text covers both an empty list and a search that matches nothing.
    m_empty->setVisible(m_lineWidgets.isEmpty());
}

void AddFinishing::setFinishingAddNew()
{
    QPointer<AddFinishing> self(this);
    // The baseline stays as loaded until the server takes the changes, so a
    // "No" (or a refusal) and a second try still send them.
    ui::PlainDialog::confirm(this, QStringLiteral("Are you Sure, You want to Save the Changes?"), [self] {
        // The changes are worked out when the user confirms, not when the question opens.
        if (self)
            self->send(changedWorkTypes(self->m_workTypes, self->m_baseline));
    });
}

void AddFinishing::send(const QList<FinishingProjectListTemp> &changes)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("finishing_type"), m_type},
                            {QStringLiteral("finishing_arr"), QString::fromUtf8(toJsonText(changes))}};
    QPointer<AddFinishing> self(this);
    ui::RequestRoad::post(
        this, kSetFinishingWorkType, fields, ui::RoadOptions{}.alert().bodyNotRead(),
        [self, changes](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // Matches by id and copies only what was sent. A tick changed while the request was
            // running therefore still differs from the baseline and counts as unsaved.
            for (int i = 0; i < self->m_baseline.size(); ++i)
                for (const FinishingProjectListTemp &c : changes)
                    if (self->m_baseline.at(i).mst_finishing_id == c.mst_finishing_id)
                        self->m_baseline[i].is_active = c.is_active;
            // Closing the page is left to the dialog's callback, so the message is shown first.
            // The page may be gone by then, hence the second check.
            ui::PlainDialog::show(self, QStringLiteral("Successfully Added to Project."), [self] {
                if (self)
                    ui::Navigator::instance().popPage(self);
            });
        });
}

} // namespace orvane::finishing
