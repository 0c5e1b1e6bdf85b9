/*
 * Parses the compiled-in emoji table once, shows one category at a time in a painted grid under a
 * row of tabs, and edits text fields on request. A change of tab or skin tone goes through
 * rebuild(), which takes the strings from emojisOf() and hands them to the grid. A click in the
 * grid comes back through choose(), which updates the recents shared by the whole process and then
 * emits emojiSelected. The panel holds no text field, so its owner connects the signals.
 */
#include "ui/EmojiPanel.h"
#include "ui/Look.h"

#include "EmojiTable.inc"

#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTabBar>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {

constexpr int kEmojiCell = 40;

struct EmojiEntry {
    QString base;
    bool toned = false;
};

// Index 0 is the table's first category, shown by tab 1, because tab 0 is the recents.
const QList<QList<EmojiEntry>> &emojiCategories()
{
    static const QList<QList<EmojiEntry>> table = [] {
        QList<QList<EmojiEntry>> out;
        for (const EmojiCategoryRow &row : kEmojiTable) {
            QList<EmojiEntry> list;
            for (QString e : QString::fromUtf8(row.emojis).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                // A trailing star in the table marks an emoji that takes a skin tone; it is cut
                // off so that it is not drawn.
                const bool toned = e.endsWith(QLatin1Char('*'));
                if (toned)
                    e.chop(1);
                list.append({e, toned});
            }
            out.append(list);
        }
        return out;
    }();
    return table;
}

// Puts a skin tone modifier into an emoji, which must not be empty when the tone is 1 to 5; other
// tones return it unchanged. Tone 1 gives U+1F3FB and tone 5 gives U+1F3FF. With tone 3, U+261D
// U+FE0F becomes U+261D U+1F3FD, and whatever else follows stays behind the modifier.
QString withTone(const QString &emoji, int tone)
{
    if (tone < 1 || tone > 5)
        return emoji;
    // The modifier follows the first code point; a presentation selector there makes way for it.
    const int firstLen = emoji.at(0).isHighSurrogate() && emoji.size() > 1 ? 2 : 1;
    QString rest = emoji.mid(firstLen);
    if (rest.startsWith(QChar(0xFE0F)))
        rest.remove(0, 1);
    return emoji.left(firstLen) + QString::fromUcs4(std::array<char32_t, 1>{char32_t(0x1F3FA + tone)}.data(), 1) + rest;
}

QStringList &recentList()
{
    static QStringList list;
    return list;
}

} // namespace

// Paints the emojis as cells and finds them by arithmetic. It keeps its own pointer to the panel
// because the scroll area takes over as its parent.
class EmojiPanel::Grid : public QWidget {
public:
    explicit Grid(EmojiPanel *panel) : QWidget(panel), m_panel(panel) { setMouseTracking(true); }
    void setEmojis(const QStringList &e)
    {
        m_emojis = e;
        // Rounds up: 28 emojis make 4 rows and 29 make 5. An empty list still keeps the height of
        // one row.
        const int rows = (int(e.size()) + kColumns - 1) / kColumns;
        setFixedSize(kColumns * kEmojiCell, qMax(1, rows) * kEmojiCell);
        update();
    }
    QStringList emojis() const { return m_emojis; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QFont f(EmojiPanel::emojiFontFamily());
        f.setPixelSize(kEmojiSize);
        p.setFont(f);
        for (int i = 0; i < m_emojis.size(); ++i) {
            const QRect cell((i % kColumns) * kEmojiCell, (i / kColumns) * kEmojiCell, kEmojiCell, kEmojiCell);
            if (i == m_hover) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(Theme::color(Role::EmojiChosen));
                p.drawRoundedRect(cell.adjusted(2, 2, -2, -2), 6, 6);
            }
            p.setPen(Qt::black);
            p.drawText(cell, Qt::AlignCenter, m_emojis.at(i));
        }
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        const int i = indexAt(e->pos());
        if (i != m_hover) {
            m_hover = i;
            update();
        }
    }
    void leaveEvent(QEvent *) override
    {
        m_hover = -1;
        update();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const int i = indexAt(e->pos());
        if (e->button() == Qt::LeftButton && i >= 0)
            m_panel->choose(m_emojis.at(i));
    }

