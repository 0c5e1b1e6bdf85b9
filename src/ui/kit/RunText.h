#pragma once

// A text made of runs, each in its own size, weight and colour (a name in
// white followed by its amount in red, a material followed by its unit in
// grey), that wraps as one text at word boundaries and never inside a word.
// It is never narrower than its widest word. Like AppText it is plain text
// (a server's text is never read as markup), and text() is the whole text.
//
//     auto *line = new RunText({{QStringLiteral("•  Steel "), whiteStyle},
//                               {QStringLiteral("1,18,500"), redStyle}}, parent);
//     line->setHangingIndent(line->advanceOf(QStringLiteral("•  ")));
//
// With a hanging indent the lines after the first start that far in (under
// the text after a bullet).

#include "ui/kit/Kit.h"

#include <QLabel>
#include <QList>
#include <QStringList>

class QTextLayout;

namespace orvane::ui {

// The font an AppText of `style` draws with.
QFont appTextFont(const AppText::Style &style);

class RunText : public QLabel {
    Q_OBJECT
public:
    struct Run {
        QString text;
        AppText::Style style; // its size, weight, colour and underline; the first run's alignment is the text's
    };
    explicit RunText(const QList<Run> &runs, QWidget *parent = nullptr);
    ~RunText() override;

    const QList<Run> &runs() const { return m_runs; }
    // The lines after the first start `px` in.
    void setHangingIndent(int px);
    int hangingIndent() const { return m_indent; }
    // The width of `text` in the first run's font (a bullet to hang the lines under).
    int advanceOf(const QString &text) const;
    // The lines as they are laid out at the current width.
    QStringList shownLines() const;
    // The width no line can do with less (the widest word, after the indent).
    int widestWordWidth() const;
    // The width of the widest line when laid out `width` wide (the contents' width).
    int linesWidth(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    // Lays the text out in `width` (the contents' width); returns its height.
    int layOut(QTextLayout &layout, int width) const;
    void prepare(QTextLayout &layout) const;
    QString m_text;
    QList<Run> m_runs;
    int m_indent = 0;
    mutable int m_widest = -1;
    mutable int m_naturalWidth = -1;
    mutable QPair<int, int> m_hfw{-1, 0}; // the last width asked and its height
    mutable QMargins m_hfwMargins;
};

} // namespace orvane::ui
