/*
 * Runs the one-time-code dialog: it builds the card, counts down to the moment a new code may be
 * asked for, and passes the typed code to the caller's check. Nothing here waits for a result; the
 * caller reports back through showRefusal(), codeNotSent() or verified(). The retry function and
 * the countdown together decide what the link label offers, with a stored retry outranking the
 * seconds left, so updateCountdown() has to run after either of them changes.
 */
#include "LeadCodeDialog.h"

#include "ui/OtpField.h"
#include "ui/Look.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::leads {

namespace {
// Goes into a dialog's timer only while that dialog is being built, so a new value reaches dialogs
// opened afterwards and not one already counting.
int g_leadCodeTickMs = 1000;
// The card's corners: the panel rounds the top, "Verify OTP" the foot.
constexpr qreal kCorner = ui::Theme::Metric::CardRadius;
}

// Zero or a negative step falls back to 1000 ms, since a timer with interval 0 would fire without
// a pause.
void LeadCodeDialog::setTickMs(int ms) { g_leadCodeTickMs = ms > 0 ? ms : 1000; }
int LeadCodeDialog::tickMs() { return g_leadCodeTickMs; }

LeadCodeDialog *LeadCodeDialog::open(QWidget *context, const Texts &texts, Check check, Resend resend)
{
    auto *d = new LeadCodeDialog(context, texts, std::move(check), std::move(resend));
    // The static open() of this class hides QDialog::open(), hence the qualified call. It returns
    // at once, without waiting for the dialog to close.
    d->QDialog::open();
    return d;
}

LeadCodeDialog::LeadCodeDialog(QWidget *context, const Texts &texts, Check check, Resend resend)
    : ui::OverlayDialog(context, QSize(360, 320)), m_texts(texts), m_check(std::move(check)),
      m_resend(std::move(resend))
{
    setObjectName(QStringLiteral("LeadCodeDialog"));
    // The dialog frees itself after closing, so whoever keeps the returned pointer needs a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("codeCard"));
    // The height is the panel's 240 plus the 44 of the bar below it; change the three together.
    card->setFixedSize(300, 284);
    setCard(card);
    auto *cl = new QVBoxLayout(card);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    auto *panel = new QWidget(card);
    panel->setObjectName(QStringLiteral("codePanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(panel, ui::CardFrame::look(QStringLiteral("codePanel"),
                                           ui::CardFrame::Shape().cornersEach(kCorner, kCorner, 0, 0).noBorderRule()));
    panel->setFixedHeight(240);
    auto *pl = new QVBoxLayout(panel);
    pl->setContentsMargins(14, 12, 14, 12);
    pl->setSpacing(8);
    pl->addStretch(1);
    auto *title = ui::plainLabel(texts.title, panel);
    title->setAlignment(Qt::AlignCenter);
    ui::setLook(title, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Ink).font(16, 600));
    pl->addWidget(title);
    auto *notice = ui::plainLabel(texts.notice, panel);
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    ui::setLook(notice, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Ink).font(15));
    pl->addWidget(notice);
    m_code = new ui::OtpField(4, panel);
    pl->addWidget(m_code, 0, Qt::AlignHCenter);
    m_codeMessage = new QLabel(QStringLiteral("Please enter OTP code."), panel);
    m_codeMessage->setAlignment(Qt::AlignCenter);
    ui::setLook(m_codeMessage, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Danger).font(12));
    m_codeMessage->hide();
    pl->addWidget(m_codeMessage);
    auto *again = new QHBoxLayout;
    again->addStretch(1);
    auto *didnt = new QLabel(QStringLiteral("Didn't receive the code"), panel);
    ui::setLook(didnt, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Ink).font(14));
    again->addWidget(didnt);
    m_countdownLabel = ui::richLabel(QString(), panel);
    m_countdownLabel->setObjectName(QStringLiteral("codeCountdown"));
    m_countdownLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The constructor's parameter `resend` hides the method of that name, so this-> is needed.
    // Both links land here, and resend() tells them apart by m_retry, not by the href.
    connect(m_countdownLabel, &QLabel::linkActivated, this, [this] { this->resend(); });
    again->addWidget(m_countdownLabel);
    again->addStretch(1);
    pl->addLayout(again);
    m_error = ui::plainLabel(QString(), panel);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    ui::setLook(m_error, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Danger).font(15));
    m_error->hide();
    pl->addWidget(m_error);
    pl->addStretch(1);
    cl->addWidget(panel);
    auto *bar = new ui::PrimaryButton(QStringLiteral("Verify OTP"), card, [this] { verify(); },
                                      ui::ButtonShape().tall(44).plainWidth().cornersEach(0, 0, kCorner, kCorner).pad(-1, -1)
                                          .caption(15, ui::Theme::Weight::SemiBold));
    setConfirmButton(bar); // Enter in the code boxes is "Verify OTP"
    cl->addWidget(bar);
    outer->addWidget(card);

    // Typing drops the last refusal. The short-code hint goes at the same length of 3 that
    // verify() asks for, so the two limits belong together.
    connect(m_code, &ui::OtpField::textChanged, this, [this](const QString &) {
        showRefusal(QString());
        if (m_code->text().size() >= 3)
            m_codeMessage->hide();
    });
    m_timer.setInterval(g_leadCodeTickMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_timer.start();
    // Shows the starting 30 now, as the first tick is a whole interval away.
    updateCountdown();
    m_code->setFocus();
}

