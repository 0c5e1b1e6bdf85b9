#include "ui/Alerts.h"
#include "ui/Look.h"

#include "ui/LogoView.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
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

static QPushButton *blackButton(const QString &text, int height, int radius, int fontSize, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(height);
    QFont f(appFontFamily());
    f.setPixelSize(fontSize);
    b->setFont(f);
    // The kit's filled button, darker under the pointer; Tab's ring marks the focus, not the style.
    setLook(b, PrimaryButton::look(ButtonShape().corners(radius).pad(0, 22).hover(Role::Tooltip).noFocusFrame()));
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
// it that fades away over the live window beneath and takes no input, so the
// closed alert is gone at once for everybody else.
class FadeGhost : public QWidget {
public:
    FadeGhost(const QPixmap &picture, QWidget *under, const QRect &geometry)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
          m_picture(picture)
    {
        setObjectName(QStringLiteral("AlertFadeGhost"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_DeleteOnClose);
        m_under = new WindowPicture(this);
        connect(m_under, &WindowPicture::changed, this, qOverload<>(&QWidget::update));
        m_under->follow(under);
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
        p.drawPixmap(0, 0, m_under->picture());
        p.setOpacity(m_opacity);
        p.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    WindowPicture *m_under = nullptr;
    qreal m_opacity = 1.0;
};

void fadeOut(QWidget *dialog)
{
    if (!dialog->isVisible() || dialog->width() <= 0 || !dialog->parentWidget())
        return;
    const QPixmap picture = dialog->grab();
    QWidget *under = dialog->parentWidget();
    const QRect geometry = dialog->geometry();
    dialog->hide(); // the window's picture is taken without the alert
    new FadeGhost(picture, under, geometry);
}

// The message's scrolling area: no frame, the card's white, no sideways bar.
QScrollArea *messageScroll(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("alertMessageArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLook(area, Look(QStringLiteral("QScrollArea")).clear().noBorder());
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}
} // namespace

// ---- MessageAlert --------------------------------------------------------------

MessageAlert::MessageAlert(QWidget *context, const QString &message, const QStringList &buttons,
                           QList<std::function<void()>> actions)
    : OverlayDialog(context), m_message(message), m_buttons(buttons), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("MessageAlert"));
    setScrimAlpha(0);
    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("alertCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    setLook(m_card, CardFrame::look(QStringLiteral("alertCard"), CardShape().corners(12).noBorderRule()));
    auto *lay = new QVBoxLayout(m_card);
    lay->setContentsMargins(28, 26, 28, 24);
    lay->setSpacing(18);
    auto *logo = new QLabel(m_card);
    logo->setObjectName(QStringLiteral("alertLogo"));
    logo->setPixmap(appLogo(80));
    logo->setAlignment(Qt::AlignCenter);
    lay->addWidget(logo);
    m_titleLabel = new QLabel(m_card);
    m_titleLabel->setObjectName(QStringLiteral("alertTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont tf(appFontFamily());
    tf.setPixelSize(18);
    tf.setWeight(QFont::Bold);
    m_titleLabel->setFont(tf);
    setLook(m_titleLabel, Look().ink(Role::Ink));
    m_titleLabel->hide();
    lay->addWidget(m_titleLabel);
    m_text = new QLabel(message);
    m_text->setObjectName(QStringLiteral("alertMessage"));
    m_text->setTextFormat(Qt::PlainText); // a server message is never markup
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    QFont f(appFontFamily());
    f.setPixelSize(16);
    m_text->setFont(f);
    setLook(m_text, Look().ink(Role::Ink));
    m_messageArea = messageScroll(m_text, m_card);
    m_messageArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // as tall as fitMessage() says
    lay->addWidget(m_messageArea);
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
    outer->addWidget(m_card, 0, Qt::AlignCenter);
    fitMessage();
    // To a screen reader: the alert's title (the program's name while it
    // has none) with the message as its description.
    setAccessibleName(QGuiApplication::applicationDisplayName());
    setAccessibleDescription(message);
}

MessageAlert *MessageAlert::setTitle(const QString &title)
{
    m_title = title;
    m_titleLabel->setText(title);
    m_titleLabel->setVisible(!title.isEmpty());
    setAccessibleName(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    fitMessage();
    return this;
}

MessageAlert *MessageAlert::setDismissible(bool dismissible)
{
    m_dismissible = dismissible;
    return this;
}

namespace {
constexpr int kAlertCardNarrowest = 360;
constexpr int kAlertCardWidest = 520;
constexpr int kAlertSideMargin = 28; // the card's own margin, left and right
constexpr int kAlertWindowMargin = 24; // kept free around the card

// The width of `text` on one line per line it has.
int oneLineWidth(const QLabel *label, const QString &text)
{
    const QFontMetrics fm(label->font());
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}
} // namespace

void MessageAlert::fitMessage()
{
    // The card is as wide as its message asks, between its narrowest and its
    // widest and never wider than the window leaves room for; the message is
    // then measured at the very width it gets there, so a text that wraps
    // gets every line it needs. Only a message taller than the window leaves
    // room for scrolls, in an area that leaves room for logo, title and buttons.
    QWidget *window = parentWidget();
    const int roomAcross = window ? window->width() - 2 * kAlertWindowMargin : kAlertCardWidest;
    const int widest = qMax(kAlertCardNarrowest, qMin(kAlertCardWidest, roomAcross));
    int asked = oneLineWidth(m_text, m_message);
    if (!m_title.isEmpty())
        asked = qMax(asked, oneLineWidth(m_titleLabel, m_title));
    const int cardWidth = qBound(kAlertCardNarrowest, asked + 2 * kAlertSideMargin + 2, widest);
    m_card->setFixedWidth(cardWidth);
    const int width = cardWidth - 2 * kAlertSideMargin;
    const int room = window ? window->height() : height();
    const int reserved = 80 + 26 + 24 + 18 * 3 + 40 + (m_title.isEmpty() ? 0 : m_titleLabel->heightForWidth(width) + 18) + 80;
    const int limit = qMax(80, room - reserved);
    const int wanted = qMax(m_text->heightForWidth(width), m_text->fontMetrics().height());
    // A text that fits has no scroll bar, which would take its width and
    // wrap it once more; one that does not is measured beside the bar.
    const bool scrolls = wanted > limit;
    m_messageArea->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_messageArea->setFixedHeight(scrolls ? limit : wanted);
}

void MessageAlert::windowChanged() { fitMessage(); }

void MessageAlert::setFade(qreal f)
{
    m_fade = f;
    if (auto *fx = qobject_cast<QGraphicsOpacityEffect *>(m_card->graphicsEffect()))
        fx->setOpacity(f);
    setScrimAlpha(qRound(0.87 * 255 * f)); // the overlay fades with the card
}

void MessageAlert::showEvent(QShowEvent *e)
{
    fitMessage(); // the window may have changed size since the alert was made
    OverlayDialog::showEvent(e);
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

void MessageAlert::reject() { finishWith({}); }

void MessageAlert::dropCallbacks()
{
    m_done = true;
    m_actions.clear();
}

bool MessageAlert::press(const QString &caption)
{
    const int i = int(m_buttons.indexOf(caption));
    if (i < 0 || m_done)
        return false;
    finishWith(m_actions.value(i));
    return true;
}

void MessageAlert::outsideTapped()
{
    if (m_dismissible)
        finishWith({});
}

MessageAlert *MessageAlert::show(QWidget *context, const QString &message, std::function<void()> onClose)
{
    auto *a = new MessageAlert(context, message, {QStringLiteral("CLOSE")}, {onClose});
    a->open();
    return a;
}

MessageAlert *MessageAlert::single(QWidget *context, const QString &message, const QString &buttonText,
                                   std::function<void()> onClose)
{
    auto *a = new MessageAlert(context, message, {buttonText}, {onClose});
    a->open();
    return a;
}

MessageAlert *MessageAlert::confirm(QWidget *context, const QString &message, std::function<void()> onYes,
                                    std::function<void()> onNo, const QString &noText, const QString &yesText)
{
    auto *a = new MessageAlert(context, message, {noText, yesText}, {onNo, onYes});
    a->open();
    return a;
}

// ---- PlainDialog ---------------------------------------------------------------

PlainDialog::PlainDialog(QWidget *context, const QString &message, const QStringList &buttons,
                         QList<std::function<void()>> actions)
    : OverlayDialog(context), m_message(message), m_buttons(buttons), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("PlainDialog"));
    setScrimAlpha(138);
    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("plainCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    setLook(m_card, CardFrame::look(QStringLiteral("plainCard"), CardShape().corners(16).noBorderRule()));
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
    setLook(text, Look().ink(Role::Ink));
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
    if (m_dismissible)
        finishWith(-1);
}

PlainDialog *PlainDialog::setDismissible(bool dismissible)
{
    m_dismissible = dismissible;
    return this;
}

void PlainDialog::dropCallbacks()
{
    m_done = true;
    m_actions.clear();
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
