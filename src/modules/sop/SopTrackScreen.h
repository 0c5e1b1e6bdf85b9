#pragma once

#include "modules/sop/SopRecords.h"
#include "modules/sop/SopWidgets.h"

namespace orvane::sop {

// The employees an SOP's items are assigned to, with their pending and
// assigned counts; "View" opens the checklist of one of them.
class SopTrackScreen : public SopPage {
    Q_OBJECT
public:
    SopTrackScreen(const QString &projectId, const QString &towerId, const QString &projectName, const QString &towerName,
                   const std::optional<QString> &sopId, const std::optional<QString> &sopName, QWidget *parent = nullptr);

    void getTrackAssign();
    void view(int row);
    const QList<SopAssignList> &employees() const { return m_employees; }
    QList<QWidget *> rows() const { return m_rows; }

private:
    void rebuild();

    QString m_projectId, m_towerId, m_projectName, m_towerName;
    std::optional<QString> m_sopId, m_sopName;
    QList<SopAssignList> m_employees;
    QWidget *m_list = nullptr;
    QWidget *m_empty = nullptr;
    QList<QWidget *> m_rows;
};

} // namespace orvane::sop
