/*
 * The chat screen: a dark list of conversations on the left, and the open conversation with its
 * message list and input bar on the right. Lists and histories come through ChatService, live
 * messages through the shared socket, and both end in the message list view, which holds the
 * messages shown. Sending, editing and deleting change the screen at once; an edit or deletion the
 * server turns down is undone later. m_chats holds the whole list, m_shown the rows on view, and
 * m_selected the open chat. Since answers arrive late, callbacks compare a counter taken at the
 * start with the current one before they touch the screen. After a change of state, showChats,
 * refreshPane and refreshInput bring the widgets in line.
 */
#include "modules/chat/ChatUI.h"

#include "core/Preferences.h"
#include "modules/chat/AttachmentService.h"
#include "modules/chat/AttachmentViews.h"
#include "modules/chat/ChatRules.h"
#include "modules/chat/ChatService.h"
#include "modules/chat/MessageListView.h"
#include "net/ChatSocketService.h"
#include "ui/BusyAnimation.h"
#include "ui/EmojiPanel.h"
#include "ui/FocusOrder.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

// Q_INIT_RESOURCE declares a function of its own and cannot be used inside a namespace, so this
// wrapper stands at global scope. The constructor calls it before the layout asks for its first
// icon.
static void initChatIcons() { Q_INIT_RESOURCE(chaticons); }

namespace orvane::chat {

namespace {

// Functions instead of constants: the theme is asked at each use, so nothing reads it during
// static initialisation and a repaint takes the colour it holds at that moment.
QColor kPaneGround() { return ui::Theme::color(ui::Role::ChatPane); }
QColor kSelectedTile() { return ui::Theme::color(ui::Role::ChatSelectedTile); }
QColor kPresence() { return ui::Theme::color(ui::Role::ChatPresence); }
QColor kMuted() { return ui::Theme::color(ui::Role::ChatPaneMuted); }
QColor kLight() { return ui::Theme::color(ui::Role::ChatPaneLight); }

// The chat's pop-up menus: white, roomy items.
ui::Look menuLook()
{
    return ui::Look(QStringLiteral("QMenu")).fill(ui::Role::Surface)
        .on(QStringLiteral("::item"), ui::Look().padding(6, 24, 6, 12));
}

QFont chatUiFont(int px, int weight = QFont::Normal)
{
    // Sized in pixels, because the painted boxes below are laid out in fixed pixels too.
    QFont f;
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    return f;
}

// An avatar circle with the initial and a presence dot ringed in `ring`.
void paintChatAvatar(QPainter &p, const QRect &circle, const QString &name, const QColor &ring, int fontPx)
{
    const Avatar a = avatarFor(name);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(a.color);
    p.drawEllipse(circle);
    p.setPen(Qt::white);
    p.setFont(chatUiFont(fontPx, QFont::DemiBold));
    p.drawText(circle, Qt::AlignCenter, a.initial);
    // right() is the last pixel inside the box. For a circle at 1 with width 40 it is 40, so the
    // dot covers 31 to 40 and ends level with the circle. The ring in the ground's colour makes
    // the dot look cut out of the avatar, so the caller passes the colour actually behind it.
    const QRect dot(circle.right() - 9, circle.bottom() - 9, 10, 10);
    p.setPen(QPen(ring, 2));
    p.setBrush(kPresence());
    p.drawEllipse(dot);
    p.restore();
}

class ChatHeaderAvatar : public QWidget {
public:
    // One pixel wider on each side than the 40 px circle, which leaves room for the outer half of
    // the dot's 2 px ring.
    explicit ChatHeaderAvatar(QWidget *parent) : QWidget(parent) { setFixedSize(42, 42); }
    void setName(const QString &n)
    {
        m_name = n;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintChatAvatar(p, QRect(1, 1, 40, 40), m_name, Qt::white, 16);
    }

private:
    QString m_name;
};

// The send button: a 32 px circle, accent when there is something to send.
class ChatSendButton : public QToolButton {
public:
    explicit ChatSendButton(QWidget *parent) : QToolButton(parent)
    {
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Send"));
        setAccessibleName(QStringLiteral("Send"));
        // Twenty repaints a second, and only while busy: setState starts and stops the timer. The
        // angle comes from the elapsed time and not from a count of ticks, so a late tick does not
        // slow the turn.
        m_spin.setInterval(50);
        connect(&m_spin, &QTimer::timeout, this, [this] { update(); });
    }
    void setState(bool active, bool busy)
    {
        m_active = active;
        m_busy = busy;
        // refreshInput calls this on every keystroke. The clock starts only on the change to busy,
        // otherwise the arc would jump back to its beginning with each call.
        if (busy && !m_spin.isActive()) {
            m_clock.start();
            m_spin.start();
        } else if (!busy) {
            m_spin.stop();
        }
        update();
    }
    bool active() const { return m_active; }
    bool busy() const { return m_busy; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect c(2, 2, 32, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(m_active ? ui::Theme::color(ui::Role::ChatAccent) : ui::Theme::color(ui::Role::Divider));
        p.drawEllipse(c);
        if (m_busy) {
            QPen pen(Qt::white, 2);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            // One turn a second: after 250 ms the angle is 90 degrees. drawArc counts in
            // sixteenths of a degree and anticlockwise, hence the factor 16 and the minus sign,
            // which makes the arc run clockwise.
            const int a = int((m_clock.elapsed() % 1000) * 360 / 1000);
            p.drawArc(c.adjusted(9, 9, -9, -9), -a * 16, 100 * 16);
        } else {
            p.drawPixmap(QRect(c.left() + 7, c.top() + 8, 18, 18),
                         ui::iconPixmap(QStringLiteral("send"), 18, m_active ? Qt::white : ui::Theme::color(ui::Role::MutedInk)));
        }
    }

private:
    bool m_active = false;
    bool m_busy = false;
    QTimer m_spin;
    QElapsedTimer m_clock;
};

QLabel *sectionLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    ui::setLook(l, ui::Look().ink(ui::Role::FaintInk).font(11, ui::Theme::Weight::SemiBold).padding(8, 14, 4, 14));
    return l;
}

} // namespace

// ---- the chat list --------------------------------------------------------

class ChatUI::SidebarModel : public QAbstractListModel {
public:
    // The model keeps no rows of its own and reads m_shown of the screen directly. Whoever changes
    // m_shown must therefore call showChats afterwards, which resets the model; otherwise the view
    // keeps a stale row count.
    SidebarModel(ChatUI *ui) : QAbstractListModel(ui), m_ui(ui) {}
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_ui->m_shown.size()); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || i.row() >= m_ui->m_shown.size())
            return {};
        // The delegate paints the tile itself, so the name given here is what assistive tools and
        // the view's keyboard search have to go by.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return m_ui->m_shown.at(i.row()).name;
        return {};
    }
    void reset()
    {
        // Nothing stands between the two calls because m_shown has already been replaced by then.
        // A reset drops the view's current index, which does not matter to the highlight: that
        // follows m_selected.
        beginResetModel();
        endResetModel();
    }
    ChatUI *m_ui;
};

