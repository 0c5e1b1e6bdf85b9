#pragma once

// The work types of a tower for exterior ("1") or interior ("2") finishing:
// the master list with a tick per work type (on for this tower), switched-on
// ones first; "Add To Project" sends the work types whose tick changed.

#include "core/NotificationArgs.h"
#include "modules/finishing/FinishingRecords.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace orvane::finishing {

// Sorts the work types (on first, then by name) and returns the baseline of
// the sorted list, one entry per position.
QList<FinishingProjectListTemp> sortWorkTypes(QList<FinishingProjectList> &workTypes);
// The positions whose is_active differs from the baseline's (exact text), as
// the save sends them: {mst_finishing_id, is_active} with the new value.
QList<FinishingProjectListTemp> changedWorkTypes(const QList<FinishingProjectList> &workTypes,
                                                 const QList<FinishingProjectListTemp> &baseline);

class AddFinishing : public QWidget {
    Q_OBJECT
public:
    AddFinishing(const ProjectContext &context, const QString &finishingType, QWidget *parent = nullptr);

    QString finishingType() const { return m_type; }
    const QList<FinishingProjectList> &workTypes() const { return m_workTypes; }
    const QList<FinishingProjectListTemp> &baseline() const { return m_baseline; }
    QLineEdit *searchField() const { return m_search; }
    // The tick of work type `index` (null while the search hides it).
    QCheckBox *tick(int index) const;

    void getFinishingAddNew();
    // "Add To Project".
    void setFinishingAddNew();

private:
    void rebuild();
    void send(const QList<FinishingProjectListTemp> &changes);

    ProjectContext m_context;
    QString m_type;
    QList<FinishingProjectList> m_workTypes;
    QList<FinishingProjectListTemp> m_baseline;
    QLineEdit *m_search = nullptr;
    QVBoxLayout *m_lines = nullptr;
    QLabel *m_empty = nullptr;
    QList<QWidget *> m_lineWidgets;
    QHash<int, QCheckBox *> m_ticks;
};

} // namespace orvane::finishing
