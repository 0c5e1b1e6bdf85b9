#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QScrollArea;
class QTabBar;
class QLabel;

namespace orvane::ui {

// An emoji picker drawn from a compiled-in table: the recently used emojis
// first (up to 28, "No Recents" while there are none), then the categories,
// 7 columns at size 26, with skin tones for the emojis that take one, and a
// backspace. It only reports choices; insertInto() and backspaceIn() do what
// a text field wants with them.
class EmojiPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;
    static constexpr int kEmojiSize = 26;
    static constexpr int kMaxRecents = 28;

    explicit EmojiPanel(QWidget *parent = nullptr);

    // The categories' names in tab order ("Recents" first) and their emojis as shown now.
    static QStringList categoryNames();
    QStringList emojisOf(int category) const;
    int currentCategory() const;
    void showCategory(int category);
    // 0 = no tone, 1..5 = light to dark.
    void setSkinTone(int tone);
    int skinTone() const { return m_tone; }
    // Chooses an emoji as a click would (it goes to the recents).
    void choose(const QString &emoji);

    // The process's recently chosen emojis, newest first.
    static QStringList recents();
    static void clearRecents();
    // The font family the emojis are drawn with.
    static QString emojiFontFamily();

    // Inserts at the selection's base (a selection is not replaced) and puts
    // the cursor right after the emoji.
    static void insertInto(QPlainTextEdit *edit, const QString &emoji);
    // Removes the last character of the text: a whole emoji or combined character.
    static void backspaceIn(QPlainTextEdit *edit);

Q_SIGNALS:
    void emojiSelected(const QString &emoji);
    void backspacePressed();

private:
    void rebuild();
    QTabBar *m_tabs;
    QScrollArea *m_scroll;
    class Grid;
    Grid *m_grid;
    QLabel *m_empty;
    int m_tone = 0;
};

} // namespace orvane::ui