namespace {
class ChatTileDelegate : public QStyledItemDelegate {
public:
    // The delegate gets its data through two functions, so it needs no access to the screen's
    // class. The item pointer leads into m_shown and holds only until that list changes; paint
    // uses it within one call and never stores it.
    ChatTileDelegate(QObject *parent, std::function<const ChatListItem *(int)> item, std::function<QString()> selectedId)
        : QStyledItemDelegate(parent), m_item(std::move(item)), m_selected(std::move(selectedId))
    {
    }
    // The same height for each row, which setUniformItemSizes on the view relies on.
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &) const override { return QSize(opt.rect.width(), 60); }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override
    {
        const ChatListItem *c = m_item(index.row());
        if (!c)
            return;
        const QRect r = opt.rect;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // With no chat open the id is a null string. It is tested first because QString treats
        // null and empty as equal, and a chat with an empty id would otherwise be highlighted.
        const bool selected = !m_selected().isNull() && c->id == m_selected();
        if (selected)
            p->fillRect(r, kSelectedTile());
        else if (opt.state & QStyle::State_MouseOver)
            p->fillRect(r, ui::Theme::color(ui::Role::ChatTileHover));
        paintChatAvatar(*p, QRect(r.left() + 12, r.top() + 10, 40, 40), c->name, selected ? kSelectedTile() : kPaneGround(), 16);
        const bool unread = c->unreadCount >= 1;
        const int x = r.left() + 62;
        const int right = r.right() - 12;
        const QString time = fmtSidebarTime(c->lastMessageTime, QDate::currentDate());
        p->setFont(chatUiFont(11));
        // The time is measured before the name is placed, since the name gets what remains. In a
        // tile from 0 to 279 the right edge is 267; a time 40 px wide leaves 267 - 40 - 62 - 4 =
        // 161 px for the name, which is then elided to fit.
        const int timeW = time.isEmpty() ? 0 : p->fontMetrics().horizontalAdvance(time) + 6;
        p->setPen(kMuted());
        p->drawText(QRect(right - timeW, r.top() + 11, timeW, 18), Qt::AlignRight | Qt::AlignVCenter, time);
        p->setFont(chatUiFont(14, unread ? QFont::DemiBold : QFont::Normal));
        p->setPen(unread ? Qt::white : kLight());
        const QRect nameBox(x, r.top() + 10, right - timeW - x - 4, 20);
        p->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, p->fontMetrics().elidedText(c->name, Qt::ElideRight, nameBox.width()));
        int badgeW = 0;
        if (unread) {
            const QString n = QString::number(c->unreadCount);
            p->setFont(chatUiFont(10, QFont::DemiBold));
            // At least 18 px, so a single digit sits in a short pill; longer numbers widen it. The
            // 6 px added after drawing are the gap to the message line, whose box ends where
            // badgeW says. Without unread messages badgeW stays 0 and the line runs to the right
            // edge.
            badgeW = qMax(18, p->fontMetrics().horizontalAdvance(n) + 10);
            const QRect badge(right - badgeW, r.top() + 33, badgeW, 16);
            p->setPen(Qt::NoPen);
            p->setBrush(ui::Theme::color(ui::Role::ChatAccent));
            p->drawRoundedRect(badge, 8, 8);
            p->setPen(Qt::white);
            p->drawText(badge, Qt::AlignCenter, n);
            badgeW += 6;
        }
        p->setFont(chatUiFont(12));
        p->setPen(unread ? kLight() : kMuted());
        const QRect msgBox(x, r.top() + 32, right - badgeW - x, 18);
        QString last = c->lastMessage;
        // The tile has one line for the message, so line breaks become blanks before the text is
        // elided.
        last.replace(QLatin1Char('\n'), QLatin1Char(' '));
        p->drawText(msgBox, Qt::AlignLeft | Qt::AlignVCenter, p->fontMetrics().elidedText(last, Qt::ElideRight, msgBox.width()));
        p->restore();
    }

private:
    std::function<const ChatListItem *(int)> m_item;
    std::function<QString()> m_selected;
};
} // namespace

// ---- the message field ----------------------------------------------------

ChatMessageField::ChatMessageField(QWidget *parent) : QPlainTextEdit(parent)
{
    setPlaceholderText(QStringLiteral("Type a message"));
    // Tab leaves the field for the next control instead of entering a tab character.
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    // It grows to six lines and then scrolls by the wheel and the keys; never a bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The theme gives text fields a border and padding; this one sits in the
    // input bar's own box without either, so its lines fit its height whole.
    ui::setLook(this, ui::Look(QStringLiteral("QPlainTextEdit, QPlainTextEdit:focus")).clear().noBorder().padding(0).font(14)
                          .ink(ui::Role::StrongInk));
    connect(this, &QPlainTextEdit::textChanged, this, &ChatMessageField::fitLines);
    fitLines();
}

// For a plain text edit the document's height is a number of wrapped lines, not of pixels. An
// empty text still counts as 1 line and a text of 9 lines is held at 6.
int ChatMessageField::shownLines() const { return qBound(1, qCeil(document()->size().height()), 6); }

QSize ChatMessageField::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QMargins v = viewportMargins();
    // Everything around the lines is added, so that the last one is not cut. With 3 lines, a line
    // spacing of 17, a document margin of 4 and no other margins the height is 3 * 17 + 2 * 4 =
    // 59.
    return QSize(200, shownLines() * fontMetrics().lineSpacing() + 2 * qCeil(document()->documentMargin()) + 2 * frameWidth() + m.top()
                          + m.bottom() + v.top() + v.bottom());
}

void ChatMessageField::fitLines()
{
    setFixedHeight(sizeHint().height());
}

void ChatMessageField::resizeEvent(QResizeEvent *e)
{
    // The base class goes first, so the text is wrapped at the new width before its lines are
    // counted. Setting the height causes another resize event, but at the same width the count is
    // the same and the chain ends there.
    QPlainTextEdit::resizeEvent(e);
    fitLines(); // a new width wraps the text anew
}

void ChatMessageField::changeEvent(QEvent *e)
{
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        fitLines(); // the style sheet's font arrives when the field is first polished
}

void ChatMessageField::keyPressEvent(QKeyEvent *e)
{
    // Both the main and the keypad Enter submit; with Shift held the key falls through to the base
    // class, which breaks the line. The field does not clear itself: the receiver may decline to
    // send, and the text must then remain.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
        Q_EMIT submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void ChatMessageField::focusInEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusInEvent(e);
    Q_EMIT focused();
}

// ---- the screen ----------------------------------------------------------

