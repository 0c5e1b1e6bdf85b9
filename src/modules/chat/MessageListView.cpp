/*
 * Shows a conversation as a list of chat bubbles and turns right clicks and long presses into
 * requests for the message menu. Row geometry comes from layoutOf(); measuring, painting and hit
 * tests share it, so what is drawn and what is hit agree. The model and the delegate keep no
 * messages of their own but read the view's m_messages, and m_heights caches row heights for one
 * viewport width. Painting a row asks for its picture, which arrives later and causes a repaint.
 * One selectable label is moved over the text under the pointer, and the delegate leaves that
 * row's text undrawn meanwhile.
 */
#include "modules/chat/MessageListView.h"

#include "modules/chat/ChatRules.h"
#include "ui/ImageCache.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

namespace orvane::chat {

namespace {
constexpr int kAvatar = 28;
constexpr int kPad = 10;
constexpr int kSide = 16;
// A function, not a constant, so the colour is looked up at each paint instead of being fixed at
// program start.
QColor kOwnBubble() { return ui::Theme::color(ui::Role::ChatOwnBubble); }
QColor kOtherBubble() { return ui::Theme::color(ui::Role::ChatOtherBubble); }

// layoutOf() measures with these fonts and paint() draws with them. A size changed in one place
// must be changed in the other, or text no longer fits its rectangle.
QFont chatFont(int px, int weight = QFont::Normal, bool italic = false)
{
    QFont f;
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    return f;
}

ServerAttachmentWidget::Content contentOf(const ServerMessage &m) { return {m.fileUrl, m.attachmentName, m.attachmentType}; }
} // namespace

// Has no copy of the messages: a change to the view's list must be announced through reset() or
// appended() for the rows to follow.
class MessageListView::Model : public QAbstractListModel {
public:
    explicit Model(MessageListView *view) : QAbstractListModel(view), m_view(view) {}
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_view->m_messages.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_view->m_messages.size())
            return {};
        // The delegate takes the text from m_messages directly; this serves those who ask the
        // model, such as screen readers.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return m_view->m_messages.at(index.row()).content;
        return {};
    }
    void reset() { beginResetModel(); endResetModel(); }
    void appended(int row) { beginInsertRows({}, row, row); endInsertRows(); }

private:
    MessageListView *m_view;
};

