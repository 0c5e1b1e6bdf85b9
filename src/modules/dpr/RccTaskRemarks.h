#pragma once

#include "RccTaskDetails.h"

#include <QWidget>

class QVBoxLayout;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::dpr {

// The deadline extensions of one task: for each its new date (as the server
// wrote it), who extended it and the remark; "View Docs" shows the documents
// attached to it ("SELECT DOCUMENT"), which open in the program's viewers (a
// video in the system's player).
class RccTaskRemarks : public QWidget {
    Q_OBJECT
public:
    explicit RccTaskRemarks(const TaskPageArguments &args, QWidget *parent = nullptr);

    const QList<ExtendTaskDetail> &entries() const { return m_entries; }
    QString filePath() const { return m_filePath; }
    bool isLoaded() const { return m_loaded; }
    // The blocks shown (object name "remarkBlock").
    QList<QWidget *> blocks() const;
    // "View Docs" of an entry.
    void viewDocuments(int entry);

private:
    void gettaskExtendDetails();
    void rebuild();

    TaskPageArguments m_args;
    QList<ExtendTaskDetail> m_entries;
    QString m_filePath;
    bool m_loaded = false;
    ui::TitleBar *m_title = nullptr;
    QVBoxLayout *m_blocks = nullptr;
};

} // namespace orvane::dpr