private:
    // The point (85, 45) gives 1 * 7 + 2 = 9; past the last emoji it is -1. Without the check on
    // x, a drag beyond the right edge would count as a cell of the next row.
    int indexAt(const QPoint &pos) const
    {
        if (pos.x() < 0 || pos.y() < 0 || pos.x() >= kColumns * kEmojiCell)
            return -1;
        const int i = (pos.y() / kEmojiCell) * kColumns + pos.x() / kEmojiCell;
        return i < m_emojis.size() ? i : -1;
    }
    EmojiPanel *m_panel;
    QStringList m_emojis;
    int m_hover = -1;
};

EmojiPanel::EmojiPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emojiPanel"));
    setAttribute(Qt::WA_StyledBackground);
    setLook(this, Look(QStringLiteral("#emojiPanel")).fill(Role::PanelTint).border(QStringLiteral("top"), 1, Role::Divider));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(8, 4, 8, 4);
    col->setSpacing(4);

    auto *top = new QHBoxLayout;
    m_tabs = new QTabBar(this);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    QFont tabFont(emojiFontFamily());
    tabFont.setPixelSize(18);
    m_tabs->setFont(tabFont);
    m_tabs->addTab(QStringLiteral("🕘"));
    m_tabs->setTabToolTip(0, QStringLiteral("Recents"));
    for (const EmojiCategoryRow &row : kEmojiTable) {
        const int i = m_tabs->addTab(QString::fromUtf8(row.tab));
        m_tabs->setTabToolTip(i, QString::fromUtf8(row.name));
    }
    top->addWidget(m_tabs, 1);
    // Skin tones: none, then light to dark.
    static const char *tones[] = {"✋", "✋🏻", "✋🏼", "✋🏽", "✋🏾", "✋🏿"};
    for (int t = 0; t < 6; ++t) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("skinTone%1").arg(t));
        b->setText(QString::fromUtf8(tones[t]));
        b->setFont(tabFont);
        b->setAutoRaise(true);
        b->setCheckable(true);
        b->setChecked(t == 0);
        b->setToolTip(t == 0 ? QStringLiteral("No skin tone") : QStringLiteral("Skin tone %1").arg(t));
        // The click has already toggled the button, so setSkinTone() sets all six checks again; a
        // tone clicked twice therefore stays checked.
        connect(b, &QToolButton::clicked, this, [this, t] { setSkinTone(t); });
        top->addWidget(b);
    }
    auto *back = new QToolButton(this);
    back->setObjectName(QStringLiteral("emojiBackspace"));
    back->setText(QStringLiteral("⌫"));
    back->setToolTip(QStringLiteral("Backspace"));
    back->setAutoRaise(true);
    QFont backFont = back->font();
    backFont.setPixelSize(20);
    back->setFont(backFont);
    connect(back, &QToolButton::clicked, this, &EmojiPanel::backspacePressed);
    top->addWidget(back);
    col->addLayout(top);

    auto *stackHost = new QWidget(this);
    auto *stack = new QStackedLayout(stackHost);
    m_scroll = new QScrollArea(stackHost);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid = new Grid(this);
    m_scroll->setWidget(m_grid);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_empty = new QLabel(QStringLiteral("No Recents"), stackHost);
    m_empty->setAlignment(Qt::AlignCenter);
    setLook(m_empty, Look().ink(Role::FaintInk).font(Theme::Size::Body));
    stack->addWidget(m_scroll);
    stack->addWidget(m_empty);
    col->addWidget(stackHost, 1);
    // Connected only now: the first addTab() already makes a tab current, and rebuild() needs the
    // grid and the stack to exist.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { rebuild(); });
    // Opens on the recently used emojis.
    m_tabs->setCurrentIndex(0);
    // Tab 0 is current already, so setting it emits no change and the first fill must be asked
    // for.
    rebuild();
}

