/*
 * Shows a task's deadline extensions as a scrolling column of blocks, each with a date, a person,
 * a remark and, where there are documents, a button that opens them. The constructor builds an
 * empty column and queues one request; the answer replaces m_extensions and m_filePath, and
 * rebuild() then draws the blocks anew. A button remembers only the index of its extension, so the
 * stored list and the drawn blocks must change together.
 */
#include "modules/tasks/TaskRemarks.h"

#include "modules/tasks/TaskRecords.h"
#include "core/Preferences.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"
#include "ui/kit/CardFrame.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace orvane::tasks {

TaskRemarks::TaskRemarks(const std::optional<QString> &projectId, const QString &towarId, const QString &projectName,
                         const QString &towarName, const std::optional<QString> &taskId, QWidget *parent)
    : TaskPage(QStringLiteral("TaskRemarks"), projectName, towarName, parent), m_projectId(projectId), m_towarId(towarId),
      m_taskId(taskId)
{
    body()->addWidget(headingText(QStringLiteral("Remarks"), this));
    body()->addWidget(ruleLine(this));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_list = new QWidget(scroll);
    // Must stay equal to the "#remarksList" selector below, or the surface fill no longer applies.
    m_list->setObjectName(QStringLiteral("remarksList"));
    m_list->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_list, ui::Look(QStringLiteral("#remarksList")).fill(ui::Role::Surface));
    auto *v = new QVBoxLayout(m_list);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The stretch stays last in the layout and takes up the spare height, so a few blocks sit at
    // the top instead of spreading out.
    v->addStretch(1);
    scroll->setWidget(m_list);
    body()->addWidget(scroll, 1);
    // Runs from the event loop, once construction is over. With this as context, the call is
    // dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { gettaskExtendDetails(); });
}

void TaskRemarks::gettaskExtendDetails()
{
    // All four keys are sent every time; an absent project or task id goes out as empty text.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("towar_id"), m_towarId},
                            {QStringLiteral("project_id"), m_projectId.value_or(QString())},
                            {QStringLiteral("task_id"), m_taskId.value_or(QString())}};
    // The answer may come after the page is closed. The guarded pointer turns null then, and the
    // handler returns without touching the page.
    QPointer<TaskRemarks> self(this);
    ui::RequestRoad::post(this, kTaskExtendDetails, fields,
                                                     ui::RoadOptions::quiet(), [self](const TaskExtendDetailsResponse &r) {
                                                         if (!self)
                                                             return;
                                                         // List and path come from the same answer and are
                                                         // both stored before rebuild(), so document
                                                         // addresses are never built from a mix of two
                                                         // answers.
                                                         self->m_extensions = r.extend_task_details;
                                                         self->m_filePath = r.file_path.value_or(QString());
                                                         self->rebuild();
                                                     });
}

QList<ui::DocumentTile> TaskRemarks::documentTiles(int extension) const
{
    QList<ui::DocumentTile> tiles;
    // An index outside the list gives no tiles instead of reading past its end.
    if (extension < 0 || extension >= m_extensions.size())
        return tiles;
    for (const Document &d : m_extensions.at(extension).documents) {
        const QString name = d.document_name.value_or(QString());
        // Encoding keeps the name a single path segment: "site plan.pdf" becomes "site%20plan.pdf"
        // and a "/" becomes "%2F". StrictMode leaves a malformed path invalid instead of
        // correcting it.
        QUrl address(m_filePath + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(name)), QUrl::StrictMode);
        // Only a web address is opened: a file: or other address from the answer is not read.
        if (!ui::SystemOpener::isAllowed(address))
            address = QUrl();
        // A refused address still gets its tile, so the document stays listed by name.
        ui::DocumentTile tile{name, address};
        // Judged by the name alone. If the address was refused above, the title is empty.
        if (ui::DocumentOpener::kindOf(name) == ui::DocumentKind::Pdf)
            tile.viewerTitle = address.toString();
        tiles.append(tile);
    }
    return tiles;
}

ui::DocumentTilesDialog *TaskRemarks::viewDocumentsModal(int extension)
{
    ui::DocumentTilesOptions o;
    o.pictureSide = 150; // a picture stands 150 x 150 in its tile
    return ui::DocumentTilesDialog::show(this, documentTiles(extension), o);
}

void TaskRemarks::rebuild()
{
    // Deleting a block also takes it out of the layout, leaving just the stretch, so the indexes
    // used below start again from 0.
    qDeleteAll(m_rows);
    m_rows.clear();
    auto *lay = static_cast<QVBoxLayout *>(m_list->layout());
    for (int i = 0; i < m_extensions.size(); ++i) {
        const ExtendTaskDetail &e = m_extensions.at(i);
        auto *block = new QWidget(m_list);
        block->setObjectName(QStringLiteral("remarkBlock"));
        block->setAttribute(Qt::WA_StyledBackground);
        ui::setLook(block, ui::CardFrame::look(block->objectName(), ui::CardFrame::Shape()
                                                                        .filled(ui::Role::Surface)
                                                                        .outlined(ui::Role::Divider)
                                                                        .edge(QStringLiteral("bottom"))
                                                                        .corners(0)));
        auto *v = new QVBoxLayout(block);
        v->setContentsMargins(0, 8, 0, 8);
        v->setSpacing(0);
        QPushButton *docs = nullptr;
        if (!e.documents.isEmpty()) {
            docs = outlinedButton(QStringLiteral("View Docs"), block);
            docs->setObjectName(QStringLiteral("viewDocs"));
            // Captures the index and not the extension, because e refers into a list that the next
            // answer replaces.
            connect(docs, &QPushButton::clicked, this, [this, i] { viewDocumentsModal(i); });
        }
        v->addWidget(labelledText(QStringLiteral("Extended Date"), e.task_extend_date.value_or(QString()), block, nullptr,
                                  Qt::black, false, 300, docs));
        v->addWidget(labelledText(QStringLiteral("Extended By"), e.extended_by.value_or(QString()), block));
        v->addWidget(labelledText(QStringLiteral("Remarks"), e.task_extend_remak.value_or(QString()), block));
        // Position i is always above the stretch, so the blocks keep the order of the answer.
        lay->insertWidget(i, block);
        m_rows.append(block);
    }
}

} // namespace orvane::tasks