// layoutOf() gives rectangles relative to the row's top left corner, so paint() shifts each one by
// the row's position before drawing.
class BubbleDelegate : public QStyledItemDelegate {
public:
    explicit BubbleDelegate(MessageListView *view) : QStyledItemDelegate(view), m_view(view) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const int w = m_view->viewport()->width();
        auto &heights = m_view->m_heights;
        // The cache holds for one width and one message count. An edit that keeps the count is not
        // noticed here, which is why setMessages() drops the cache itself.
        if (m_view->m_heightWidth != w || heights.size() != m_view->m_messages.size()) {
            heights = QVector<int>(m_view->m_messages.size(), 0);
            m_view->m_heightWidth = w;
        }
        int &h = heights[index.row()];
        // Zero marks a row not measured yet. It cannot be a real height: an own message with no
        // separator, quote, attachment or text still takes 4 + 35 + 6 = 45.
        if (h == 0)
            h = m_view->layoutOf(index.row(), w).height;
        return QSize(w, h);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override
    {
        const ServerMessage &m = m_view->m_messages.at(index.row());
        const bool own = m.senderId == m_view->m_own;
        MessageListView::RowLayout l = m_view->layoutOf(index.row(), opt.rect.width());
        const QPoint o = opt.rect.topLeft();
        auto at = [&](const QRect &r) { return r.translated(o); };
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (l.separator) {
            p->setFont(chatFont(11));
            p->setPen(ui::Theme::color(ui::Role::ChatMeta));
            p->drawText(at(l.separatorRect), Qt::AlignCenter, fmtDateSeparator(m.timestamp));
        }
        if (!own) {
            p->setFont(chatFont(11, QFont::DemiBold));
            p->setPen(ui::Theme::color(ui::Role::SecondaryInk));
            p->drawText(at(l.nameRect), Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(p->font()).elidedText(m.senderName, Qt::ElideRight, l.nameRect.width()));
            const Avatar a = avatarFor(m.senderName);
            p->setPen(Qt::NoPen);
            p->setBrush(a.color);
            p->drawEllipse(at(l.avatarRect));
            p->setFont(chatFont(12, QFont::DemiBold));
            p->setPen(Qt::white);
            p->drawText(at(l.avatarRect), Qt::AlignCenter, a.initial);
        }
        // The bubble: corners 12, the lower corner on the sender's side 2.
        const QRectF b = at(l.bubble);
        const qreal r = 12, s = 2;
        QPainterPath path;
        const qreal bl = own ? r : s, br = own ? s : r;
        path.moveTo(b.left() + r, b.top());
        path.lineTo(b.right() - r, b.top());
        path.quadTo(b.right(), b.top(), b.right(), b.top() + r);
        path.lineTo(b.right(), b.bottom() - br);
        path.quadTo(b.right(), b.bottom(), b.right() - br, b.bottom());
        path.lineTo(b.left() + bl, b.bottom());
        path.quadTo(b.left(), b.bottom(), b.left(), b.bottom() - bl);
        path.lineTo(b.left(), b.top() + r);
        path.quadTo(b.left(), b.top(), b.left() + r, b.top());
        p->fillPath(path, own ? kOwnBubble() : kOtherBubble());

        // The quote has round corners at the right; its left side stays square because the 3 pixel
        // bar is filled over it.
        if (!l.reply.isNull()) {
            const QRect rr = at(l.reply);
            QColor ground = own ? ui::Theme::color(ui::Role::ChatOwnQuote) : ui::Theme::color(ui::Role::ChatOtherQuote);
            QPainterPath rp;
            rp.moveTo(rr.left(), rr.top());
            rp.lineTo(rr.right() - 4, rr.top());
            rp.quadTo(rr.right(), rr.top(), rr.right(), rr.top() + 4);
            rp.lineTo(rr.right(), rr.bottom() - 4);
            rp.quadTo(rr.right(), rr.bottom(), rr.right() - 4, rr.bottom());
            rp.lineTo(rr.left(), rr.bottom());
            rp.closeSubpath();
            p->fillPath(rp, ground);
            p->fillRect(QRect(rr.left(), rr.top(), 3, rr.height()), own ? ui::Theme::color(ui::Role::ChatOnOwnSoft) : ui::Theme::color(ui::Role::ChatAccent));
            // The left 9 are the bar's 3 and a gap of 6. Of the quote's height of 40, 32 remain:
            // the sender's line takes the upper 15, and the text takes 16 from offset 16, which
            // ends exactly at the bottom.
            const QRect inner = rr.adjusted(9, 4, -6, -4);
            p->setFont(chatFont(11, QFont::DemiBold));
            p->setPen(own ? ui::Theme::color(ui::Role::ChatOnOwnSoft) : ui::Theme::color(ui::Role::ChatAccent));
            p->drawText(QRect(inner.left(), inner.top(), inner.width(), 15), Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(p->font()).elidedText(m.replyToSender.value_or(QString()), Qt::ElideRight, inner.width()));
            p->setFont(chatFont(12));
            p->setPen(own ? ui::Theme::color(ui::Role::ChatOnOwnStrong) : ui::Theme::color(ui::Role::DarkInk));
            p->drawText(QRect(inner.left(), inner.top() + 16, inner.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(p->font()).elidedText(m.replyToText.value_or(QString()), Qt::ElideRight, inner.width()));
        }
        if (!l.attachment.isNull()) {
            // Painting passes true and so starts the download and marks the picture as used; a row
            // that is not painted costs no request. The result points into m_pictures, so it must
            // not be kept after this paint.
            const auto *pic = m_view->pictureFor(m, true);
            // The spinner's turn, from 0 up to just below 1, once a second: 2350 ms elapsed gives
            // 0.35.
            const qreal phase = m_view->m_spinClock.isValid() ? (m_view->m_spinClock.elapsed() % 1000) / 1000.0 : 0;
            ServerAttachmentWidget::paint(*p, at(l.attachment), contentOf(m),
                                          pic ? pic->state : ServerAttachmentWidget::ImageState::Loading, pic ? pic->image : QImage(), phase, own);
        }
        // The row whose text lies under the selectable text leaves the drawing to it.
        if (!l.text.isNull() && index.row() != m_view->selectableRow()) {
            p->setFont(chatFont(14));
            p->setPen(own ? Qt::white : ui::Theme::color(ui::Role::ChatInk));
            p->drawText(at(l.text), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m.content);
        }
        const QRect t = at(l.time);
        p->setFont(chatFont(10));
        p->setPen(own ? ui::Theme::color(ui::Role::ChatOnOwnSoft) : ui::Theme::color(ui::Role::ChatMeta));
        const QString time = fmtTime(m.timestamp);
        p->drawText(t, Qt::AlignLeft | Qt::AlignVCenter, time);
        if (m.isEdited) {
            // layoutOf() reserves the same gap of 5 and the same fonts in its time width; change
            // both together.
            const int x = QFontMetrics(chatFont(10)).horizontalAdvance(time) + 5;
            p->setFont(chatFont(9, QFont::Normal, true));
            p->drawText(t.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("(edited)"));
        }
        p->restore();
    }

private:
    MessageListView *m_view;
};

MessageListView::MessageListView(QWidget *parent) : QListView(parent), m_model(new Model(this))
{
    setModel(m_model);
    setItemDelegate(new BubbleDelegate(this));
    // A bubble can be higher than the viewport, and scrolling by whole items would jump past parts
    // of it.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows are not selected; text selection belongs to the label laid over the bubble.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(false);
    ui::setLook(this, ui::Look(QStringLiteral("QListView")).fill(ui::Role::Surface).noBorder());
    verticalScrollBar()->setSingleStep(24);
    m_spin.setInterval(60);
    // Repaints the spinners while some picture is loading. The timer stops itself once none is,
    // after a last repaint; pictureFor() starts it again.
    connect(&m_spin, &QTimer::timeout, viewport(), [this] {
        bool loading = false;
        for (const Picture &p : std::as_const(m_pictures))
            loading |= p.state == ServerAttachmentWidget::ImageState::Loading;
        if (!loading)
            m_spin.stop();
        viewport()->update();
    });
    setMouseTracking(true);
    viewport()->setMouseTracking(true); // the selectable text follows the pointer
    // A child of the viewport, so its geometry is in the same coordinates as indexAt() and
    // visualRect().
    m_selectable = ui::plainLabel(QString(), viewport());
    m_selectable->setObjectName(QStringLiteral("messageText"));
    m_selectable->setWordWrap(true);
    m_selectable->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_selectable->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_selectable->setContextMenuPolicy(Qt::NoContextMenu); // a right click opens the message menu
    m_selectable->setCursor(Qt::IBeamCursor);
    // The same font as the delegate's message text, or the words would shift when the label takes
    // over.
    m_selectable->setFont(chatFont(14));
    m_selectable->installEventFilter(this);
    m_selectable->hide();
    // After a scroll another row may lie under the pointer, so the label goes until the next mouse
    // move places it. With a selection it stays, since hiding clears its text and the selection
    // with it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_selectable->hasSelectedText())
            hideSelectableText();
    });
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(600);
    // Runs when the button was held for 600 ms without a release or a move of more than 8 pixels.
    // m_pressAt is in viewport coordinates whether the press came through the view or the label; a
    // press below the last row has no index and asks for nothing.
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        const QModelIndex i = indexAt(m_pressAt);
        if (i.isValid())
            Q_EMIT menuRequested(i.row(), viewport()->mapToGlobal(m_pressAt));
    });
}

