#pragma once

#include "modules/chat/ChatRecords.h"

#include <QList>
#include <QStringList>
#include <functional>

class QWidget;

namespace orvane::chat {

// Picks local files for the next message through the open-file dialog seam,
// several at once; a cancel (or any failure) gives an empty list.
class AttachmentService {
public:
    using Done = std::function<void(const QList<ChatAttachment> &)>;
    // Any file type.
    static void pickDocuments(QWidget *parent, Done done);
    // Pictures only.
    static void pickFromGallery(QWidget *parent, Done done);
    // "image", "video" or "file" by the name's extension, ignoring case.
    static QString getFileType(const QString &fileName);
    // One attachment per path, in order: the name is the path's last segment
    // (after "/" or "\"), the size the file's length (0 when it is gone).
    static QList<ChatAttachment> attachmentsOf(const QStringList &paths);
};

} // namespace orvane::chat