ChatUI::ChatUI(QWidget *parent) : QWidget(parent)
{
    initChatIcons();
    setObjectName(QStringLiteral("ChatUI"));
    // The mobile number is the user's id towards the server. Without one the socket is not
    // connected and no chat list is requested. It has to be read before buildLayout, which hands
    // it to the message list.
    m_ownMobile = Preferences::instance().getString(PrefKey::mobileNo).value_or(QString());
    m_ownName = Preferences::instance().getString(PrefKey::userName).value_or(QStringLiteral("Me"));
    buildLayout();
    auto &socket = ChatSocketService::instance();
    if (!m_ownMobile.isEmpty())
        socket.connect(m_ownMobile);
    // Taken after the connect call above. A connected signal that arrives with this same count is
    // treated in onSocketConnected as the connection the visit began with; any other count leads
    // to a fresh load.
    m_firstAttempt = socket.attempts();
    connect(&socket, &ChatSocketService::messageStream, this, &ChatUI::onSocketMessage);
    connect(&socket, &ChatSocketService::connected, this, &ChatUI::onSocketConnected);
    // Comes last because it switches pages of the list stack and resets the model, both made by
    // buildLayout.
    loadChats();
}

ChatUI::~ChatUI()
{
    // The socket stays open for the next visit; only the open chat is cleared.
    ChatSocketService::instance().clearActiveChat();
}

// The message list view is the one holder of the messages. Code that edits them takes a copy,
// changes it and gives it back through setMessages.
const QList<ServerMessage> &ChatUI::messages() const { return m_list->messages(); }

QToolButton *ChatUI::actionButton(const QString &iconName) const
{
    // Buttons are found by the object name buildInputBar gives them, which is their icon's name.
    // An unknown name gives null, so renaming an icon there also means changing the lookups that
    // connect its click.
    for (QToolButton *b : m_actions)
        if (b->objectName() == iconName)
            return b;
    return nullptr;
}

void ChatUI::buildLayout()
{
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#ChatUI")).fill(ui::Role::Surface));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *top = new ui::PageHeader(QString(), true, this);
    connect(top, &ui::PageHeader::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    col->addWidget(top);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildSidebar());
    auto *divider = new QWidget(this);
    divider->setFixedWidth(1);
    ui::setLook(divider, ui::Look().fill(ui::Role::ChatPaneDivider));
    row->addWidget(divider);
    // Page 0 is the hint and the conversation pane comes after it; refreshPane goes back to the
    // hint by its index, so the order of the addWidget calls matters.
    m_right = new QStackedWidget(this);
    auto *empty = new QWidget(m_right);
    auto *ec = new QVBoxLayout(empty);
    ec->addStretch(1);
    auto *bubble = new QLabel(empty);
    bubble->setPixmap(ui::iconPixmap(QStringLiteral("chat"), 72, ui::Theme::color(ui::Role::SoftOutline)));
    bubble->setAlignment(Qt::AlignCenter);
    ec->addWidget(bubble);
    auto *hint = new QLabel(QStringLiteral("Select a conversation to start chatting"), empty);
    hint->setAlignment(Qt::AlignCenter);
    ui::setLook(hint, ui::Look().ink(ui::Role::FaintInk).font(15));
    ec->addWidget(hint);
    ec->addStretch(1);
    m_right->addWidget(empty);
    m_pane = buildConversationPane();
    m_right->addWidget(m_pane);
    row->addWidget(m_right, 1);
    col->addLayout(row, 1);
}

QWidget *ChatUI::buildSidebar()
{
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("chatSidebar"));
    side->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(side, ui::Look(QStringLiteral("#chatSidebar")).fill(ui::Role::ChatPane));
    side->setFixedWidth(280);
    auto *col = new QVBoxLayout(side);
    col->setContentsMargins(0, 0, 0, 8);
    col->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(14, 12, 8, 8);
    auto *title = new QLabel(QStringLiteral("Chat"), side);
    ui::setLook(title, ui::Look().ink(ui::Role::OnPrimary).font(18, ui::Theme::Weight::Bold));
    head->addWidget(title);
    head->addStretch(1);
    for (const auto &[icon, tip] : {std::pair{"filter", "Filter"}, std::pair{"video", "Video call"}, std::pair{"edit", "New chat"}}) {
        // Shown as the header offers them; none has an action.
        QToolButton *b = ui::iconButton(QString::fromLatin1(icon), QString::fromLatin1(tip), 18, ui::Theme::color(ui::Role::FaintInk), side);
        b->setObjectName(QStringLiteral("sidebar-") + QString::fromLatin1(icon));
        ui::setLook(b, ui::toolButtonLook());
        head->addWidget(b);
    }
    col->addLayout(head);

    auto *searchBox = new QWidget(side);
    searchBox->setObjectName(QStringLiteral("chatSearch"));
    searchBox->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(searchBox, ui::Look(QStringLiteral("#chatSearch")).fill(ui::Role::ChatSearchGround).radius(4));
    searchBox->setFixedHeight(34);
    auto *sr = new QHBoxLayout(searchBox);
    sr->setContentsMargins(8, 0, 8, 0);
    auto *glass = new QLabel(searchBox);
    glass->setPixmap(ui::iconPixmap(QStringLiteral("search"), 16, ui::Theme::color(ui::Role::FaintInk)));
    sr->addWidget(glass);
    m_search = new QLineEdit(searchBox);
    m_search->setPlaceholderText(QStringLiteral("Search"));
    m_search->setFrame(false);
    // Only the dark box is seen: the theme's border and padding of a text field stay out of it.
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit, QLineEdit:focus")).clear().noBorder().padding(0)
                              .ink(ui::Role::OnPrimary).font(13));
    sr->addWidget(m_search, 1);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 0, 12, 0);
    searchRow->addWidget(searchBox);
    col->addLayout(searchRow);
    connect(m_search, &QLineEdit::textChanged, this, &ChatUI::onSearch);
    connect(m_search, &QLineEdit::cursorPositionChanged, this, &ChatUI::onSearch);

    col->addWidget(sectionLabel(QStringLiteral("Recent"), side));
    // The pages are added in the order showChats counts on: 0 the spinner, 1 "No chats", 2 the
    // list.
    m_listStack = new QStackedWidget(side);
    auto *ringBox = new QWidget(m_listStack);
    auto *rb = new QVBoxLayout(ringBox);
    rb->addWidget(new ui::RingSpinner(ui::Theme::color(ui::Role::SoftOutline), ringBox, 24, 3), 0, Qt::AlignHCenter | Qt::AlignTop);
    rb->addStretch(1);
    m_listStack->addWidget(ringBox);
    auto *noChats = new QLabel(QStringLiteral("No chats"), m_listStack);
    noChats->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::setLook(noChats, ui::Look().ink(ui::Role::ChatPaneMuted).font(13).set(QStringLiteral("padding-top"), ui::Look::pixels(16)));
    m_listStack->addWidget(noChats);
    m_chatView = new QListView(m_listStack);
    m_chatModel = new SidebarModel(this);
    m_chatView->setModel(m_chatModel);
    // A row past the end yields null and the delegate paints nothing, which covers a repaint for a
    // row that m_shown no longer has. The second function returns a null string while no chat is
    // open.
    m_chatView->setItemDelegate(new ChatTileDelegate(
        m_chatView, [this](int row) { return row < m_shown.size() ? &m_shown.at(row) : nullptr; },
        [this] { return m_selected ? m_selected->id : QString(); }));
    m_chatView->setFrameShape(QFrame::NoFrame);
    m_chatView->setMouseTracking(true);
    m_chatView->setUniformItemSizes(true);
    m_chatView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view's own selection is off: the highlighted tile is the open chat in m_selected, and a
    // selection of the view could drift away from it.
    m_chatView->setSelectionMode(QAbstractItemView::NoSelection);
    ui::setLook(m_chatView, ui::Look(QStringLiteral("QListView")).fill(ui::Role::ChatPane).noBorder());
    // One click can raise both signals on platforms where a single click activates an item. That
    // is harmless, since selectChat returns at once for the chat already open.
    const auto open = [this](const QModelIndex &i) {
        if (i.row() < m_shown.size())
            selectChat(m_shown.at(i.row()));
    };
    connect(m_chatView, &QListView::clicked, this, open);
    connect(m_chatView, &QListView::activated, this, open); // Enter on the chat the arrow keys reached
    m_listStack->addWidget(m_chatView);
    col->addWidget(m_listStack, 1);
    col->addWidget(sectionLabel(QStringLiteral("Contacts"), side));
    return side;
}