MessageListView::~MessageListView() = default;

void MessageListView::setMessages(const QList<ServerMessage> &messages)
{
    // Comes before the list is replaced: the label shows a message of the old list, and m_textRow
    // counts rows in it.
    hideSelectableText();
    m_messages = messages;
    // The new list may have as many messages as the old one with other texts, and the delegate's
    // own check would then keep stale heights.
    invalidateHeights();
    m_model->reset();
}

void MessageListView::appendMessage(const ServerMessage &message)
{
    m_messages.append(message);
    // Keeps the known heights when the cache was in step: 50 heights become 51, and just the new
    // row is measured. Earlier rows are unaffected because a separator depends on the row before,
    // not after. If the cache was out of step it is left so, and sizeHint() rebuilds it.
    if (m_heights.size() == m_messages.size() - 1)
        m_heights.append(0);
    m_model->appended(int(m_messages.size()) - 1);
}

void MessageListView::invalidateHeights()
{
    m_heights.clear();
    // No viewport has this width, so the next sizeHint() starts a new cache.
    m_heightWidth = -1;
}

bool MessageListView::showsSeparator(int row) const
{
    if (row < 0 || row >= m_messages.size())
        return false;
    // The first row has no message before it and passes null instead of a timestamp.
    return shouldShowDateSep(row > 0 ? &m_messages.at(row - 1).timestamp : nullptr, m_messages.at(row).timestamp);
}

