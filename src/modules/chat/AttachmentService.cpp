/*
 * Turns the paths chosen in the file picker into attachment records. Both pickers allow several
 * files and differ in title and filter; each passes its result through attachmentsOf() before
 * calling done.
 */
#include "modules/chat/AttachmentService.h"

#include "ui/Seams.h"

#include <QFileInfo>

namespace orvane::chat {

QList<ChatAttachment> AttachmentService::attachmentsOf(const QStringList &paths)
{
    QList<ChatAttachment> out;
    for (const QString &p : paths) {
        if (p.isEmpty())
            continue;
        ChatAttachment a;
        a.path = p;
        // The later of the two separators wins: in "C:\docs\plan.pdf" it is at 7, so the name
        // starts at 8. With neither, cut is -1 and the whole path is the name.
        const qsizetype cut = qMax(p.lastIndexOf(QLatin1Char('/')), p.lastIndexOf(QLatin1Char('\\')));
        a.name = p.mid(cut + 1);
        const QFileInfo info(p);
        a.size = info.exists() ? info.size() : 0;
        out.append(a);
    }
    return out;
}

void AttachmentService::pickDocuments(QWidget *parent, Done done)
{
    ui::FilePicker::pick(parent, QStringLiteral("Documents"), QString(), true, [done = std::move(done)](const QStringList &paths) {
        done(attachmentsOf(paths));
    });
}

void AttachmentService::pickFromGallery(QWidget *parent, Done done)
{
    ui::FilePicker::pick(parent, QStringLiteral("Photo Gallery"),
                         QStringLiteral("Images (*.jpg *.jpeg *.png *.gif *.webp *.JPG *.JPEG *.PNG *.GIF *.WEBP)"), true,
                         [done = std::move(done)](const QStringList &paths) { done(attachmentsOf(paths)); });
}

QString AttachmentService::getFileType(const QString &fileName)
{
    // A throwaway record with just a name is enough, since both tests look at the extension alone.
    ChatAttachment a;
    a.name = fileName;
    if (a.isImage())
        return QStringLiteral("image");
    if (a.isVideo())
        return QStringLiteral("video");
    return QStringLiteral("file");
}

} // namespace orvane::chat
