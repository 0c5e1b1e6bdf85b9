#pragma once

// A dialog of document tiles ("SELECT DOCUMENT", "View Documents", "VIEW BOQ",
// "Fact Sheet", ...): a black title strip, a scrolling wrap of tiles 24 px apart
// both ways, and optionally a black strip at the bottom that closes it. A tile
// shows the PDF sheet, the video camera or the picture from the document's
// address (through the image cache) above the document's name; a tap opens
// the document through DocumentOpener. The viewer opens over the screen: the
// dialog steps aside while it shows and comes back when it is closed.
//
// Used by the checklist view ("View Docs"), the DPR list and the task remarks,
// the contract and booking screens, task and SOP documents.
//
//     QList<DocumentTile> tiles;
//     for (const QString &name : names)
//         tiles.append({name, Settings::instance().mediaUrl(QStringLiteral("images/drp-upload"), name)});
//     DocumentTilesDialog::show(this, tiles);                       // "SELECT DOCUMENT", 500 x 300
//
//     DocumentTilesOptions o;
//     o.title = QStringLiteral("View Documents");
//     o.contentSize = {400, 320};
//     o.closeCaption = QStringLiteral("OKAY");
//     DocumentTilesDialog::show(this, tiles, o);

#include "ui/DocumentOpener.h"

#include "ui/OverlayDialog.h"
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QScrollArea;

namespace orvane::ui {

struct DocumentTile {
    QString name;   // the caption; by default also the viewer's title and the kind
    QUrl address;   // where the document is
    // How it shows and opens; by default DocumentOpener::kindOf(name).
    std::optional<DocumentKind> kind = std::nullopt;
    // The viewer page's title; by default the name.
    QString viewerTitle = QString();
    // A picture of the caller's shown instead of the kind's (a drawing sheet
    // for a file the system opens as a "video").
    QPixmap picture = QPixmap();
    // Opens the document instead of DocumentOpener (a link that is first
    // downloaded). It gets the dialog, to step aside while its page shows.
    std::function<void(QDialog *dialog)> open = {};
};

struct DocumentTilesOptions {
    QString title = QStringLiteral("SELECT DOCUMENT");
    QSize contentSize{500, 300}; // the scrolling area between the strips
    QString closeCaption;        // the bottom strip ("OKAY", "Close"); none when empty
    bool closeOnOutsideTap = true; // also Escape; false: only the bottom strip closes it
    bool capitaliseCaptions = false; // "cube test.pdf" -> "Cube test.pdf"
    int tileWidth = 140;
    int pictureSide = 100;       // a picture's thumbnail (the camera stays 80)
    int pdfSide = 100;           // the PDF sheet
    bool barePictures = false;   // a picture is the image alone: no frame, no caption
    QString emptyText;           // shown in the area when there are no tiles
};

class DocumentTilesDialog : public OverlayDialog {
    Q_OBJECT
public:
    // Opens non-blocking over `context`'s window.
    static DocumentTilesDialog *show(QWidget *context, const QList<DocumentTile> &tiles,
                                     const DocumentTilesOptions &options = {});

    const QList<DocumentTile> &documents() const { return m_documents; }
    const DocumentTilesOptions &options() const { return m_options; }
    // The tiles in order (object name "documentTile", property "kind").
    QList<QWidget *> tiles() const { return m_tiles; }
    DocumentKind kindOf(int tile) const;
    QString captionOf(int tile) const;
    QWidget *card() const { return m_card; }
    QScrollArea *contentArea() const { return m_scroll; }
    // Opens the document of a tile, as a tap does.
    void openTile(int tile);

public Q_SLOTS:
    void reject() override;

protected:
    void outsideTapped() override;

private:
    DocumentTilesDialog(QWidget *window, const QList<DocumentTile> &tiles, const DocumentTilesOptions &options);
    QWidget *makeTile(int index, QWidget *parent);

    QList<DocumentTile> m_documents;
    DocumentTilesOptions m_options;
    QList<QWidget *> m_tiles;
    QWidget *m_card = nullptr;
    QScrollArea *m_scroll = nullptr;
};

} // namespace orvane::ui