// Measured against the whole window, not the list: a window of 1200 allows 660, one of 200 would
// give 110 and is raised to 120. layoutOf() then limits it to the list's own width.
int MessageListView::maxBubbleWidth() const
{
    const int windowWidth = window() ? window()->width() : width();
    return qMax(120, int(windowWidth * 0.55));
}

// Looks up a message's picture; null means it is not an image or has not been asked for yet. With
// `fetch` false it has no side effects, so layout can call it for any row. With `fetch` true it
// counts as a use and starts the download if there is no entry.
const MessageListView::Picture *MessageListView::pictureFor(const ServerMessage &m, bool fetch) const
{
    if (!m.hasAttachment() || !ServerAttachmentWidget::isImage(contentOf(m)))
        return nullptr;
    const QString url = *m.fileUrl;
    auto it = m_pictures.find(url);
    if (it != m_pictures.end()) {
        if (fetch)
            it->lastUse = ++m_useCounter;
        return &*it;
    }
    if (!fetch)
        return nullptr;
    // The entry is made before the request, so the repaints that follow find it and do not ask a
    // second time.
    Picture &pic = m_pictures[url];
    pic.lastUse = ++m_useCounter;
    auto *self = const_cast<MessageListView *>(this);
    // The clock starts with the timer; restarting it for each new picture would make spinners
    // already turning jump back.
    if (!m_spin.isActive()) {
        self->m_spinClock.start();
        self->m_spin.start();
    }
    // Always through fetch(): a picture in the cache arrives on the next turn,
    // so painting never waits for the disk or a decoder.
    ui::ImageCache::instance().fetch(QUrl(url), self, [self, url](const QImage &img) {
        // Looked up again by address, because the map may have changed since the request and the
        // earlier reference may no longer hold.
        auto it = self->m_pictures.find(url);
        if (it == self->m_pictures.end())
            return;
        // Kept at the size it is shown at, not as it came.
        it->image = img.isNull() ? QImage() : ui::coverCrop(img, QSize(220, 140));
        // A failed picture keeps its entry, so painting does not request it again unless the entry
        // is dropped as old.
        it->state = img.isNull() ? ServerAttachmentWidget::ImageState::Failed : ServerAttachmentWidget::ImageState::Ready;
        self->forgetOldPictures();
        self->pictureArrived(url);
    });
    return &pic;
}

