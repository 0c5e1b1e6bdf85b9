#include "ui/OverlayDialog.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orvane::ui {

OverlayDialog::OverlayDialog(QWidget *window, QSize standAloneSize) : QDialog(window)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    if (window) {
        setGeometry(window->geometry());
        window->installEventFilter(this);
    } else {
        resize(standAloneSize);
    }
}

void OverlayDialog::setScrimAlpha(int alpha)
{
    m_scrimAlpha = qBound(0, alpha, 255);
    update();
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, m_scrimAlpha));
}

void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    if (m_overlayCard && !m_overlayCard->geometry().contains(event->position().toPoint()))
        outsideTapped();
    else
        QDialog::mousePressEvent(event);
}

bool OverlayDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        setGeometry(parentWidget()->geometry());
        windowChanged();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvane::ui
