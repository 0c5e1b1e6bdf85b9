#include "shell/StatusPage.h"

#include "ui/Alerts.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::shell {

StatusPage::StatusPage(QColor background, QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    // The scroll area fills what it holds with its own colour; use the page's.
    content->setPalette(pal);
    content->setAutoFillBackground(true);
    scroll->setPalette(pal);
    outer->addWidget(scroll);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(24, 24, 24, 24);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    m_column->addStretch(1);
}

void StatusPage::addItem(QWidget *w, int spacingBefore)
{
    // Items go between the two stretches, so the column stays centred.
    const int at = m_column->count() - 1;
    if (spacingBefore > 0) {
        m_column->insertSpacing(at, spacingBefore);
        m_column->insertWidget(at + 1, w, 0, Qt::AlignHCenter);
    } else {
        m_column->insertWidget(at, w, 0, Qt::AlignHCenter);
    }
}

QLabel *StatusPage::addLogo(int size)
{
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setFixedSize(size, size);
    logo->setAlignment(Qt::AlignCenter);
    const qreal dpr = devicePixelRatioF();
    QPixmap pm = ui::appLogo(int(size * dpr));
    pm = pm.scaled(QSize(size, size) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pm.setDevicePixelRatio(dpr);
    logo->setPixmap(pm);
    addItem(logo);
    return logo;
}

} // namespace orvane::shell
