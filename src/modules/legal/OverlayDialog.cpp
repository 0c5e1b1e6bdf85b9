/*
 * Builds a frameless modal dialog that covers its parent window, dims it and centres a card with
 * an optional header and a body layout. Callers add widgets to body() and then call present().
 * Escape and outside clicks arrive in reject() and mousePressEvent(), which obey m_outside, while
 * finish() closes regardless; m_done lets the closing happen once.
 */
#include "modules/legal/OverlayDialog.h"

#include "ui/kit/Kit.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace orvane::legal {

OverlayDialog::OverlayDialog(QWidget *context, const QString &title, bool closeOnOutsideTap, QWidget *extraHeader)
    : QDialog(context ? context->window() : nullptr), m_outside(closeOnOutsideTap)
{
    setObjectName(QStringLiteral("OverlayDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Without this the half-dark fill of paintEvent() would hide the window behind instead of
    // dimming it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    if (QWidget *w = parentWidget()) {
        setGeometry(w->geometry());
        // The dialog is a top-level window of its own, so it learns of the parent's moves and
        // resizes through this filter.
        w->installEventFilter(this);
    } else {
        resize(1100, 700);
    }

    auto *outer = new QVBoxLayout(this);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("overlayCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#overlayCard{background:#fff;border-radius:10px;}"
                                         "#overlayTitle{background:#000;color:#fff;border-top-left-radius:10px;"
                                         "border-top-right-radius:10px;}"));
    auto *v = new QVBoxLayout(m_card);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // A given header takes the place of the title band and becomes the card's child; title() then
    // returns an empty text even if a title was passed.
    if (extraHeader) {
        extraHeader->setParent(m_card);
        v->addWidget(extraHeader);
    } else if (!title.isEmpty()) {
        m_title = new QLabel(title, m_card);
        m_title->setObjectName(QStringLiteral("overlayTitle"));
        m_title->setTextFormat(Qt::PlainText);
        m_title->setAlignment(Qt::AlignCenter);
        m_title->setWordWrap(true);
        m_title->setMinimumHeight(48);
        m_title->setContentsMargins(16, 10, 16, 10);
        QFont f(ui::appFontFamily());
        f.setPixelSize(17);
        f.setWeight(QFont::DemiBold);
        m_title->setFont(f);
        v->addWidget(m_title);
    }
    auto *content = new QWidget(m_card);
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(20, 16, 20, 20);
    m_body->setSpacing(10);
    v->addWidget(content);
    // The card keeps its own size in the middle of the dimmed window.
    outer->addWidget(m_card, 0, Qt::AlignCenter);
}

QString OverlayDialog::title() const { return m_title ? m_title->text() : QString(); }

void OverlayDialog::present() { QDialog::open(); }

void OverlayDialog::finish()
{
    if (m_done)
        return;
    // Set before the signal, so a slot on closed() that calls finish() again returns at once.
    m_done = true;
    Q_EMIT closed();
    QDialog::done(QDialog::Rejected); // hides, and deletes (WA_DeleteOnClose)
}

// QDialog calls this for Escape. finish() goes straight to QDialog::done(), so a dialog that
// ignores Escape can still be closed from code.
void OverlayDialog::reject()
{
    if (m_outside)
        finish();
}

void OverlayDialog::mousePressEvent(QMouseEvent *e)
{
    if (!m_card->geometry().contains(e->position().toPoint()) && m_outside)
        finish();
    else
        QDialog::mousePressEvent(e);
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Alpha 150 of 255 darkens the window by about 59%.
    p.fillRect(rect(), QColor(0, 0, 0, 150));
}

bool OverlayDialog::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == parentWidget() && (ev->type() == QEvent::Resize || ev->type() == QEvent::Move))
        setGeometry(parentWidget()->geometry());
    return QDialog::eventFilter(obj, ev);
}

} // namespace orvane::legal
