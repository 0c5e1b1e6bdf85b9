/*
 * Passes a document to the handler if one is set, and otherwise to the system.
 */
#include "DocumentViewers.h"

#include "ui/Seams.h"

#include <QDesktopServices>

namespace orvane::rccchecks::Viewers {

// A static inside the function is set up at its first use, so it is ready whatever the order of
// other statics.
static Handler &handler()
{
    static Handler h;
    return h;
}

void setHandler(Handler h) { handler() = std::move(h); }

void openPdf(const QString &title, const QUrl &url, bool isFile, const QString &filePath)
{
    if (handler()) {
        handler()(Kind::Pdf, title, isFile ? QUrl::fromLocalFile(filePath) : url, isFile);
        return;
    }
    // ui::SystemOpener takes only http and https, so a local file goes to Qt directly.
    if (isFile)
        QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
    else
        ui::SystemOpener::open(url);
}

void openImage(const QString &title, const QUrl &url)
{
    if (handler()) {
        handler()(Kind::Image, title, url, false);
        return;
    }
    ui::SystemOpener::open(url);
}

} // namespace orvane::rccchecks::Viewers
