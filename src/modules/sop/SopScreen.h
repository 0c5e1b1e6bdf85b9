#pragma once

#include "core/NotificationArgs.h"
#include "modules/sop/SopRecords.h"
#include "modules/sop/SopWidgets.h"

namespace orvane::ui {
class CardScroller;
}

namespace orvane::sop {

// The SOPs of a project or tower with their counts; route "/sopScreen".
class SopScreen : public SopPage {
    Q_OBJECT
public:
    explicit SopScreen(const NotificationArgs &args, QWidget *parent = nullptr);

    void fetchSopList();
    void openDetails(int row);
    void openDocuments(int row);

    const QList<SopList> &sops() const { return m_sops; }
    QString projectId() const { return m_projectId; }
    QString towerId() const { return m_towerId; }
    QString assigneeId() const { return m_assigneeId; }
    // The rows that exist now, for the SOPs in view (and a few below), in order.
    QList<QWidget *> rows() const;
    ui::CardScroller *list() const { return m_list; }

private:
    void rebuild();

    QString m_projectId, m_projectName, m_towerName, m_towerId, m_assigneeId;
    QList<SopList> m_sops;
    quint64 m_asked = 0;
    ui::CardScroller *m_list = nullptr;
};

} // namespace orvane::sop
