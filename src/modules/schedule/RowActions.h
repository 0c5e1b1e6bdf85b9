#pragma once

// The actions of a schedule row: its menu ("ADD", "EDIT", "DELETE",
// "CREATE DUPLICATE") and the Sync dialog. Each dialog sends once while its
// request runs; a refusal keeps the dialog (and the tree) as it was and shows
// the server's message.

#include "modules/schedule/FetchApiProvider.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QMenu;

namespace orvane::schedule {

class ScheduleDialog;

class RowActions : public QObject {
    Q_OBJECT
public:
    RowActions(FetchApiProvider *fetch, HomeProvider *home, QWidget *context, QObject *parent = nullptr);

    // Opens the edit drawer of the screen (set by the Gantt view).
    std::function<void()> openDrawer;

    QMenu *openMenu(Node *node, const QPoint &globalPos);
    ScheduleDialog *openAddChild(Node *node);
    void edit(Node *node);
    ScheduleDialog *openDelete(Node *node);
    void duplicate(Node *node);
    ScheduleDialog *openSync(Node *node);

    // The ticks of a row's Sync dialog, kept between openings.
    struct SyncState {
        bool rcc = false;
        bool masonry = false;
        QString moduleType = QStringLiteral("0");
    };
    SyncState syncState(const Node *node) const { return m_sync.value(node); }

private:
    QPointer<FetchApiProvider> m_fetch;
    QPointer<HomeProvider> m_home;
    QPointer<QWidget> m_context;
    QHash<const Node *, SyncState> m_sync;
};

} // namespace orvane::schedule