QWidget *ChatUI::buildConversationPane()
{
    auto *pane = new QWidget(this);
    auto *col = new QVBoxLayout(pane);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    m_header = new QWidget(pane);
    m_header->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_header, ui::Look().fill(ui::Role::Surface));
    auto *hr = new QHBoxLayout(m_header);
    hr->setContentsMargins(16, 10, 16, 10);
    hr->setSpacing(10);
    // Must stay the first item of this layout: refreshPane fetches item 0 and casts it to
    // ChatHeaderAvatar without a check.
    hr->addWidget(new ChatHeaderAvatar(m_header));
    auto *names = new QVBoxLayout;
    names->setSpacing(1);
    m_headerName = ui::plainLabel(QString(), m_header);
    ui::setLook(m_headerName, ui::Look().font(15, ui::Theme::Weight::Bold).ink(ui::Role::StrongInk));
    m_headerStatus = new QLabel(m_header);
    ui::setLook(m_headerStatus, ui::Look().font(11).ink(ui::Role::ChatOnline));
    names->addWidget(m_headerName);
    names->addWidget(m_headerStatus);
    hr->addLayout(names, 1);
    col->addWidget(m_header);
    auto *line = new QWidget(pane);
    line->setFixedHeight(1);
    ui::setLook(line, ui::Look().fill(ui::Role::Divider));
    col->addWidget(line);

    // Again an order that is used by number: 0 the spinner, 1 the "No messages yet" text, 2 the
    // message list. refreshPane chooses between them.
    m_messageStack = new QStackedWidget(pane);
    auto *ringBox = new QWidget(m_messageStack);
    auto *rb = new QVBoxLayout(ringBox);
    rb->addStretch(1);
    rb->addWidget(new ui::RingSpinner(ui::Theme::color(ui::Role::ChatAccent), ringBox, 32, 3), 0, Qt::AlignCenter);
    rb->addStretch(1);
    m_messageStack->addWidget(ringBox);
    auto *none = new QLabel(QStringLiteral("No messages yet. Start a conversation!"), m_messageStack);
    none->setAlignment(Qt::AlignCenter);
    ui::setLook(none, ui::Look().ink(ui::Role::FaintInk).font(14).fill(ui::Role::Surface));
    m_messageStack->addWidget(none);
    m_list = new MessageListView(m_messageStack);
    m_list->setOwnMobile(m_ownMobile);
    connect(m_list, &MessageListView::menuRequested, this, [this](int row, const QPoint &at) {
        // The row is checked against the list as it is now, and the message is passed by reference
        // only for the call; the menu's actions keep copies.
        if (row >= 0 && row < m_list->messageCount())
            showMessageMenu(m_list->messages().at(row), at);
    });
    m_messageStack->addWidget(m_list);
    col->addWidget(m_messageStack, 1);

    auto *barHost = new QWidget(pane);
    barHost->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(barHost, ui::Look().fill(ui::Role::Surface));
    auto *bh = new QVBoxLayout(barHost);
    bh->setContentsMargins(12, 8, 12, 10);
    bh->addWidget(buildInputBar());
    col->addWidget(barHost);

    m_paneColumn = col; // the emoji panel joins it when it is first opened
    return pane;
}

QWidget *ChatUI::inlineBanner(const BannerRoles &roles, const QString &icon, QLabel **text, const std::function<void()> &onClose)
{
    // Made without a parent; the caller's layout gives it one when the banner is added. It starts
    // hidden, and refreshInput shows it when there is something to edit or to reply to. The label
    // handed out through `text` is an AppText, which refreshInput relies on when it casts it back.
    auto *banner = new QWidget;
    banner->setAttribute(Qt::WA_StyledBackground);
    const QColor color = ui::Theme::color(roles.ink);
    banner->setObjectName(QStringLiteral("inlineBanner"));
    ui::setLook(banner, ui::Look(QStringLiteral("#inlineBanner")).fill(roles.ground).border(QStringLiteral("bottom"), 1, roles.edge));
    auto *r = new QHBoxLayout(banner);
    r->setContentsMargins(10, 6, 6, 6);
    auto *i = new QLabel(banner);
    ui::setLook(i, ui::Look().clear());
    i->setPixmap(ui::iconPixmap(icon, 16, color));
    r->addWidget(i);
    ui::AppText::Style style;
    style.fontSize = 12;
    style.color = color;
    auto *t = new ui::AppText(QString(), style, banner);
    ui::setLook(t, ui::Look().clear());
    r->addWidget(t, 1);
    *text = t;
    QToolButton *close = ui::iconButton(QStringLiteral("close"), QStringLiteral("Close"), 14, color, banner);
    close->setObjectName(QStringLiteral("bannerClose"));
    ui::setLook(close, ui::toolButtonLook());
    connect(close, &QToolButton::clicked, this, onClose);
    r->addWidget(close);
    banner->hide();
    return banner;
}

