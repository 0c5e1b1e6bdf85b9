#pragma once

// The two attachment views of the chat: the strip of files picked for the
// next message, and the attachment inside a message bubble.

#include "modules/chat/ChatRecords.h"

#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;

namespace orvane::chat {

// The pending files as a row of dark tiles (preview, name, size) that scrolls
// sideways; each tile's red close mark hands its index to the remove callback.
// An empty list shows nothing and takes no space.
class AttachmentPreviewWidget : public QWidget {
    Q_OBJECT
public:
    using Remove = std::function<void(int index)>;
    explicit AttachmentPreviewWidget(QWidget *parent = nullptr);
    void setAttachments(const QList<ChatAttachment> &attachments, Remove onRemove);
    int tileCount() const { return int(m_tiles.size()); }
    // The close mark of a tile (tests press it as a person would).
    QWidget *closeMarkOf(int index) const;

private:
    QWidget *buildAttachmentTile(const ChatAttachment &a, int index);
    QWidget *buildAttachmentIcon(const ChatAttachment &a);
    QHBoxLayout *m_row;
    QList<QWidget *> m_tiles;
    Remove m_remove;
};

// The attachment of a message: the picture itself (220 x 140, cropped to fill, through the image
// cache, http/https only) with its name under it, a grey box with a ring while
// it loads and a broken-image mark when it cannot; any other file as a chip
// with a file icon and the name ("File" when there is none). Nothing reacts to
// a click. The message list paints it with paint(); the widget shows one alone.
class ServerAttachmentWidget : public QWidget {
    Q_OBJECT
public:
    enum class ImageState { Loading, Ready, Failed };
    struct Content {
        std::optional<QString> fileUrl;
        std::optional<QString> fileName;
        std::optional<QString> fileType;
    };
    ServerAttachmentWidget(const Content &content, QWidget *parent = nullptr);

    static bool isImage(const Content &c);
    // The size it takes for a picture of `imageSize` (invalid: not loaded yet).
    static QSize sizeFor(const Content &c, const QSize &imageSize, int maxWidth);
    // Draws it in `box`; `image` is the loaded picture (null while loading or
    // failed). `onAccent`: inside an own bubble, where the name line is light.
    static void paint(QPainter &p, const QRect &box, const Content &c, ImageState state, const QImage &image, qreal spinnerPhase,
                      bool onAccent = false);

    ImageState state() const { return m_state; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Content m_content;
    ImageState m_state = ImageState::Loading;
    QImage m_image;
};

} // namespace orvane::chat
