#include "ui/Alerts.h"

#include "ui/LogoView.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace orvane::ui {

QPixmap appLogo(int height)
{
    // Drawn once per height: every alert shows it.
    static QHash<int, QPixmap> drawn;
    if (const auto it = drawn.constFind(height); it != drawn.constEnd())
        return *it;
    // The logo is square.
    const QPixmap pm = QPixmap::fromImage(drawAppLogo(QSize(qMax(1, height), qMax(1, height))));
    drawn.insert(height, pm);
    return pm;
}

static QWidget *overlayParent(QWidget *context)
{
    return context ? context->window() : nullptr;
}

static QPushButton *blackButton(const QString &text, int height, int radius, int fontSize, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(height);
    QFont f(appFontFamily());
    f.setPixelSize(fontSize);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;border-radius:%1px;"
                                    "padding:0 22px;}QPushButton:hover{background:#222;}"
                                    "QPushButton:focus{outline:none;}")
                         .arg(radius));
    return b;
}

QVariantAnimation *fadeAlertAnimation(QObject *owner, bool fadeIn, std::function<void(qreal)> apply,
                                      std::function<void()> finished)
{
    auto *anim = new QVariantAnimation(owner);
    anim->setDuration(fadeAlertDurationMs);
    anim->setStartValue(fadeIn ? 0.0 : 1.0);
    anim->setEndValue(fadeIn ? 1.0 : 0.0);
    if (apply)
        QObject::connect(anim, &QVariantAnimation::valueChanged, owner, [apply](const QVariant &v) { apply(v.toReal()); });
    if (finished)
        QObject::connect(anim, &QVariantAnimation::finished, owner, finished);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    return anim;
}

