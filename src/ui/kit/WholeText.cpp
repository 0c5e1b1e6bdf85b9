/*
 * Works out minimum widths so that hints and words are not cut, and folds a line of controls when
 * it gets too narrow. The text helpers measure with the widget's own font and style and return a
 * width or set it as a minimum. That minimum is taken once, so a later change of text, font or
 * style needs another call. FoldingRow decides again on each resize.
 */
#include "ui/kit/WholeText.h"

#include "ui/kit/Kit.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>

namespace orvane::ui {

int placeholderWidth(QLineEdit *field)
{
    if (!field)
        return 0;
    field->ensurePolished(); // the style sheet's padding and font
    QStyleOptionFrame opt;
    opt.initFrom(field);
    // The 1000 is only a trial width: what counts is how much of it the style takes away. If the
    // contents rect comes back 988 wide and the text margins are 0, `around` is 12 + 4 = 16.
    opt.rect = QRect(0, 0, 1000, qMax(field->height(), field->sizeHint().height()));
    opt.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, field) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect text = field->style()->subElementRect(QStyle::SE_LineEditContents, &opt, field);
    const QMargins margins = field->textMargins();
    // The line edit keeps 2 px free on either side of its text.
    const int around = opt.rect.width() - text.width() + margins.left() + margins.right() + 2 * 2;
    return QFontMetrics(field->font()).horizontalAdvance(field->placeholderText()) + around + 1;
}

void keepPlaceholderWhole(QLineEdit *field)
{
    if (field)
        field->setMinimumWidth(placeholderWidth(field));
}

int widestWordWidth(const QFont &font, const QString &text)
{
    const QFontMetricsF fm(font);
    qreal widest = 0;
    for (const QString &para : text.split(QLatin1Char('\n'))) {
        const qsizetype n = para.size();
        qsizetype i = 0;
        while (i < n && para.at(i).isSpace()) // the leading blanks stay with the first word
            ++i;
        qsizetype from = 0;
        while (i < n) {
            while (i < n && !para.at(i).isSpace())
                ++i;
            // For "  ab cd" the first word is measured from 0 as "  ab", then `from` moves to 5
            // and "cd" is measured alone. A paragraph of blanks only never gets here and adds no
            // width.
            if (i > from)
                widest = qMax(widest, fm.horizontalAdvance(para.mid(from, i - from)));
            while (i < n && para.at(i).isSpace())
                ++i;
            from = i;
        }
    }
    return qCeil(widest);
}

void keepWordsWhole(AppText *text)
{
    if (!text)
        return;
    if (!text->style().wrap) {
        AppText::Style s = text->style();
        s.wrap = true;
        text->setStyle(s);
    }
    const QMargins m = text->contentsMargins();
    // A pixel more than the word: widths are rounded where lines are laid out.
    text->setMinimumWidth(widestWordWidth(text->font(), text->fullText()) + 1 + m.left() + m.right());
}

void markClipsAtFoot(QWidget *widget, bool clips)
{
    if (widget)
        widget->setProperty(kClipsAtFootProperty, clips);
}

bool clipsAtFootOnPurpose(const QWidget *widget) { return widget && widget->property(kClipsAtFootProperty).toBool(); }

} // namespace orvane::ui

namespace orvane::ui {

FoldingRow::FoldingRow(QWidget *leading, const QList<QWidget *> &trailing, QWidget *parent, int spacing)
    : QWidget(parent), m_leading(leading)
{
    m_lay = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_lay->setContentsMargins(0, 0, 0, 0);
    m_lay->setSpacing(spacing);
    m_trailing = new QWidget(this);
    auto *tl = new QHBoxLayout(m_trailing);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(spacing);
    for (QWidget *w : trailing)
        tl->addWidget(w);
    tl->addStretch();
    leading->setParent(this);
    m_lay->addWidget(leading, 1);
    m_lay->addWidget(m_trailing, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

bool FoldingRow::folded() const { return m_lay->direction() == QBoxLayout::TopToBottom; }

int FoldingRow::sideBySideWidth() const
{
    return m_leading->minimumSizeHint().expandedTo(m_leading->minimumSize()).width() + m_lay->spacing()
           + m_trailing->minimumSizeHint().width();
}

// Reports the folded width even while the parts stand side by side. Otherwise a parent layout
// would hold the row at its side-by-side width and it could never get narrow enough to fold.
QSize FoldingRow::minimumSizeHint() const
{
    // Folded, the line is as narrow as its widest part.
    const int w = qMax(m_leading->minimumSizeHint().expandedTo(m_leading->minimumSize()).width(),
                       m_trailing->minimumSizeHint().width());
    return {w, QWidget::minimumSizeHint().height()};
}

void FoldingRow::fitTo(int width)
{
    // The threshold comes from the parts' minimums, not from the present direction, so folding
    // does not shift it. With parts of 200 and 90 and a spacing of 10, the row folds at 299 and
    // opens again at 300.
    const auto direction = width >= sideBySideWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_lay->direction() != direction) {
        m_lay->setDirection(direction);
        updateGeometry();
    }
}

void FoldingRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitTo(width());
}

} // namespace orvane::ui