void LeadCodeDialog::closeEvent(QCloseEvent *e)
{
    // Deletion after closing is left to the event loop, so the timer is stopped here and cannot
    // tick in between.
    m_timer.stop();
    ui::OverlayDialog::closeEvent(e);
}

// The step from 1 to 0 turns the label into Resend, but the timer stops one tick later, so
// isCounting() stays true for that last interval.
void LeadCodeDialog::tick()
{
    if (m_countdown <= 0) {
        m_timer.stop();
        return;
    }
    --m_countdown;
    updateCountdown();
}

void LeadCodeDialog::updateCountdown()
{
    if (m_retry)
        m_countdownLabel->setText(QStringLiteral("<a href=\"retry\" style=\"color:%1;text-decoration:none;\"><b>&nbsp;Retry</b></a>").arg(ui::Theme::css(ui::Role::Info)));
    else if (m_countdown > 0)
        m_countdownLabel->setText(QStringLiteral("<b>&nbsp;%1</b>").arg(m_countdown));
    else
        m_countdownLabel->setText(QStringLiteral("<a href=\"resend\" style=\"color:%1;text-decoration:none;\"><b>&nbsp;Resend</b></a>").arg(ui::Theme::css(ui::Role::Info)));
    m_countdownLabel->setCursor(m_countdown > 0 && !m_retry ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

QString LeadCodeDialog::countdownText() const
{
    if (m_retry)
        return QStringLiteral(" Retry");
    return m_countdown > 0 ? QStringLiteral(" %1").arg(m_countdown) : QStringLiteral(" Resend");
}

// isHidden() asks about the label itself, so the answer also holds while the dialog is not on
// screen.
QString LeadCodeDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

QString LeadCodeDialog::codeMessage() const { return m_codeMessage->isHidden() ? QString() : m_codeMessage->text(); }

void LeadCodeDialog::setCode(const QString &code) { m_code->setText(code); }

void LeadCodeDialog::resend()
{
    if (m_retry) {
        // The code was not sent: ask for it again, and count down anew.
        const std::function<void()> retry = std::move(m_retry);
        // The retry is moved to a local before it runs, because it may lead straight back to
        // codeNotSent(), which stores a new one. A moved-from function has unspecified content, so
        // the null is what makes offersRetry() false.
        m_retry = nullptr;
        showRefusal(QString());
        retry();
    } else if (m_countdown > 0) {
        return; // offered only at 0
    } else if (m_resend) {
        m_resend();
    }
    m_countdown = 30;
    updateCountdown();
    // Starting a timer that still runs begins a full interval again, so the first second is not
    // cut short.
    m_timer.start();
}

void LeadCodeDialog::verify()
{
    showRefusal(QString());
    if (m_code->text().size() < 3) {
        m_codeMessage->show();
        return;
    }
    m_codeMessage->hide();
    if (m_check)
        m_check(this, m_code->text());
}

// An empty message hides the line, so clearing and showing share this one call.
void LeadCodeDialog::showRefusal(const QString &message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

void LeadCodeDialog::codeNotSent(const QString &reason, std::function<void()> retry)
{
    m_timer.stop();
    // An empty `retry` is replaced by a function that does nothing, because m_retry must hold
    // something for Retry to show. This has to come before updateCountdown(), which reads it.
    m_retry = retry ? std::move(retry) : std::function<void()>([] {});
    showRefusal(reason);
    updateCountdown();
}

void LeadCodeDialog::verified() { close(); }

} // namespace orvane::leads
