#pragma once

#include "modules/chat/ChatRecords.h"
#include "ui/Theme.h"

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace orvane::ui {
class EmojiPanel;
class RingSpinner;
}

namespace orvane::chat {

class AttachmentPreviewWidget;
class MessageListView;

// The message field: Enter sends, Shift+Enter breaks the line; one to six lines high.
class ChatMessageField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ChatMessageField(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The lines the field is high: those of its text, one to six.
    int shownLines() const;

Q_SIGNALS:
    void submitted();
    void focused();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void fitLines();
};

// The chat: the chat list at the left (search, unread badges, live updates)
// and, at the right, the selected conversation with its messages, the message
// menu (reply, copy, edit, delete), attachments, emojis and sending, or an
// empty state. Identity is the stored mobile number; it connects the
// process-wide chat socket on every visit and leaves it open when it closes.
class ChatUI : public QWidget {
    Q_OBJECT
public:
    explicit ChatUI(QWidget *parent = nullptr);
    ~ChatUI() override;

    // ---- state, for tests and the screen's own parts
    QString ownMobile() const { return m_ownMobile; }
    QString ownName() const { return m_ownName; }
    const QList<ChatListItem> &chatList() const { return m_chats; }
    const QList<ChatListItem> &shownList() const { return m_shown; }
    bool listLoading() const { return m_listLoading; }
    std::optional<ChatListItem> selectedChat() const { return m_selected; }
    const QList<ServerMessage> &messages() const;
    bool historyLoading() const { return m_historyLoading; }
    bool sending() const { return m_sending; }
    bool uploading() const { return m_uploading; }
    std::optional<ServerMessage> editingTarget() const { return m_editing; }
    std::optional<ServerMessage> replyTarget() const { return m_replyTo; }
    const QList<ChatAttachment> &pendingAttachments() const { return m_pending; }
    bool emojiPanelOpen() const { return m_emojiOpen; }

    // ---- the parts a person uses
    QLineEdit *searchField() const { return m_search; }
    QListView *chatListView() const { return m_chatView; }
    ChatMessageField *messageField() const { return m_field; }
    MessageListView *messageList() const { return m_list; }
    AttachmentPreviewWidget *attachmentStrip() const { return m_strip; }
    QToolButton *sendButton() const { return m_send; }
    QToolButton *actionButton(const QString &iconName) const;
    // Null until it is first opened.
    ui::EmojiPanel *emojiPanel() const { return m_emoji; }
    QWidget *editingBanner() const { return m_editBanner; }
    QWidget *replyBanner() const { return m_replyBanner; }

    // ---- the operations
    // By value: the caller's item may live in the shown list, which this rebuilds.
    void selectChat(ChatListItem chat);
    void sendMessage();
    void submitEdit(const QString &text);
    void deleteMessage(const ServerMessage &m);
    void startReply(const ServerMessage &m);
    void startEdit(const ServerMessage &m);
    void copyMessage(const ServerMessage &m);
    void addAttachments(const QList<ChatAttachment> &a);
    void removeAttachment(int index);
    void toggleEmojiPanel();
    // The message menu of a message at a global position.
    void showMessageMenu(const ServerMessage &m, const QPoint &globalPos);
    void pickAttachment();
    void reloadChats() { loadChats(); }

Q_SIGNALS:
    // The chat list or the messages changed (tests wait for it).
    void stateChanged();

private:
    void buildLayout();
    QWidget *buildSidebar();
    QWidget *buildConversationPane();
    QWidget *buildInputBar();
    // The edit and reply banners: their text and icons, their ground and the rule under them.
    struct BannerRoles {
        ui::Role ink, ground, edge;
    };
    QWidget *inlineBanner(const BannerRoles &roles, const QString &icon, QLabel **text, const std::function<void()> &onClose);
    void loadChats();
    void onSearch();
    void onSocketMessage(const QJsonObject &frame);
    void onSocketConnected();
    // Fetches the open chat's history and merges it with what is shown.
    void loadHistory();
    void updateSidebarLastMsg(const QString &chatId, const QString &text);
    void scrollToBottom();
    void showChats();
    void refreshPane();
    void refreshInput();
    void setMessages(const QList<ServerMessage> &m);
    struct SentFile {
        QString fileUrl;
        QString fileName;
        QString fileType;
    };
    // Shows, lists and sends a new message of `chat` (the chat it was started in).
    void finishSend(const ChatListItem &chat, int selection, const QString &text, const std::optional<ServerMessage> &replyTo,
                    const std::optional<SentFile> &file);

    // identity
    QString m_ownMobile;
    QString m_ownName = QStringLiteral("Me");
    // chat list
    QList<ChatListItem> m_chats;
    QList<ChatListItem> m_shown;
    bool m_listLoading = true;
    int m_listRequest = 0;
    // the conversation
    std::optional<ChatListItem> m_selected;
    bool m_historyLoading = false;
    int m_selection = 0; // counts selections, so a late answer for an earlier one is dropped
    int m_historyRequest = 0; // counts history requests: only the newest answer counts
    int m_firstAttempt = 0;   // the chat socket's attempt this visit connected with
    bool m_emojiOpen = false;
    bool m_sending = false;
    bool m_uploading = false;
    std::optional<ServerMessage> m_editing;
    std::optional<ServerMessage> m_replyTo;
    QList<ChatAttachment> m_pending;

    // widgets
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_listStack = nullptr;
    QListView *m_chatView = nullptr;
    class SidebarModel;
    SidebarModel *m_chatModel = nullptr;
    QStackedWidget *m_right = nullptr;
    QWidget *m_pane = nullptr;
    QWidget *m_header = nullptr;
    QLabel *m_headerName = nullptr;
    QLabel *m_headerStatus = nullptr;
    QStackedWidget *m_messageStack = nullptr;
    MessageListView *m_list = nullptr;
    QWidget *m_editBanner = nullptr;
    QLabel *m_editText = nullptr;
    QWidget *m_replyBanner = nullptr;
    QLabel *m_replyText = nullptr;
    AttachmentPreviewWidget *m_strip = nullptr;
    QProgressBar *m_uploadBar = nullptr;
    ChatMessageField *m_field = nullptr;
    QToolButton *m_send = nullptr;
    QList<QToolButton *> m_actions;
    ui::EmojiPanel *m_emoji = nullptr;
    QVBoxLayout *m_paneColumn = nullptr;
};

} // namespace orvane::chat
