#pragma once

// How a project's permissions are spread over their assignees: one row per
// employee with the pending against the assigned count, and "View" opening
// that employee's permission list. Fetched once, under the loading dialog.

#include "modules/legal/PermissionRecords.h"

#include <QList>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace orvane::legal {

class TrackPermission : public QWidget {
    Q_OBJECT
public:
    TrackPermission(const QString &projectId, const QString &towerId, const QString &projectName, const QString &towerName,
                    QWidget *parent = nullptr);

    QString title() const;
    const QList<PermissionTrackingList> &rows() const { return m_rows; }
    QList<QPushButton *> viewButtons() const { return m_viewButtons; }
    // "View" of row `index`.
    void openRow(int index);

    static const QString opTrack;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void fetch();
    void rebuildRows();
    QWidget *row(const QStringList &texts, QPushButton *button, bool header);
    void placeColumns();

    QString m_projectId, m_towerId, m_projectName, m_towerName;
    QList<PermissionTrackingList> m_rows;
    QList<QPushButton *> m_viewButtons;
    QList<QWidget *> m_cells; // every column cell, header first, for the quarter widths
    QWidget *m_header = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QWidget *m_rowsHost = nullptr;
};

} // namespace orvane::legal