QStringList EmojiPanel::categoryNames()
{
    QStringList out{QStringLiteral("Recents")};
    for (const EmojiCategoryRow &row : kEmojiTable)
        out << QString::fromUtf8(row.name);
    return out;
}

// Category 0 is the recents, returned in the tone they were chosen in; n from 1 up is entry n - 1
// of the table, and a number out of range gives an empty list.
QStringList EmojiPanel::emojisOf(int category) const
{
    if (category == 0)
        return recents();
    QStringList out;
    const auto &cats = emojiCategories();
    if (category < 1 || category > cats.size())
        return out;
    for (const EmojiEntry &e : cats.at(category - 1))
        out << (e.toned ? withTone(e.base, m_tone) : e.base);
    return out;
}

int EmojiPanel::currentCategory() const { return m_tabs->currentIndex(); }
void EmojiPanel::showCategory(int category) { m_tabs->setCurrentIndex(category); }

void EmojiPanel::setSkinTone(int tone)
{
    m_tone = qBound(0, tone, 5);
    for (int t = 0; t < 6; ++t)
        if (auto *b = findChild<QToolButton *>(QStringLiteral("skinTone%1").arg(t)))
            b->setChecked(t == m_tone);
    rebuild();
}

void EmojiPanel::rebuild()
{
    const QStringList list = emojisOf(currentCategory());
    m_grid->setEmojis(list);
    // The scroll area must stay a child of the stack's host, as the stack is reached through its
    // parent.
    auto *stack = static_cast<QStackedLayout *>(m_scroll->parentWidget()->layout());
    stack->setCurrentWidget(list.isEmpty() && currentCategory() == 0 ? static_cast<QWidget *>(m_empty) : m_scroll);
}

// Removing the emoji first keeps one entry per string, though the same emoji in two tones counts
// twice. The recents change before the signal, so a slot reads the new order.
void EmojiPanel::choose(const QString &emoji)
{
    QStringList &r = recentList();
    r.removeAll(emoji);
    r.prepend(emoji);
    while (r.size() > kMaxRecents)
        r.removeLast();
    Q_EMIT emojiSelected(emoji);
    // Done last, because the emoji may refer to an entry of the grid's own list, which rebuild()
    // replaces.
    if (currentCategory() == 0)
        rebuild();
}

QStringList EmojiPanel::recents() { return recentList(); }
void EmojiPanel::clearRecents() { recentList().clear(); }

QString EmojiPanel::emojiFontFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const QString &f : {QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji")})
            if (families.contains(f))
                return f;
        return QString();
    }();
    return family;
}

// In "abcd" with "bc" selected from left to right the base is 1, so the emoji lands between a and
// b; selected from right to left the base is 3.
void EmojiPanel::insertInto(QPlainTextEdit *edit, const QString &emoji)
{
    QTextCursor c = edit->textCursor();
    const int at = c.anchor(); // the selection's base; the selection itself stays
    c.clearSelection();
    c.setPosition(at);
    c.insertText(emoji);
    edit->setTextCursor(c); // right after the emoji
}

// Works at the end of the text wherever the cursor is, and leaves the cursor there.
void EmojiPanel::backspaceIn(QPlainTextEdit *edit)
{
    const QString text = edit->toPlainText();
    if (text.isEmpty())
        return;
    // Steps by graphemes, not UTF-16 units: "ok" and an emoji stored as a surrogate pair are 4
    // units, the last boundary is 2, and both units go together.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.toEnd();
    const qsizetype start = graphemes.toPreviousBoundary();
    QTextCursor c(edit->document());
    c.setPosition(int(qMax<qsizetype>(0, start)));
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    QTextCursor end = edit->textCursor();
    end.movePosition(QTextCursor::End);
    edit->setTextCursor(end);
}

} // namespace orvane::ui
