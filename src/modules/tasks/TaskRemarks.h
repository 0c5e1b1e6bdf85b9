#pragma once

#include "modules/tasks/TaskRecords.h"
#include "modules/tasks/TaskWidgets.h"
#include "ui/DocumentTilesDialog.h"

namespace orvane::tasks {

// The deadline extensions of one task with their remarks and documents.
class TaskRemarks : public TaskPage {
    Q_OBJECT
public:
    TaskRemarks(const std::optional<QString> &projectId, const QString &towarId, const QString &projectName,
                const QString &towarName, const std::optional<QString> &taskId, QWidget *parent = nullptr);

    void gettaskExtendDetails();
    const QList<ExtendTaskDetail> &extensions() const { return m_extensions; }
    QString filePath() const { return m_filePath; }
    // "View Docs" of an extension.
    ui::DocumentTilesDialog *viewDocumentsModal(int extension);
    // The tiles of an extension's documents; a document whose address is not
    // http or https gets no address (it opens nothing).
    QList<ui::DocumentTile> documentTiles(int extension) const;
    QList<QWidget *> rows() const { return m_rows; }

private:
    void rebuild();

    std::optional<QString> m_projectId;
    QString m_towarId;
    std::optional<QString> m_taskId;
    QList<ExtendTaskDetail> m_extensions;
    QString m_filePath;
    QWidget *m_list = nullptr;
    QList<QWidget *> m_rows;
};

} // namespace orvane::tasks