void MessageListView::forgetOldPictures()
{
    // Only the most recently painted pictures stay; the others are asked for
    // again (from the image cache) when they come back into view.
    constexpr int kKept = 16; // a screen shows four or five at most
    if (m_pictures.size() <= kKept)
        return;
    QList<quint64> uses;
    for (const Picture &p : std::as_const(m_pictures))
        uses << p.lastUse;
    std::sort(uses.begin(), uses.end());
    // With 20 pictures the cut is the fifth smallest use, so the four used longest ago fall below
    // it and go. Each use takes a new counter value, so there are no ties.
    const quint64 cut = uses.at(uses.size() - kKept);
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        // A loading entry stays however old it is: without it the arriving image would be thrown
        // away and asked for again.
        if (it->lastUse < cut && it->state != ServerAttachmentWidget::ImageState::Loading)
            it = m_pictures.erase(it);
        else
            ++it;
    }
}

void MessageListView::pictureArrived(const QString &)
{
    // Its box keeps its size: only a repaint.
    viewport()->update();
}

ServerAttachmentWidget::ImageState MessageListView::imageState(const QString &url) const
{
    // An unknown address gives the state of a default Picture and adds no entry.
    return m_pictures.value(url).state;
}

// Stacks a row from the top: separator, sender's name, then the bubble with quote, attachment,
// text and time. Parts inside the bubble are first placed relative to it, because its width
// depends on all of them, and are moved into the row at the end. A part that is absent keeps a
// null rectangle, which is what paint() tests for.
MessageListView::RowLayout MessageListView::layoutOf(int row, int width) const
{
    RowLayout l;
    const ServerMessage &m = m_messages.at(row);
    const bool own = m.senderId == m_own;
    int y = 4;
    l.separator = showsSeparator(row);
    if (l.separator) {
        l.separatorRect = QRect(0, y + 12, width, 16);
        // With a separator the content starts at 44 instead of 4.
        y += 12 + 16 + 12;
    }
    // Others' messages also leave room for the avatar. In a window of 1200 with a list 400 wide,
    // an own bubble gets min(660, 368) = 368 and another's min(660, 332) = 332.
    const int maxW = qMin(maxBubbleWidth(), width - 2 * kSide - (own ? 0 : kAvatar + 8));
    const int innerMax = qMax(60, maxW - 2 * kPad);
    const QFontMetrics textFm(chatFont(14));
    QSize text;
    // The great height leaves the text unlimited downwards, so the result is its full wrapped
    // height.
    if (!m.content.isEmpty())
        text = textFm.boundingRect(QRect(0, 0, innerMax, 100000), Qt::TextWordWrap | Qt::AlignLeft, m.content).size();
    QSize attach;
    if (m.hasAttachment()) {
        // No fetch here: the list measures rows far outside the view, and each would start a
        // download.
        const Picture *pic = pictureFor(m, false);
        attach = ServerAttachmentWidget::sizeFor(contentOf(m), pic && !pic->image.isNull() ? pic->image.size() : QSize(), innerMax);
    }
    const bool reply = m.replyToText && !m.replyToText->isEmpty();
    const int timeW = QFontMetrics(chatFont(10)).horizontalAdvance(fmtTime(m.timestamp))
                      + (m.isEdited ? 5 + QFontMetrics(chatFont(9, QFont::Normal, true)).horizontalAdvance(QStringLiteral("(edited)")) : 0);
    // The widest part sets the width, with a quote asking for up to 180 and a floor of 40. Text 15
    // wide over a time 28 wide gives 40, so a bubble of 60 with its padding. The cap that follows
    // holds back a time or attachment wider than the room.
    int innerW = std::max({text.width(), attach.width(), timeW, reply ? qMin(innerMax, 180) : 0, 40});
    innerW = qMin(innerW, innerMax);
    int h = kPad;
    if (reply) {
        l.reply = QRect(kPad, h, innerW, 40);
        h += 40 + 6;
    }
    if (!attach.isEmpty()) {
        l.attachment = QRect(kPad, h, attach.width(), attach.height());
        h += attach.height() + (text.isEmpty() ? 0 : 6);
    }
    if (!text.isEmpty()) {
        l.text = QRect(kPad, h, innerW, text.height());
        h += text.height();
    }
    h += 3;
    l.time = QRect(kPad, h, innerW, 14);
    h += 14 + kPad - 2;
    const int bubbleW = innerW + 2 * kPad;
    if (!own) {
        l.nameRect = QRect(kSide + kAvatar + 8, y, qMax(60, maxW), 16);
        y += 18;
        // The avatar starts at the bubble's top, below the name.
        l.avatarRect = QRect(kSide, y, kAvatar, kAvatar);
    }
    // Own bubbles end 16 before the right edge: a bubble 200 wide in a row of 800 starts at 584.
    // Others start at 16 + 28 + 8 = 52.
    const int left = own ? width - kSide - bubbleW : kSide + kAvatar + 8;
    l.bubble = QRect(left, y, bubbleW, h);
    for (QRect *r : {&l.reply, &l.attachment, &l.text, &l.time})
        if (!r->isNull())
            r->translate(left, y);
    l.height = y + h + 6;
    return l;
}