QWidget *ChatUI::buildInputBar()
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("chatInputBar"));
    ui::setLook(bar, ui::CardFrame::look(bar->objectName(),
                                         ui::CardFrame::Shape().filled(ui::Role::SoftTint).outlined(ui::Role::Divider).corners(6)));
    auto *col = new QVBoxLayout(bar);
    col->setContentsMargins(1, 1, 1, 1);
    col->setSpacing(0);
    // Closing the edit banner also empties the field, because the field holds the old message's
    // text at that point. Closing the reply banner below keeps the text, which is the user's own
    // draft.
    m_editBanner = inlineBanner({ui::Role::Warning, ui::Role::ChatEditGround, ui::Role::ChatEditEdge}, QStringLiteral("edit"), &m_editText, [this] {
        m_editing.reset();
        m_field->clear();
        refreshInput();
    });
    col->addWidget(m_editBanner);
    m_replyBanner = inlineBanner({ui::Role::ChatAccent, ui::Role::ChatReplyGround, ui::Role::ChatReplyEdge}, QStringLiteral("reply"), &m_replyText, [this] {
        m_replyTo.reset();
        refreshInput();
    });
    col->addWidget(m_replyBanner);
    m_strip = new AttachmentPreviewWidget(bar);
    col->addWidget(m_strip);
    m_uploadBar = new QProgressBar(bar);
    // An empty range makes the bar run without a percentage, as no progress is reported during an
    // upload.
    m_uploadBar->setRange(0, 0);
    m_uploadBar->setTextVisible(false);
    m_uploadBar->setFixedHeight(2);
    ui::setLook(m_uploadBar, ui::Look(QStringLiteral("QProgressBar")).noBorder().fill(ui::Role::Divider)
                             .on(QStringLiteral("::chunk"), ui::Look().fill(ui::Role::ChatAccent)));
    m_uploadBar->hide();
    col->addWidget(m_uploadBar);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(10, 4, 6, 4);
    row->setSpacing(2);
    m_field = new ChatMessageField(bar);
    row->addWidget(m_field, 1, Qt::AlignVCenter);
    connect(m_field, &ChatMessageField::submitted, this, [this] {
        // Enter does nothing while a message is on its way.
        if (!m_sending && !m_uploading)
            sendMessage();
    });
    // refreshInput uses the send button, which is made further down, so nothing may change the
    // field's text between this line and that one.
    connect(m_field, &QPlainTextEdit::textChanged, this, &ChatUI::refreshInput);
    // A focused field and an open emoji panel exclude each other. The flag is cleared along with
    // hiding, so the next press of the smiley opens the panel again.
    connect(m_field, &ChatMessageField::focused, this, [this] {
        if (m_emojiOpen && m_emoji) {
            m_emojiOpen = false;
            m_emoji->hide();
        }
    });
    const std::pair<const char *, const char *> actions[] = {
        {"smiley", "Emoji"}, {"image", "Photo Gallery"}, {"paperclip", "Attach"}, {"plus-circle", "More"}};
    for (const auto &[icon, tip] : actions) {
        QToolButton *b = ui::iconButton(QString::fromLatin1(icon), QString::fromLatin1(tip), 20, ui::Theme::color(ui::Role::SecondaryInk), bar);
        // The object name is the key for actionButton, which the connections below use straight
        // away without a null test.
        b->setObjectName(QString::fromLatin1(icon));
        ui::setLook(b, ui::toolButtonLook(ui::ButtonShape().toolButton().clearFill().corners(4).pad(4, 4).hover(ui::Role::ChatToolHover)));
        m_actions.append(b);
        row->addWidget(b, 0, Qt::AlignBottom);
    }
    connect(actionButton(QStringLiteral("smiley")), &QToolButton::clicked, this, &ChatUI::toggleEmojiPanel);
    connect(actionButton(QStringLiteral("image")), &QToolButton::clicked, this, [this] {
        AttachmentService::pickFromGallery(this, [this](const QList<ChatAttachment> &a) { addAttachments(a); });
    });
    connect(actionButton(QStringLiteral("paperclip")), &QToolButton::clicked, this, &ChatUI::pickAttachment);
    // The plus has no action.
    m_send = new ChatSendButton(bar);
    connect(m_send, &QToolButton::clicked, this, [this] {
        if (!m_sending && !m_uploading)
            sendMessage();
    });
    row->addWidget(m_send, 0, Qt::AlignBottom);
    col->addLayout(row);
    return bar;
}

// ---- the chat list ---------------------------------------------------------

void ChatUI::loadChats()
{
    // Without the user's number there is nothing to ask for: the spinner is switched off and the
    // list shows as it is.
    if (m_ownMobile.isEmpty()) {
        m_listLoading = false;
        showChats();
        return;
    }
    m_listLoading = true;
    showChats();
    // Several things ask for the list: the start, a reconnect, a message for another chat. If
    // requests 4 and 5 are both open and 5 is answered first, the late answer to 4 is dropped
    // instead of bringing back older counts.
    const int request = ++m_listRequest;
    ChatService::getChatList(m_ownMobile, this, [this, request](const Result<QList<ChatListItem>> &r) {
        if (request != m_listRequest)
            return; // a newer request is on its way: only the newest answer counts
        m_listLoading = false;
        // On a failure only the spinner goes; the chats loaded earlier stay on view.
        if (r.ok()) {
            m_chats = r.value();
            // The open chat is being read: a count the server made while it
            // did not know (a message in a lost connection's gap) shows no badge.
            if (m_selected)
                for (ChatListItem &item : m_chats)
                    if (item.id == m_selected->id)
                        item.unreadCount = 0;
            m_shown = m_chats;
        }
        showChats();
    });
}

void ChatUI::showChats()
{
    // The model is reset before the page is chosen, so the view never comes forward with the rows
    // of the previous list.
    m_chatModel->reset();
    m_listStack->setCurrentIndex(m_listLoading ? 0 : (m_shown.isEmpty() ? 1 : 2));
    Q_EMIT stateChanged();
}

void ChatUI::onSearch()
{
    // The text is matched inside the name or the last message, ignoring case, and the rows keep
    // the order of m_chats. An empty field brings the whole list back.
    const QString q = m_search->text().toLower();
    if (q.isEmpty()) {
        m_shown = m_chats;
    } else {
        m_shown.clear();
        for (const ChatListItem &c : std::as_const(m_chats))
            if (c.name.toLower().contains(q) || c.lastMessage.toLower().contains(q))
                m_shown.append(c);
    }
    showChats();
}

// Taken by value on purpose: the caller passes an element of m_shown, and m_shown is replaced
// further down while `c` is still in use.
void ChatUI::selectChat(ChatListItem c)
{
    if (m_selected && m_selected->id == c.id)
        return;
    auto &socket = ChatSocketService::instance();
    socket.clearActiveChat();
    m_selected = c;
    // Marks everything still under way for the previous chat as outdated: its history answer is
    // dropped, a failed edit or deletion is no longer rolled back, and a finished upload is sent
    // without adding a bubble here.
    ++m_selection;
    m_historyLoading = true;
    // Reset before the field is cleared, because clearing it runs refreshInput, which would
    // otherwise show the banners of the chat just left.
    m_editing.reset();
    m_replyTo.reset();
    m_pending.clear();
    m_field->clear();
    // The old messages go before the new history is requested. mergeHistory keeps every shown
    // message the history lacks, so leftovers would end up in this chat.
    setMessages({});
    refreshPane();
    // Opening a chat is for writing in it: the message box takes the keys,
    // and is where the focus goes whenever the page shows again.
    ui::FocusOrder::setFocusOnShow(this, m_field);
    m_field->setFocus(Qt::OtherFocusReason);
    socket.setActiveChat(c.id, c.type);
    if (!m_ownMobile.isEmpty()) {
        ChatService::markChatAsRead(m_ownMobile, c.type, c.id);
        // The badge goes at once, without waiting for the server to confirm the reading.
        for (ChatListItem &item : m_chats)
            if (item.id == c.id)
                item.unreadCount = 0;
        m_shown = m_chats;
        showChats();
    }
    loadHistory();
}

