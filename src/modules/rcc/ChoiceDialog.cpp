/*
 * Shows a modal list with marks over the whole parent window and reports taps and buttons through
 * two callbacks. open creates the dialog on the heap and returns at once; it deletes itself when
 * closed, so the returned pointer must not be kept past that. The lines and marks live in
 * m_options, and the rows are redrawn from there after each accepted tap. Buttons, outside taps
 * and Esc all close through finish, where m_done makes sure that closing happens once and later
 * input is ignored.
 */
#include "modules/rcc/ChoiceDialog.h"

#include "modules/rcc/RccWidgets.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::rcc {

ChoiceDialog *ChoiceDialog::open(QWidget *context, const Options &options, OnLine onLine, OnButton onButton)
{
    auto *d = new ChoiceDialog(context ? context->window() : nullptr, options, std::move(onLine), std::move(onButton));
    // The static open hides the one of QDialog, so the base class has to be named. It shows the
    // dialog window-modal without blocking the caller.
    d->QDialog::open();
    return d;
}

ChoiceDialog::ChoiceDialog(QWidget *window, const Options &options, OnLine onLine, OnButton onButton)
    : QDialog(window), m_options(options), m_onLine(std::move(onLine)), m_onButton(std::move(onButton))
{
    setObjectName(QStringLiteral("ChoiceDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Needed for the half-transparent fill of paintEvent; without it the window behind would not
    // show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    // The dialog takes the exact area of its window and watches it for moves and size changes.
    // Without a window it falls back to 800 by 600.
    if (window) {
        setGeometry(window->geometry());
        window->installEventFilter(this);
    } else {
        resize(800, 600);
    }
    // Gives each line a mark, as buildLines and tapLine index both lists with the same number.
    // Three lines with the marks {true} become {true, false, false}; surplus marks stay and are
    // not drawn.
    while (m_options.marks.size() < m_options.lines.size())
        m_options.marks.append(false);
    setStyleSheet(rccStyleSheet());

    auto *outer = new QVBoxLayout(this);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("choiceCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#choiceCard{background:#fff;border-radius:10px;}"
                                         "#choiceTitle{background:#000;border-top-left-radius:10px;border-top-right-radius:10px;}"));
    auto *v = new QVBoxLayout(m_card);
    v->setContentsMargins(0, 0, 0, 16);
    v->setSpacing(10);
    auto *titleBar = new QWidget(m_card);
    titleBar->setObjectName(QStringLiteral("choiceTitle"));
    titleBar->setAttribute(Qt::WA_StyledBackground);
    auto *tl = new QHBoxLayout(titleBar);
    tl->setContentsMargins(16, 12, 16, 12);
    auto *title = textLabel(m_options.title, 16, 700, Qt::white, titleBar);
    title->setAlignment(Qt::AlignCenter);
    tl->addWidget(title);
    v->addWidget(titleBar);

    auto *scroll = new QScrollArea(m_card);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The list keeps this size whatever the number of lines; a longer list scrolls inside it, so
    // the card does not grow beyond the window.
    scroll->setFixedSize(m_options.listSize);
    m_listHost = new QWidget(scroll);
    m_listLayout = new QVBoxLayout(m_listHost);
    m_listLayout->setContentsMargins(16, 0, 16, 0);
    m_listLayout->setSpacing(0);
    scroll->setWidget(m_listHost);
    auto *sl = new QHBoxLayout;
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(scroll);
    v->addLayout(sl);
    buildLines();

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->setSpacing(12);
    buttons->addStretch(1);
    for (const QString &caption : m_options.buttons) {
        auto *b = blackButton(caption, m_card);
        b->setMinimumWidth(120);
        connect(b, &QPushButton::clicked, this, [this, caption] { press(caption); });
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    v->addLayout(buttons);
    // The card keeps its own size in the middle of the dimmed window.
    outer->addWidget(m_card, 0, Qt::AlignCenter);
}

// Empties the layout and builds all rows again from m_options. The old widgets are deleted at
// once, so this must not run while one of the rows is still handling its tap.
void ChoiceDialog::buildLines()
{
    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        // The stretch at the end has no widget; deleting the null pointer does nothing.
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_options.lines.size(); ++i) {
        auto *row = new ui::TapFrame(m_listHost);
        row->setObjectName(QStringLiteral("choiceLine"));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 10, 0, 10);
        h->addWidget(textLabel(m_options.lines.at(i), 15, 500, Qt::black, row), 1);
        h->addWidget(ui::markLabel(m_options.marks.at(i) ? ui::Mark::Check : ui::Mark::Circle, 22, row));
        row->setOnTap([this, i] { tapLine(i); });
        m_listLayout->addWidget(row);
        m_listLayout->addWidget(hLine(m_listHost));
    }
    m_listLayout->addStretch(1);
}

// Returns false when the tap is not accepted: the dialog is already closed or the line is out of
// range. Otherwise the callback decides the new mark, and without a callback the mark simply
// flips.
bool ChoiceDialog::tapLine(int line)
{
    if (m_done || line < 0 || line >= m_options.lines.size())
        return false;
    const bool mark = m_onLine ? m_onLine(this, line) : !m_options.marks.at(line);
    // The callback receives the dialog and may have closed it. Its returned mark is then dropped
    // and no redraw is queued, but the tap still counts as handled.
    if (m_done)
        return true;
    m_options.marks[line] = mark;
    // Redraw after the tap has been delivered: the tapped row is replaced.
    QMetaObject::invokeMethod(this, [this] { buildLines(); }, Qt::QueuedConnection);
    return true;
}

// Accepts just the captions given in the options, and returns false for others or after closing.
bool ChoiceDialog::press(const QString &caption)
{
    if (m_done || !m_options.buttons.contains(caption))
        return false;
    // The dialog is closed before the callback runs, so the callback can open another one without
    // this one on screen. The members remain usable because the deletion is deferred to the event
    // loop.
    finish();
    if (m_onButton)
        m_onButton(caption);
    return true;
}

void ChoiceDialog::finish()
{
    if (m_done)
        return;
    // Set before done(), so signals sent while closing find the dialog already finished. The
    // result code is Rejected for the buttons too; callers learn the choice from the caption
    // callback.
    m_done = true;
    QDialog::done(QDialog::Rejected); // hides, and deletes (WA_DeleteOnClose)
}

// Esc arrives here, so closeOnOutsideTap governs the key as well: when it is off, one of the
// buttons has to be used.
void ChoiceDialog::reject()
{
    if (m_options.closeOnOutsideTap)
        finish();
}

void ChoiceDialog::mousePressEvent(QMouseEvent *e)
{
    // The card is a direct child of the dialog, so its geometry and the event position share the
    // same coordinates.
    if (!m_card->geometry().contains(e->position().toPoint()) && m_options.closeOnOutsideTap)
        finish();
    else
        QDialog::mousePressEvent(e);
}

void ChoiceDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Black with alpha 150 of 255, about 59 percent, dims the window behind the card.
    p.fillRect(rect(), QColor(0, 0, 0, 150));
}

bool ChoiceDialog::eventFilter(QObject *obj, QEvent *ev)
{
    // Keeps the dimmed area on the window when that is moved or resized. The event is passed on
    // afterwards, so the window still handles it itself.
    if (obj == parentWidget() && (ev->type() == QEvent::Resize || ev->type() == QEvent::Move))
        setGeometry(parentWidget()->geometry());
    return QDialog::eventFilter(obj, ev);
}

} // namespace orvane::rcc