// In viewport coordinates, so it moves with scrolling and must be asked for anew after it.
QRect MessageListView::bubbleRect(int row) const
{
    const QRect vr = visualRect(m_model->index(row, 0));
    return layoutOf(row, vr.width()).bubble.translated(vr.topLeft());
}

// Also serves right clicks on the message text: the label's NoContextMenu policy passes them on to
// its parent.
void MessageListView::contextMenuEvent(QContextMenuEvent *e)
{
    const QModelIndex i = indexAt(e->pos());
    if (i.isValid())
        Q_EMIT menuRequested(i.row(), e->globalPos());
}

// Lays the label over the message text at `pos`, a viewport position, or hides it when there is no
// text there. Called for presses and for moves without a button.
void MessageListView::placeSelectableText(const QPoint &pos)
{
    const QModelIndex i = indexAt(pos);
    if (!i.isValid()) {
        hideSelectableText();
        return;
    }
    const QRect vr = visualRect(i);
    const RowLayout l = layoutOf(i.row(), vr.width());
    const QRect text = l.text.translated(vr.topLeft());
    if (l.text.isNull() || !text.contains(pos)) {
        hideSelectableText();
        return;
    }
    // Already in place: setting the text again on each mouse move would be wasted work and would
    // drop a selection.
    if (m_selectable->isVisible() && m_textRow == i.row())
        return;
    const ServerMessage &m = m_messages.at(i.row());
    const bool own = m.senderId == m_own;
    ui::setLook(m_selectable, own ? ui::Look(QStringLiteral("QLabel")).clear().ink(ui::Role::OnPrimary)
                                        .set(QStringLiteral("selection-background-color"), ui::Role::ChatOwnSelection)
                                        .set(QStringLiteral("selection-color"), ui::Role::OnPrimary)
                                  : ui::Look(QStringLiteral("QLabel")).clear().ink(ui::Role::ChatInk)
                                        .set(QStringLiteral("selection-background-color"), ui::Role::ChatSelection)
                                        .set(QStringLiteral("selection-color"), ui::Role::ChatInk));
    m_selectable->setText(m.content);
    QRect at = text;
    // The label may need more height than the font metrics gave; the larger value keeps its last
    // line from being cut off.
    at.setHeight(qMax(text.height(), m_selectable->heightForWidth(text.width())));
    const int previous = m_textRow;
    m_textRow = i.row();
    m_selectable->setGeometry(at);
    m_selectable->show();
    // Both rows need a repaint: the one the label left must draw its text again, and the new one
    // must stop drawing it.
    if (previous >= 0 && previous < m_messages.size())
        viewport()->update(visualRect(m_model->index(previous, 0)));
    viewport()->update(vr);
}

