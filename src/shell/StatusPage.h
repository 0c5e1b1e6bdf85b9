#pragma once

#include <QColor>
#include <QWidget>

class QVBoxLayout;
class QLabel;
class QScrollArea;

namespace orvane::shell {

// A row that centres a word-wrapped label and lets it wrap within `maxWidth`
// (a wrapped label added to a layout with a centring alignment keeps a guessed
// width and cuts its last lines off).
QWidget *centredTextRow(QLabel *label, int maxWidth, QWidget *parent = nullptr);

// A plain page with one centred column that scrolls when the window is too small.
class StatusPage : public QWidget {
    Q_OBJECT
public:
    explicit StatusPage(QColor background = Qt::white, QWidget *parent = nullptr);

protected:
    QLabel *addLogo(int size);
    // Adds to the column, centred; a word-wrapped label wraps within 640 px
    // (or its own smaller maximum width).
    void addItem(QWidget *w, int spacingBefore = 0);
    QVBoxLayout *column() const { return m_column; }
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // Shrinks the pictures (down to 40 % of their size) when the window is too
    // low for the whole column, so the texts and buttons below stay in view.
    void fitPictures();

    QVBoxLayout *m_column;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace orvane::shell
