/*
 * Turns file names from the server into documents on screen. Both functions build the address from
 * folder and name through Settings and choose by extension, but the first opens one file at once,
 * while the second sets up tiles for a dialog to show. An unknown extension counts as an image in
 * the first and as a PDF in the second.
 */
#include "modules/legal/LegalDocuments.h"

#include "core/Settings.h"
#include "modules/legal/LegalArt.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"


namespace orvane::legal {

void openFolderDocument(const QString &pdfTitle, const QString &imageTitle, const QString &folder, const QString &fileName,
                        std::function<void()> afterClose)
{
    const QString ext = ui::DocumentOpener::extensionOf(fileName);
    // A missing file has no address: the image viewer then says "No Record Found".
    const QUrl address = fileName.isEmpty() ? QUrl() : Settings::instance().mediaUrl(folder, fileName);
    // The viewers hand their callback a value, which is dropped here. The lambda holds its own
    // copy of afterClose, because the page closes long after this function has returned.
    auto closed = [afterClose](const QVariant &) {
        if (afterClose)
            afterClose();
    };
    QWidget *page = nullptr;
    if (ext == QLatin1String("pdf")) {
        page = ui::DocumentOpener::openPdf(pdfTitle, address, closed);
    } else if (ext == QLatin1String("mp4") || ext == QLatin1String("dwg")) {
        ui::DocumentOpener::openVideo(address); // the system's own program; "Could not launch" when refused
    } else {
        page = ui::DocumentOpener::openImage(imageTitle, address, closed);
    }
    // The video and drawing branch leaves page null, so the caller's follow-up runs here instead
    // of waiting for a close that will not come.
    if (!page && afterClose)
        afterClose();
}

QWidget *openPermissionDocuments(QWidget *context, const QString &title, const QStringList &files, const QString &folder,
                                 bool allPdf)
{
    QList<ui::DocumentTile> tiles;
    for (const QString &name : files) {
        ui::DocumentTile t{name, Settings::instance().mediaUrl(folder, name)};
        const QString ext = ui::DocumentOpener::extensionOf(name);
        // Tested before the extension, so with allPdf even "plan.dwg" becomes a PDF tile.
        if (allPdf) {
            t.kind = ui::DocumentKind::Pdf;
        } else if (ext == QLatin1String("mp4")) {
            t.kind = ui::DocumentKind::Video;
        } else if (ext == QLatin1String("dwg")) {
            // A drawing: the system's own program opens it.
            t.kind = ui::DocumentKind::Video;
            // The kind alone would give the drawing the video's picture, so it gets its own.
            t.picture = art::picture(art::Picture::DrawingFile, QSize(100, 100));
        } else {
            t.kind = ui::DocumentKind::Pdf;
        }
        tiles.append(t);
    }
    ui::DocumentTilesOptions o;
    o.title = title;
    o.contentSize = QSize(500, 300);
    o.emptyText = QStringLiteral("No Record Found");
    return ui::DocumentTilesDialog::show(context, tiles, o);
}

} // namespace orvane::legal