void ChatUI::loadHistory()
{
    if (!m_selected)
        return;
    // Two numbers guard the answer: the selection changes with the chat, the request number with
    // each new fetch of the same chat, as after a reconnect.
    const int selection = m_selection;
    const int request = ++m_historyRequest;
    ChatService::getChatHistory(m_selected->type, m_selected->id, this, [this, selection, request](const Result<QList<ServerMessage>> &r) {
        if (selection != m_selection || request != m_historyRequest)
            return; // the answer of a chat that is no longer open, or one a newer request replaces
        // Noted before the flag is cleared. The first history always scrolls to the end; a later
        // one does so only when it brought more messages, so a reader further up is not moved for
        // nothing.
        const bool first = m_historyLoading;
        m_historyLoading = false;
        const int before = m_list->messageCount();
        // Merged, not replaced: a live message that came while the history was
        // on its way, and one sent from here meanwhile, stay, each once.
        if (r.ok())
            setMessages(mergeHistory(r.value(), m_list->messages(), m_ownMobile));
        refreshPane();
        if (first || m_list->messageCount() > before)
            scrollToBottom();
        Q_EMIT stateChanged();
    });
}

void ChatUI::onSocketConnected()
{
    auto &socket = ChatSocketService::instance();
    if (socket.attempts() == m_firstAttempt)
        return; // the connection this visit opened with: nothing was missed
    // Connected again after a loss or a failed attempt. The server forgot which
    // chat is open with the old connection (it would count what the user reads
    // as unread), and what others sent meanwhile only comes with the history
    // and the chat list.
    if (m_selected) {
        // The socket is told about the open chat before the unread count is cleared and the gap is
        // fetched, so messages that arrive meanwhile already find the chat marked as open.
        socket.setActiveChat(m_selected->id, m_selected->type);
        if (!m_ownMobile.isEmpty())
            ChatService::markChatAsRead(m_ownMobile, m_selected->type, m_selected->id);
        loadHistory();
    }
    loadChats();
}

void ChatUI::setMessages(const QList<ServerMessage> &m)
{
    m_list->setMessages(m);
    Q_EMIT stateChanged();
}

void ChatUI::refreshPane()
{
    if (!m_selected) {
        m_right->setCurrentIndex(0);
        return;
    }
    m_right->setCurrentWidget(m_pane);
    // Relies on buildConversationPane having put the avatar first in the header's layout.
    static_cast<ChatHeaderAvatar *>(m_header->layout()->itemAt(0)->widget())->setName(m_selected->name);
    m_headerName->setText(m_selected->name);
    m_headerStatus->setText(m_selected->isGroup() ? QStringLiteral("Group") : QStringLiteral("Available"));
    // The page depends on the number of messages, so the list must be changed before this method
    // is called. That is why the callers set or append first and refresh afterwards.
    m_messageStack->setCurrentIndex(m_historyLoading ? 0 : (m_list->messageCount() == 0 ? 1 : 2));
    refreshInput();
}

void ChatUI::refreshInput()
{
    // Everything in the input bar is derived here from m_editing, m_replyTo, m_pending, m_sending,
    // m_uploading and the field's text. Code that changes one of these calls this method, directly
    // or through refreshPane, instead of touching the widgets.
    m_editBanner->setVisible(m_editing.has_value());
    if (m_editing)
        static_cast<ui::AppText *>(m_editText)->setText(QStringLiteral("Editing: ") + m_editing->content);
    m_replyBanner->setVisible(m_replyTo.has_value());
    if (m_replyTo)
        static_cast<ui::AppText *>(m_replyText)->setText(m_replyTo->senderName + QStringLiteral(": ") + m_replyTo->content);
    // The strip reports a position in the list it was given, which removeAttachment takes as an
    // index into m_pending.
    m_strip->setAttachments(m_pending, [this](int index) { removeAttachment(index); });
    m_uploadBar->setVisible(m_uploading);
    // Blanks and line breaks alone do not count as text, matching the trim in sendMessage; a
    // picked file is enough without any text.
    const bool active = !m_field->toPlainText().trimmed().isEmpty() || !m_pending.isEmpty();
    static_cast<ChatSendButton *>(m_send)->setState(active, m_sending);
    m_send->setEnabled(!m_sending && !m_uploading);
}

void ChatUI::onSocketMessage(const QJsonObject &frame)
{
    // Ids are compared as text, so a number 42 and the string "42" are the same chat or sender. A
    // missing or unreadable value becomes an empty string.
    auto text = [&](const char *key) { return detail::scalarAsText(frame.value(QLatin1String(key))).value_or(QString()); };
    const QString type = text("type");
    if (type != QLatin1String("p2p") && type != QLatin1String("group"))
        return;
    // The echo is recognised by its sender and not by its id: finishSend makes up an id for the
    // bubble and puts none into the frame, so the two could not be matched that way.
    const QString sender = text("senderId");
    if (sender == m_ownMobile)
        return; // the server's echo of this user's own message, already shown
    if (!m_selected) {
        loadChats();
        return;
    }
    // A group frame names its group in "to" or "chatId". A direct message is matched by its
    // sender, because its receiver is this user; a chat without otherUserId takes none, and such a
    // message only refreshes the list.
    bool belongs = false;
    if (type == QLatin1String("group"))
        belongs = text("to") == m_selected->id || text("chatId") == m_selected->id;
    else
        belongs = m_selected->otherUserId && sender == *m_selected->otherUserId;
    if (!belongs) {
        loadChats(); // the server's list brings the new unread count and last message
        return;
    }
    ServerMessage m;
    const QString id = text("id");
    // A frame without an id, or with null, gets the current time in milliseconds, so that the
    // bubble can still be told apart from others.
    m.id = frame.contains(QStringLiteral("id")) && !frame.value(QStringLiteral("id")).isNull()
               ? id
               : QString::number(QDateTime::currentMSecsSinceEpoch());
    m.senderId = sender;
    m.senderName = text("senderName");
    m.content = text("content");
    // The moment of arrival by the local clock; a timestamp in the frame is not read.
    m.timestamp = chatNow();
    // Keeps "not there" apart from "there but empty", which `text` above would both turn into an
    // empty string. The record's optional fields need the difference.
    auto optional = [&](const char *key) -> std::optional<QString> {
        const QJsonValue v = frame.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return detail::scalarAsText(v);
    };
    m.attachmentName = optional("attachmentName");
    m.attachmentType = optional("attachmentType");
    m.fileUrl = optional("fileUrl");
    m.replyToId = optional("replyToId");
    m.replyToText = optional("replyToText");
    m.replyToSender = optional("replyToSender");
    // A history fetched after a reconnect may already hold it: shown once.
    for (const ServerMessage &shown : m_list->messages())
        if (shown.id == m.id)
            return;
    // Appended before the refresh, so that the first message of an empty chat switches the page
    // from the hint to the list.
    m_list->appendMessage(m);
    refreshPane();
    scrollToBottom();
    Q_EMIT stateChanged();
}