namespace {
// What stays on screen for the fade-out after an alert has closed: a picture of
// it that fades away and takes no input, so the closed alert is gone at once
// for everybody else.
class FadeGhost : public QWidget {
public:
    FadeGhost(const QPixmap &picture, const QRect &geometry)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
          m_picture(picture)
    {
        setObjectName(QStringLiteral("AlertFadeGhost"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_DeleteOnClose);
        setGeometry(geometry);
        show();
        fadeAlertAnimation(
            this, false,
            [this](qreal o) {
                m_opacity = o;
                update();
            },
            [this] { close(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(m_opacity);
        p.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    qreal m_opacity = 1.0;
};

void fadeOut(QWidget *dialog)
{
    if (!dialog->isVisible() || dialog->width() <= 0)
        return;
    new FadeGhost(dialog->grab(), dialog->geometry());
}
} // namespace

// ---- MessageAlert --------------------------------------------------------------

MessageAlert::MessageAlert(QWidget *context, const QString &message, const QStringList &buttons,
                           QList<std::function<void()>> actions, std::function<void()> onDismiss)
    : OverlayDialog(overlayParent(context)), m_message(message), m_buttons(buttons), m_actions(std::move(actions)),
      m_onDismiss(std::move(onDismiss))
{
    setObjectName(QStringLiteral("MessageAlert"));
    setScrimAlpha(0);
    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("alertCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#alertCard{background:#fff;border-radius:12px;}"));
    m_card->setMinimumWidth(360);
    m_card->setMaximumWidth(520);
    auto *lay = new QVBoxLayout(m_card);
    lay->setContentsMargins(28, 26, 28, 24);
    lay->setSpacing(18);
    auto *logo = new QLabel(m_card);
    logo->setObjectName(QStringLiteral("alertLogo"));
    logo->setPixmap(appLogo(80));
    logo->setAlignment(Qt::AlignCenter);
    lay->addWidget(logo);
    auto *text = new QLabel(message, m_card);
    text->setObjectName(QStringLiteral("alertMessage"));
    text->setTextFormat(Qt::PlainText); // a server message is never markup
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    QFont f(appFontFamily());
    f.setPixelSize(16);
    text->setFont(f);
    text->setStyleSheet(QStringLiteral("color:#000;"));
    lay->addWidget(text);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch();
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *b = blackButton(buttons[i], 40, 6, 15, m_card);
        b->setMinimumWidth(110);
        connect(b, &QPushButton::clicked, this, [this, i] { finishWith(m_actions.value(i)); });
        row->addWidget(b);
    }
    row->addStretch();
    lay->addLayout(row);
    outer->addWidget(m_card);
}

void MessageAlert::setFade(qreal f)
{
    m_fade = f;
    if (auto *fx = qobject_cast<QGraphicsOpacityEffect *>(m_card->graphicsEffect()))
        fx->setOpacity(f);
    setScrimAlpha(qRound(0.87 * 255 * f)); // the overlay fades with the card
}

void MessageAlert::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_fade >= 1.0)
        return;
    // The overlay and the card fade in together.
    auto *fx = new QGraphicsOpacityEffect(m_card);
    fx->setOpacity(m_fade);
    m_card->setGraphicsEffect(fx);
    fadeAlertAnimation(
        this, true, [this](qreal o) { setFade(o); },
        [this] {
            setFade(1.0);
            m_card->setGraphicsEffect(nullptr);
        });
}

void MessageAlert::finishWith(const std::function<void()> &action)
{
    if (m_done)
        return;
    m_done = true;
    fadeOut(this);
    hide(); // hidden first: closing then never asks reject() again
    close();
    if (action)
        action();
}

void MessageAlert::reject() { finishWith(m_onDismiss); }

bool MessageAlert::press(const QString &caption)
{
    const int i = int(m_buttons.indexOf(caption));
    if (i < 0 || m_done)
        return false;
    finishWith(m_actions.value(i));
    return true;
}

void MessageAlert::outsideTapped() { finishWith(m_onDismiss); }

MessageAlert *MessageAlert::show(QWidget *context, const QString &message, std::function<void()> onClose)
{
    auto *a = new MessageAlert(context, message, {QStringLiteral("CLOSE")}, {onClose}, onClose);
    a->open();
    return a;
}

MessageAlert *MessageAlert::single(QWidget *context, const QString &message, const QString &buttonText,
                                   std::function<void()> onClose)
{
    auto *a = new MessageAlert(context, message, {buttonText}, {onClose}, onClose);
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

// ---- PlainDialog ---------------------------------------------------------------

PlainDialog::PlainDialog(QWidget *context, const QString &message, const QStringList &buttons,
                         QList<std::function<void()>> actions)
    : OverlayDialog(overlayParent(context)), m_message(message), m_buttons(buttons), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("PlainDialog"));
    setScrimAlpha(138);
    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("plainCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#plainCard{background:#fff;border-radius:16px;}"));
    m_card->setMaximumWidth(620);
    auto *lay = new QVBoxLayout(m_card);
    lay->setContentsMargins(32, 30, 32, 28);
    lay->setSpacing(24);
    auto *text = new QLabel(message, m_card);
    text->setObjectName(QStringLiteral("plainMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    QFont f(appFontFamily());
    f.setPixelSize(17);
    f.setWeight(QFont::Bold);
    text->setFont(f);
    text->setStyleSheet(QStringLiteral("color:#000;"));
    lay->addWidget(text);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addStretch();
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *b = blackButton(buttons[i], 44, 8, 16, m_card);
        b->setFixedWidth(250);
        connect(b, &QPushButton::clicked, this, [this, i] { finishWith(i); });
        row->addWidget(b);
    }
    row->addStretch();
    lay->addLayout(row);
    outer->addWidget(m_card);
}

void PlainDialog::finishWith(int index)
{
    if (m_done)
        return;
    m_done = true;
    hide();
    close();
    if (index >= 0)
        if (auto a = m_actions.value(index))
            a();
}

bool PlainDialog::press(const QString &caption)
{
    const int i = int(m_buttons.indexOf(caption));
    if (i < 0 || m_done)
        return false;
    finishWith(i);
    return true;
}

void PlainDialog::reject() { finishWith(-1); }

void PlainDialog::outsideTapped()
{
    finishWith(-1);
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
