#pragma once

// The revisions of one drawing of an RCC slab (type "RCC") or of a masonry
// item (type "MASONRY"), with their PDF and DWG files.

#include "modules/rcc/SlabRecords.h"

#include <QList>
#include <QUrl>
#include <QWidget>

class QVBoxLayout;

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

private:
    void fetchDrawingsDetails();
    void rebuild();

    Arguments m_args;
    QList<DrawingVersion> m_revisions;
    QString m_drawingFlag;
    QVBoxLayout *m_list = nullptr;
    bool m_fetched = false;
};

} // namespace orvane::rcc