void ChatUI::updateSidebarLastMsg(const QString &chatId, const QString &text)
{
    for (ChatListItem &c : m_chats) {
        if (c.id != chatId)
            continue;
        // The user has just written in this chat, so it counts as read. A file sent without text
        // leaves the previous last message in place and only moves the time.
        c.unreadCount = 0;
        if (!text.isEmpty())
            c.lastMessage = text;
        c.lastMessageTime = chatNow();
    }
    m_shown = m_chats;
    showChats();
}

void ChatUI::scrollToBottom()
{
    // Delayed to the next turn of the event loop, when a page switched just before is visible and
    // has its size. The layout is then forced, because the bar's maximum would otherwise not yet
    // include the new message and the animation would stop short of it.
    QTimer::singleShot(0, this, [this] {
        if (!m_list->isVisible())
            return;
        QScrollBar *bar = m_list->verticalScrollBar();
        m_list->doItemsLayout();
        auto *anim = new QPropertyAnimation(bar, "value", bar);
        anim->setDuration(300);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setStartValue(bar->value());
        anim->setEndValue(bar->maximum());
        // Each call makes a new animation, which deletes itself when it ends; the scroll bar as
        // parent removes it earlier if the view goes first.
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// ---- the conversation --------------------------------------------------------

void ChatUI::sendMessage()
{
    const QString t = m_field->toPlainText().trimmed();
    if ((t.isEmpty() && m_pending.isEmpty()) || !m_selected)
        return;
    // Comes before the check for a running send, so an edit goes its own way. Files waiting in the
    // strip are not part of it and stay there.
    if (m_editing) {
        submitEdit(t);
        return;
    }
    if (m_sending || m_uploading)
        return;
    // Copies, because the upload may end after the user has opened another chat. The message must
    // still go to the chat it was written in, with the reply chosen there.
    const ChatListItem chat = *m_selected;
    const int selection = m_selection;
    const std::optional<ServerMessage> replyTo = m_replyTo;
    m_sending = true;
    if (m_pending.isEmpty()) {
        finishSend(chat, selection, t, replyTo, std::nullopt);
        return;
    }
    m_uploading = true;
    refreshInput();
    // One file per message: with three files picked, the first send takes the text and the first
    // file, and the other two wait for further sends.
    const QString path = m_pending.first().path;
    ChatService::uploadFile(path, m_ownMobile, this, [this, chat, selection, t, replyTo](const Result<std::optional<ChatService::UploadResult>> &r) {
        m_uploading = false;
        // An unreachable server and a refused file are treated alike. Both flags must be cleared,
        // or Enter and the button would stay blocked.
        if (!r.ok() || !r.value().has_value()) {
            // Nothing is sent: the text and the files stay for another try.
            m_sending = false;
            refreshInput();
            return;
        }
        const ChatService::UploadResult &u = *r.value();
        finishSend(chat, selection, t, replyTo, SentFile{u.fileUrl, u.fileName, u.fileType});
    });
}

void ChatUI::finishSend(const ChatListItem &chat, int selection, const QString &text, const std::optional<ServerMessage> &replyTo,
                        const std::optional<SentFile> &file)
{
    ServerMessage m;
    // A local id, made of the time and the number. The server gives its copy another one, so
    // mergeHistory later pairs the two by sender, text, file and reply.
    m.id = QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('-') + m_ownMobile;
    m.senderId = m_ownMobile;
    m.senderName = m_ownName;
    m.content = text;
    m.timestamp = chatNow();
    if (file) {
        m.fileUrl = file->fileUrl;
        m.attachmentName = file->fileName;
        m.attachmentType = file->fileType;
    }
    if (replyTo) {
        m.replyToId = replyTo->id;
        m.replyToText = replyTo->content;
        m.replyToSender = replyTo->senderName;
    }
    // Cleared before either branch below, since both end in refreshInput, which would otherwise
    // leave the button disabled and turning.
    m_sending = false;
    if (selection == m_selection) {
        // Still the open chat: the bubble shows, the field, the sent file and the reply clear.
        m_list->appendMessage(m);
        m_field->clear();
        if (file && !m_pending.isEmpty())
            m_pending.removeFirst(); // the others stay for the next send
        m_replyTo.reset();
        refreshPane();
        scrollToBottom();
    } else {
        refreshInput();
    }
    // Done for the chat the message was written in, whether or not it is still the open one.
    updateSidebarLastMsg(chat.id, text);
    ChatFrame f;
    f.content = text;
    f.senderId = m_ownMobile;
    f.senderName = m_ownName;
    f.attachmentName = m.attachmentName;
    f.attachmentType = m.attachmentType;
    f.fileUrl = m.fileUrl;
    f.replyToId = m.replyToId;
    f.replyToText = m.replyToText;
    f.replyToSender = m.replyToSender;
    auto &socket = ChatSocketService::instance();
    if (chat.isGroup()) {
        f.to = chat.id;
        socket.sendGroup(f);
    } else {
        // A direct message is addressed to the other user, not to the conversation; the chat's own
        // id is the fallback when the list gave no user.
        f.to = chat.otherUserId.value_or(chat.id);
        socket.sendP2P(f);
    }
    Q_EMIT stateChanged();
}

void ChatUI::submitEdit(const QString &t)
{
    if (t.isEmpty() || !m_editing || !m_selected)
        return;
    const ServerMessage target = *m_editing;
    const ChatListItem chat = *m_selected;
    const int selection = m_selection;
    QList<ServerMessage> list = m_list->messages();
    // Stays empty when the message is no longer in the list. The request is sent all the same, but
    // there is then nothing to put back if it fails.
    std::optional<ServerMessage> before;
    for (ServerMessage &m : list) {
        if (m.id == target.id) {
            before = m;
            m.content = t;
            m.isEdited = true;
        }
    }
    // The editing state ends before the field is cleared, because clearing it runs refreshInput,
    // which hides the banner by this state.
    m_editing.reset();
    m_field->clear();
    m_sending = false;
    setMessages(list);
    refreshPane();
    ChatService::editMessage(target.id, t, chat.type, chat.id, this, [this, selection, before, t](const Result<bool> &r) {
        if ((r.ok() && r.value()) || !before || selection != m_selection)
            return;
        // Refused or failed: the message as it was, if it still shows the edit.
        QList<ServerMessage> now = m_list->messages();
        bool changed = false;
        for (ServerMessage &m : now) {
            // Only a message that still shows this very edit is put back. If "A" is refused after
            // the user has already changed the text to "B", the content no longer matches and "B"
            // stays.
            if (m.id == before->id && m.content == t && m.isEdited) {
                m = *before;
                changed = true;
            }
        }
        if (changed) {
            setMessages(now);
            refreshPane();
        }
    });
}

void ChatUI::deleteMessage(const ServerMessage &target)
{
    if (!m_selected)
        return;
    const ChatListItem chat = *m_selected;
    const int selection = m_selection;
    // The list as it stood, kept in the callback: it is what tells where the message belongs if
    // the server does not delete it.
    const QList<ServerMessage> before = m_list->messages();
    QList<ServerMessage> after;
    for (const ServerMessage &m : before)
        if (m.id != target.id)
            after.append(m);
    setMessages(after);
    refreshPane();
    ChatService::deleteMessage(target.id, chat.type, chat.id, this, [this, selection, before, after, target](const Result<bool> &r) {
        if ((r.ok() && r.value()) || selection != m_selection)
            return;
        // Refused or failed: the removed messages come back where they stood.
        const QList<ServerMessage> now = m_list->messages();
        QList<ServerMessage> restored;
        // Walks the old list and the present one side by side. With A, B, C before, B deleted and
        // D arrived since, the present list is A, C, D: A matches, B is put back, C matches, and D
        // follows from the rest. An old message that has since gone is skipped.
        qsizetype j = 0;
        for (const ServerMessage &m : before) {
            if (m.id == target.id) {
                restored.append(m);
                continue;
            }
            if (j < now.size() && now.at(j).id == m.id)
                restored.append(now.at(j++));
        }
        for (; j < now.size(); ++j)
            restored.append(now.at(j)); // arrived since
        setMessages(restored);
        refreshPane();
    });
}

void ChatUI::startReply(const ServerMessage &m)
{
    // The whole message is copied, so the reply keeps its id, text and sender name even if the
    // original is removed from the list before sending.
    m_replyTo = m;
    refreshInput();
    m_field->setFocus();
}

void ChatUI::startEdit(const ServerMessage &m)
{
    // Set before the text, because setPlainText runs refreshInput, which then already finds the
    // message for the banner. The new text replaces whatever draft the field held.
    m_editing = m;
    m_field->setPlainText(m.content);
    QTextCursor c = m_field->textCursor();
    // setPlainText leaves the cursor at the start; editing goes on at the end.
    c.movePosition(QTextCursor::End);
    m_field->setTextCursor(c);
    refreshInput();
    m_field->setFocus();
}

void ChatUI::copyMessage(const ServerMessage &m) { QApplication::clipboard()->setText(m.content); }

void ChatUI::showMessageMenu(const ServerMessage &m, const QPoint &globalPos)
{
    // popup returns at once, so the menu lives on the heap and deletes itself on closing. Its
    // actions hold copies of the message, because the list may be replaced while the menu is open.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("chatMessageMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    ui::setLook(menu, menuLook());
    const QColor icon = ui::Theme::color(ui::Role::DarkInk);
    menu->addAction(ui::icon(QStringLiteral("reply"), icon), QStringLiteral("Reply"), this, [this, m] { startReply(m); });
    menu->addAction(ui::icon(QStringLiteral("copy"), icon), QStringLiteral("Copy"), this, [this, m] { copyMessage(m); });
    // Changing and deleting are offered for the user's own messages only; replying and copying for
    // every message.
    if (m.senderId == m_ownMobile) {
        menu->addAction(ui::icon(QStringLiteral("edit"), icon), QStringLiteral("Edit"), this, [this, m] { startEdit(m); });
        menu->addSeparator();
        QAction *del = menu->addAction(ui::icon(QStringLiteral("trash"), ui::Theme::color(ui::Role::Danger)), QStringLiteral("Delete"), this,
                                       [this, m] { deleteMessage(m); });
        del->setObjectName(QStringLiteral("deleteAction"));
    }
    menu->popup(globalPos);
}

void ChatUI::addAttachments(const QList<ChatAttachment> &a)
{
    if (a.isEmpty())
        return;
    // Added to the files already waiting, so several picks collect in one strip in the order they
    // are sent.
    m_pending += a;
    refreshInput();
}

void ChatUI::removeAttachment(int index)
{
    // The strip is rebuilt a turn later, so a quick second click can still carry a position from
    // before the last removal; it is checked against the list as it is now.
    if (index < 0 || index >= m_pending.size())
        return;
    m_pending.removeAt(index);
    // The strip is rebuilt after the click that asked has finished.
    QTimer::singleShot(0, this, [this] { refreshInput(); });
}

void ChatUI::toggleEmojiPanel()
{
    // An open flag implies that the panel exists, since the flag is set only after the panel is
    // made. It is cleared before the focus returns to the field, whose focus handler then finds
    // nothing left to close.
    if (m_emojiOpen) {
        m_emojiOpen = false;
        m_emoji->hide();
        m_field->setFocus();
    } else {
        // The field gives up the focus first. If it kept it, a click into it would bring no new
        // focus event, and the panel would not close when the user goes back to typing.
        if (QWidget *f = QApplication::focusWidget())
            f->clearFocus();
        if (!m_emoji) {
            // Made on first use: its colour font is large and most visits never open it.
            m_emoji = new ui::EmojiPanel(m_pane);
            m_emoji->setFixedHeight(300);
            connect(m_emoji, &ui::EmojiPanel::emojiSelected, this, [this](const QString &e) { ui::EmojiPanel::insertInto(m_field, e); });
            connect(m_emoji, &ui::EmojiPanel::backspacePressed, this, [this] { ui::EmojiPanel::backspaceIn(m_field); });
            // Joins the column last, which places it below the input bar; opening it later takes
            // its 300 px from the message area, the part that stretches.
            m_paneColumn->addWidget(m_emoji);
        }
        m_emojiOpen = true;
        m_emoji->show();
    }
}

void ChatUI::pickAttachment()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("chatAttachMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    ui::setLook(menu, menuLook());
    menu->addAction(ui::icon(QStringLiteral("image"), ui::Theme::color(ui::Role::DarkInk)), QStringLiteral("Photo Gallery"), this, [this] {
        AttachmentService::pickFromGallery(this, [this](const QList<ChatAttachment> &a) { addAttachments(a); });
    });
    menu->addAction(ui::icon(QStringLiteral("file"), ui::Theme::color(ui::Role::DarkInk)), QStringLiteral("Documents"), this, [this] {
        AttachmentService::pickDocuments(this, [this](const QList<ChatAttachment> &a) { addAttachments(a); });
    });
    QWidget *win = window();
    // Opens at the window's left edge, 200 px above its bottom: in a window 800 px high the point
    // is (0, 600), translated to the screen's coordinates.
    menu->popup(win->mapToGlobal(QPoint(0, win->height() - 200)));
}

} // namespace orvane::chat