void MessageListView::hideSelectableText()
{
    if (!m_selectable || !m_selectable->isVisible())
        return;
    m_selectable->hide();
    m_selectable->setText(QString());
    // Set aside so that m_textRow is already -1 when the repaint comes and the delegate draws the
    // text itself.
    const int row = m_textRow;
    m_textRow = -1;
    if (row >= 0 && row < m_messages.size())
        viewport()->update(visualRect(m_model->index(row, 0)));
}

bool MessageListView::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        // The sender's avatar names the sender.
        auto *help = static_cast<QHelpEvent *>(e);
        const QModelIndex i = indexAt(help->pos());
        if (i.isValid()) {
            const QRect vr = visualRect(i);
            const ServerMessage &m = m_messages.at(i.row());
            const QRect avatar = layoutOf(i.row(), vr.width()).avatarRect.translated(vr.topLeft());
            if (m.senderId != m_own && avatar.contains(help->pos())) {
                QToolTip::showText(help->globalPos(), ui::plainToolTip(m.senderName), viewport(), avatar);
                return true;
            }
        }
        // Away from an avatar a tip still showing is taken down, and the event ends here instead
        // of reaching the default handling.
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    // Moving onto the label also makes the pointer leave the viewport, as the label is its child.
    // Without the underMouse() test the label would vanish as soon as it was reached.
    if (e->type() == QEvent::Leave && !m_selectable->hasSelectedText() && !m_selectable->underMouse())
        hideSelectableText();
    return QListView::viewportEvent(e);
}

// Presses on the text go to the label and not to the view's mouse handlers, so the long press is
// followed here too. The events are passed on, as the label needs them for selecting.
bool MessageListView::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_selectable) {
        // A long press on the text opens the message menu as it does on the bubble.
        if (e->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(e);
            if (me->button() == Qt::LeftButton) {
                m_pressAt = m_selectable->mapToParent(me->position().toPoint());
                m_longPress.start();
            }
        } else if (e->type() == QEvent::MouseMove) {
            auto *me = static_cast<QMouseEvent *>(e);
            // The distance is the sum of both directions: a move of 3 and 4 makes 7 and the press
            // goes on, 5 and 4 makes 9 and ends it. Dragging to select text thus does not open the
            // menu.
            if (m_longPress.isActive() && (m_selectable->mapToParent(me->position().toPoint()) - m_pressAt).manhattanLength() > 8)
                m_longPress.stop();
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_longPress.stop();
        }
    }
    return QListView::eventFilter(watched, e);
}

void MessageListView::mousePressEvent(QMouseEvent *e)
{
    // A press outside the text ends its selection.
    if (m_selectable->hasSelectedText())
        m_selectable->setSelection(0, 0);
    // A press can come with no hover move before it, as on a touch screen, so the label is placed
    // here as well.
    placeSelectableText(e->pos());
    if (e->button() == Qt::LeftButton) {
        m_pressAt = e->pos();
        m_longPress.start();
    }
    QListView::mousePressEvent(e);
}

void MessageListView::mouseMoveEvent(QMouseEvent *e)
{
    // While a button is down or text is selected the label stays where it is; moving it to another
    // row would replace its text and lose the selection.
    if (e->buttons() == Qt::NoButton && !m_selectable->hasSelectedText())
        placeSelectableText(e->pos());
    if (m_longPress.isActive() && (e->pos() - m_pressAt).manhattanLength() > 8)
        m_longPress.stop();
    QListView::mouseMoveEvent(e);
}

void MessageListView::mouseReleaseEvent(QMouseEvent *e)
{
    m_longPress.stop();
    QListView::mouseReleaseEvent(e);
}

void MessageListView::resizeEvent(QResizeEvent *e)
{
    // A new width wraps the texts differently, so the label's place and the heights are both out
    // of date. They are dropped before the base class runs, so that a layout it starts measures
    // anew.
    hideSelectableText();
    invalidateHeights();
    QListView::resizeEvent(e);
}

} // namespace orvane::chat
