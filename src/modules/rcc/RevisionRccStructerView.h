#pragma once

// The revisions of one drawing of an RCC slab (type "RCC") or of a masonry
// item (type "MASONRY"), with their PDF and DWG files.

#include "modules/rcc/SlabRecords.h"

#include <QList>
#include <QSet>
#include <QUrl>
#include <QWidget>

namespace orvane::ui { class CardScroller; }

namespace orvane::rcc {

class RevisionRccStructerView : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        QString projectId;
        QString towerId;
        QString projectName;
        QString title;   // the slab list passes slab number + " - " + drawing title in upper case
        QString type;    // "RCC" or "MASONRY"
        QString drawingId;
        QString itemId;  // the slab id (RCC) or the masonry item id
    };
    explicit RevisionRccStructerView(const Arguments &args, QWidget *parent = nullptr);

    const QList<DrawingVersion> &revisions() const { return m_revisions; }
    // The last revision is always open; the others unless the drawing flag is "0".
    bool isOpen(int revision) const;
    QString title() const;

    // Where a file of these revisions comes from, and how it is shown.
    enum class Opener { PdfViewer, System };
    static Opener openerFor(const QString &fileName);
    static QUrl fileUrl(const QString &type, const QString &fileName);
    void openFile(const QString &fileName);
    // Shows or hides the files of one revision.
    void toggleRevision(int revision);
    // Rows are made for the revisions in view only.
    ui::CardScroller *list() const { return m_list; }

private:
    void fetchDrawingsDetails();
    void rebuild();

    Arguments m_args;
    QList<DrawingVersion> m_revisions;
    QString m_drawingFlag;
    ui::CardScroller *m_list = nullptr;
    QSet<int> m_expanded; // the revisions whose files are shown
    bool m_fetched = false;
};

} // namespace orvane::rcc
