#pragma once

// The slab issues that a tile of the project hub reports, with resolve.
// Nothing is fetched: the hub hands the tile's issue list in, as the shared
// list object it holds itself, so a resolved issue leaves the hub's list too.
// Closing the screen also hands back the issues still listed (JSON text) as
// the navigator result.

#include "modules/rcc/IssueRecords.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace orvane::rcc {

class IssueCard;

class IssueReportedWorkProgress : public QWidget {
    Q_OBJECT
public:
    IssueReportedWorkProgress(const QString &projectName, const QString &towerName, projects::SlabIssueList issues,
                              QWidget *parent = nullptr);

    QString title() const;
    const QList<SlabIssueReport> &issues() const { return *m_issues; }
    QList<IssueCard *> cards() const;
    void resolve(const QString &issueId);

private:
    void rebuild();

    QString m_projectName;
    QString m_towerName;
    projects::SlabIssueList m_issues;
    QWidget *m_host = nullptr;
    QVBoxLayout *m_list = nullptr;
};

} // namespace orvane::rcc
