#include "modules/legal/LegalDocuments.h"

#include "core/Settings.h"
#include "ui/DocumentOpener.h"
#include "ui/Seams.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLegal)

namespace orvane::legal {

QString uploadContentType(const QString &path)
{
    return QStringLiteral("application/pdf/") + ui::DocumentOpener::extensionOf(QFileInfo(path).fileName());
}

void openFolderDocument(const QString &pdfTitle, const QString &imageTitle, const QString &folder, const QString &fileName,
                        std::function<void()> afterClose)
{
    const QString ext = ui::DocumentOpener::extensionOf(fileName);
    // A missing file has no address: the image viewer then says "No Record Found".
    const QUrl address = fileName.isEmpty() ? QUrl() : Settings::instance().mediaUrl(folder, fileName);
    auto closed = [afterClose](const QVariant &) {
        if (afterClose)
            afterClose();
    };
    QWidget *page = nullptr;
    if (ext == QLatin1String("pdf")) {
        page = ui::DocumentOpener::openPdf(pdfTitle, address, closed);
    } else if (ext == QLatin1String("mp4") || ext == QLatin1String("dwg")) {
        if (!ui::SystemOpener::open(address))
            qCInfo(lcLegal) << "Could not launch";
    } else {
        page = ui::DocumentOpener::openImage(imageTitle, address, closed);
    }
    if (!page && afterClose)
        afterClose();
}

QWidget *openPermissionDocuments(QWidget *context, const QString &title, const QStringList &files, const QString &folder,
                                 bool allPdf)
{
    Q_UNUSED(context);
    Q_UNUSED(title);
    Q_UNUSED(files);
    Q_UNUSED(folder);
    Q_UNUSED(allPdf);
    return nullptr;
}

} // namespace orvane::legal
