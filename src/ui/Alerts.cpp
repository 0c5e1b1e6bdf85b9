#include "ui/Alerts.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::ui {

QPixmap appLogo(int height)
{
    QSvgRenderer svg(QStringLiteral(":/orvane/logo.svg"));
    const QSize base = svg.isValid() ? svg.defaultSize() : QSize(512, 512);
    const QSize size(qMax(1, base.width() * height / qMax(1, base.height())), height);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    if (svg.isValid()) {
        svg.render(&p);
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::black);
        p.drawRoundedRect(pm.rect(), 12, 12);
    }
    return pm;
}

static QWidget *overlayParent(QWidget *context)
{
    return context ? context->window() : nullptr;
}

// Both dialogs cover their window: frameless, translucent, the card centred.
static void coverWindow(QDialog *d, QWidget *window)
{
    d->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    d->setAttribute(Qt::WA_TranslucentBackground);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setModal(true);
    if (window)
        d->setGeometry(window->geometry());
    else
        d->resize(800, 600);
}

static QPushButton *blackButton(const QString &text, int height, int radius, int fontSize, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(height);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;border-radius:%1px;"
                                    "font-size:%2px;padding:0 18px;}QPushButton:pressed{background:#333;}")
                         .arg(radius)
                         .arg(fontSize));
    return b;
}

MessageAlert::MessageAlert(QWidget *context, const QString &message, const QStringList &buttons,
                           QList<std::function<void()>> actions, std::function<void()> onDismiss)
    : QDialog(overlayParent(context)), m_message(message), m_buttons(buttons), m_actions(std::move(actions)),
      m_onDismiss(std::move(onDismiss))
{
    setObjectName(QStringLiteral("MessageAlert"));
    coverWindow(this, overlayParent(context));
    setStyleSheet(QStringLiteral("#MessageAlert{background:rgba(0,0,0,222);}"));
    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("alertCard"));
    m_card->setStyleSheet(QStringLiteral("#alertCard{background:#fff;border-radius:12px;}"));
    m_card->setMinimumWidth(340);
    m_card->setMaximumWidth(520);
    auto *lay = new QVBoxLayout(m_card);
    lay->setContentsMargins(28, 24, 28, 24);
    lay->setSpacing(18);
    auto *logo = new QLabel(m_card);
    logo->setPixmap(appLogo(80));
    logo->setAlignment(Qt::AlignCenter);
    lay->addWidget(logo);
    auto *text = new QLabel(message, m_card);
    text->setObjectName(QStringLiteral("alertMessage"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color:#000;font-size:16px;"));
    lay->addWidget(text);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch();
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *b = blackButton(buttons[i], 40, 6, 15, m_card);
        connect(b, &QPushButton::clicked, this, [this, i] { finishWith(m_actions.value(i)); });
        row->addWidget(b);
    }
    row->addStretch();
    lay->addLayout(row);
    outer->addWidget(m_card);
}

void MessageAlert::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // fadeAlertAnimation: a plain 200 ms fade.
    auto *fx = new QGraphicsOpacityEffect(m_card);
    m_card->setGraphicsEffect(fx);
    auto *anim = new QPropertyAnimation(fx, "opacity", this);
    anim->setDuration(200);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    connect(anim, &QPropertyAnimation::finished, m_card, [this] { m_card->setGraphicsEffect(nullptr); });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void MessageAlert::finishWith(const std::function<void()> &action)
{
    if (m_done)
        return;
    m_done = true;
    close();
    if (action)
        action();
}

bool MessageAlert::press(const QString &caption)
{
    const int i = int(m_buttons.indexOf(caption));
    if (i < 0)
        return false;
    finishWith(m_actions.value(i));
    return true;
}

void MessageAlert::mousePressEvent(QMouseEvent *e)
{
    if (!m_card->geometry().contains(e->position().toPoint()))
        finishWith(m_onDismiss);
}

MessageAlert *MessageAlert::show(QWidget *context, const QString &message, std::function<void()> onClose)
{
    auto *a = new MessageAlert(context, message, {QStringLiteral("CLOSE")}, {onClose}, onClose);
    a->open();
    return a;
}

MessageAlert *MessageAlert::confirm(QWidget *context, const QString &message, std::function<void()> onYes,
                                    std::function<void()> onNo, const QString &noText, const QString &yesText)
{
    auto *a = new MessageAlert(context, message, {noText, yesText}, {onNo, onYes}, onNo);
    a->open();
    return a;
}

PlainDialog::PlainDialog(QWidget *context, const QString &message, const QStringList &buttons,
                         QList<std::function<void()>> actions)
    : QDialog(overlayParent(context)), m_message(message), m_buttons(buttons), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("PlainDialog"));
    coverWindow(this, overlayParent(context));
    setStyleSheet(QStringLiteral("#PlainDialog{background:rgba(0,0,0,110);}"));
    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("plainCard"));
    m_card->setStyleSheet(QStringLiteral("#plainCard{background:#fff;border-radius:16px;}"));
    auto *lay = new QVBoxLayout(m_card);
    lay->setContentsMargins(30, 26, 30, 26);
    lay->setSpacing(20);
    auto *text = new QLabel(message, m_card);
    text->setObjectName(QStringLiteral("plainMessage"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color:#000;font-size:17px;font-weight:700;"));
    lay->addWidget(text);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *b = blackButton(buttons[i], 44, 8, 16, m_card);
        b->setFixedWidth(250);
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (m_done)
                return;
            m_done = true;
            close();
            if (auto a = m_actions.value(i))
                a();
        });
        row->addWidget(b);
    }
    lay->addLayout(row);
    outer->addWidget(m_card);
}

bool PlainDialog::press(const QString &caption)
{
    const int i = int(m_buttons.indexOf(caption));
    if (i < 0 || m_done)
        return false;
    m_done = true;
    close();
    if (auto a = m_actions.value(i))
        a();
    return true;
}

void PlainDialog::mousePressEvent(QMouseEvent *e)
{
    if (!m_card->geometry().contains(e->position().toPoint()) && !m_done) {
        m_done = true;
        close();
    }
}

PlainDialog *PlainDialog::show(QWidget *context, const QString &message, std::function<void()> onOkay, const QString &okayText)
{
    auto *d = new PlainDialog(context, message, {okayText}, {onOkay});
    d->open();
    return d;
}

PlainDialog *PlainDialog::confirm(QWidget *context, const QString &message, std::function<void()> onYes, std::function<void()> onNo)
{
    auto *d = new PlainDialog(context, message, {QStringLiteral("No"), QStringLiteral("Yes")}, {onNo, onYes});
    d->open();
    return d;
}

} // namespace orvane::ui
