#pragma once

#include "modules/chat/AttachmentViews.h"
#include "modules/chat/ChatRecords.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTimer>

namespace orvane::chat {

// The messages of a conversation as a lazily painted list: each row is a
// bubble (own at the right in #5B5FC7, others at the left in #F3F2F1 after the
// sender's avatar and name), with its reply preview, attachment, text and
// time, preceded by a time separator where the gap calls for one. A right
// click or a long press on a row asks for the message menu.
class MessageListView : public QListView {
    Q_OBJECT
public:
    explicit MessageListView(QWidget *parent = nullptr);
    ~MessageListView() override;

    void setOwnMobile(const QString &mobile) { m_own = mobile; }
    QString ownMobile() const { return m_own; }
    // The whole list anew, or one message more at the end.
    void setMessages(const QList<ServerMessage> &messages);
    void appendMessage(const ServerMessage &message);
    const QList<ServerMessage> &messages() const { return m_messages; }
    int messageCount() const { return int(m_messages.size()); }
    // Whether row `i` is preceded by a time separator.
    bool showsSeparator(int row) const;
    // The area of a row's bubble in viewport coordinates (tests press on it).
    QRect bubbleRect(int row) const;
    // The width a bubble may take: 55 percent of the window.
    int maxBubbleWidth() const;
    // Rows whose picture is still loading / failed.
    ServerAttachmentWidget::ImageState imageState(const QString &url) const;

    // Row layout, used by the painter and for the row heights.
    struct RowLayout {
        int height = 0;
        bool separator = false;
        QRect separatorRect, nameRect, avatarRect, bubble, reply, attachment, text, time;
    };
    RowLayout layoutOf(int row, int width) const;
    // The text a person selects in: laid over the text of the message under
    // the pointer (null while none shows).
    QLabel *selectableText() const { return m_selectable->isVisible() ? m_selectable : nullptr; }
    int selectableRow() const { return m_selectable->isVisible() ? m_textRow : -1; }

Q_SIGNALS:
    void menuRequested(int row, const QPoint &globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend class BubbleDelegate;
    class Model;
    struct Picture {
        ServerAttachmentWidget::ImageState state = ServerAttachmentWidget::ImageState::Loading;
        QImage image;
        quint64 lastUse = 0;
    };
    // fetch: ask for a picture not asked for yet (painting does; measuring only looks).
    const Picture *pictureFor(const ServerMessage &m, bool fetch) const;
    void invalidateHeights();
    void pictureArrived(const QString &url);
    void forgetOldPictures();
    // Lays the selectable text over the message at `pos` (viewport
    // coordinates), or takes it away when the pointer is not over a text.
    void placeSelectableText(const QPoint &pos);
    void hideSelectableText();

    Model *m_model;
    QList<ServerMessage> m_messages;
    QString m_own;
    mutable QHash<QString, Picture> m_pictures;
    mutable quint64 m_useCounter = 0;
    mutable QVector<int> m_heights; // per row at m_heightWidth; 0 = not measured
    mutable int m_heightWidth = -1;
    QTimer m_spin;
    QElapsedTimer m_spinClock;
    QTimer m_longPress;
    QPoint m_pressAt;
    QLabel *m_selectable = nullptr;
    int m_textRow = -1;
};

} // namespace orvane::chat
