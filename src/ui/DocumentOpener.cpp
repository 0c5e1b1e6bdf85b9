/*
 * Chooses how a document is shown from its kind, then either pushes a viewer page on the navigator
 * or hands the address to the system. Both forms of open() end in openPdf(), openImage() or
 * openOutside(), while openLocal() goes its own way and takes PDFs only. Whatever is opened is
 * first reported to one observer shared by the whole program, so the observer learns of the
 * attempt and not of its outcome.
 */
#include "ui/DocumentOpener.h"

#include "ui/ImagePreviewViewer.h"
#include "ui/PdfViewer.h"
#include "ui/Seams.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace orvane::ui {

static DocumentOpener::Observer &documentObserver()
{
    // Made on first use, so it does not depend on the order in which static objects are set up.
    static DocumentOpener::Observer o;
    return o;
}

void DocumentOpener::setObserver(Observer observer) { documentObserver() = std::move(observer); }

static void tellObserver(DocumentKind kind, const QString &title, const QUrl &address, const QString &localPath, bool shown)
{
    // Calling an empty std::function throws, hence the test; setting an empty observer turns
    // reporting off.
    if (documentObserver())
        documentObserver()(DocumentOpener::Opened{kind, title, address, localPath, shown});
}

QString DocumentOpener::extensionOf(const QString &fileName)
{
    // "plan.v2.PDF" has its last dot at 7 and gives "pdf"; "README" has none and gives "readme"; a
    // name that ends in a dot gives an empty text.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
}

DocumentKind DocumentOpener::kindOf(const QString &fileName)
{
    const QString ext = extensionOf(fileName);
    if (ext == QLatin1String("pdf"))
        return DocumentKind::Pdf;
    if (ext == QLatin1String("mp4"))
        return DocumentKind::Video;
    if (ext == QLatin1String("xlsx"))
        return DocumentKind::Spreadsheet;
    // Unknown and empty extensions land here too, so "notes.docx" counts as an image.
    return DocumentKind::Image;
}

static QWidget *pushViewer(QWidget *page, Navigator::OnClosed onClosed)
{
    Navigator::instance().push(page, std::move(onClosed));
    return page;
}

QWidget *DocumentOpener::openPdf(const QString &title, const QUrl &address, Navigator::OnClosed onClosed)
{
    // From the address, never a local copy; a refused or failed address shows
    // the viewer's own failure panel.
    auto *page = new PdfViewer(title, address.toString(QUrl::FullyEncoded));
    tellObserver(DocumentKind::Pdf, title, address, QString(), true);
    return pushViewer(page, std::move(onClosed));
}

QWidget *DocumentOpener::openImage(const QString &title, const QUrl &address, Navigator::OnClosed onClosed)
{
    auto *page = new ImagePreviewViewer(title, address.isEmpty() ? QString() : address.toString(QUrl::FullyEncoded));
    tellObserver(DocumentKind::Image, title, address, QString(), true);
    return pushViewer(page, std::move(onClosed));
}

bool DocumentOpener::openVideo(const QUrl &address) { return openOutside(DocumentKind::Video, address); }

bool DocumentOpener::openOutside(DocumentKind kind, const QUrl &address)
{
    // Reported before the attempt, so an address the system opener turns down is seen by the
    // observer as well.
    tellObserver(kind, QString(), address, QString(), false);
    if (SystemOpener::open(address))
        return true;
    qCInfo(lcUi) << "Could not launch";
    return false;
}

QWidget *DocumentOpener::open(DocumentKind kind, const QString &title, const QUrl &address, Navigator::OnClosed onClosed)
{
    switch (kind) {
    case DocumentKind::Pdf:
        return openPdf(title, address, std::move(onClosed));
    case DocumentKind::Video:
    case DocumentKind::Spreadsheet:
        // No page is pushed here, so onClosed does not run, and a failed launch looks the same to
        // the caller as a good one.
        openOutside(kind, address);
        return nullptr;
    case DocumentKind::Image:
        break;
    }
    return openImage(title, address, std::move(onClosed));
}

QWidget *DocumentOpener::open(const QString &title, const QUrl &address, Navigator::OnClosed onClosed)
{
    // The address's own file name decides; the title may be anything.
    const QString name = address.fileName().isEmpty() ? title : address.fileName();
    return open(kindOf(name), title, address, std::move(onClosed));
}

QWidget *DocumentOpener::openLocal(const QString &title, const QString &path, Navigator::OnClosed onClosed)
{
    if (path.isEmpty() || kindOf(path) != DocumentKind::Pdf)
        return nullptr;
    auto *page = new PdfViewer(title, path, true, path);
    tellObserver(DocumentKind::Pdf, title, QUrl::fromLocalFile(path), path, true);
    return pushViewer(page, std::move(onClosed));
}

} // namespace orvane::ui
