/*
 * Builds a card from its Options, top to bottom: title, scrolling body, and a button row that
 * stays hidden until addButton() fills it. Buttons and captions sit in two lists with matching
 * positions, so press() finds a button by caption and clicks it through the same handler as the
 * pointer. The cross, a closing button, Escape and a tap outside lead to finish(), where m_done
 * lets the closing steps run once and silences later clicks.
 */
#include "ui/CardDialog.h"
#include "ui/Look.h"

#include "ui/PlainText.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {

// The body's scroll area: as tall as the body wants, so a card that fits the
// window looks as if nothing scrolled; the card's layout may squeeze it down
// to a few lines when the window is too low, and the body scrolls then.
class CardBodyScroll : public QScrollArea {
public:
    explicit CardBodyScroll(QWidget *parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLook(this, Look(QStringLiteral("QScrollArea")).clear().noBorder());
        viewport()->setAutoFillBackground(false);
    }

    // QScrollArea caps its own hint at a few dozen text lines, which would make a tall body scroll
    // even in a window with room for it. This one asks for the body's full size, plus the bar
    // while that shows.
    QSize sizeHint() const override
    {
        QWidget *w = widget();
        return w ? w->sizeHint() + QSize(barWidth(), 0) : QSize();
    }
    QSize minimumSizeHint() const override
    {
        QWidget *w = widget();
        if (!w)
            return QSize();
        // The width may not shrink below what the body needs, as there is no horizontal bar to
        // reach the rest. The height may: a body 300 high can be squeezed to 80, while one 50 high
        // keeps its 50.
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        return QSize(least.width() + barWidth(), qMin(w->sizeHint().height(), 80));
    }
    bool hasHeightForWidth() const override { return widget() && widget()->hasHeightForWidth(); }
    // Wrapped text gets taller as it narrows, so the body is asked about the width left beside the
    // bar: 400 with a bar of 14 asks for 386. -1 is QWidget's answer for no such dependency.
    int heightForWidth(int width) const override
    {
        QWidget *w = widget();
        return w ? w->heightForWidth(width - barWidth()) : -1;
    }

private:
    int barWidth() const { return verticalScrollBar()->isVisible() ? verticalScrollBar()->sizeHint().width() : 0; }
};

QFont cardFont(int pixelSize, int weight)
{
    QFont f(appFontFamily());
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

// The black button and the outlined one are the kit's; a button of another
// fill is drawn the same way in its roles, a shade lighter under the pointer.
// Tab's ring marks the focus, not the style.
QList<Look> buttonLook(const CardDialog::ButtonLook &look)
{
    // The framed case is tested first, so outline() never reaches the fill checks. black() matches
    // the kit's primary button, and another filled() pair gets the hand-built look at the end,
    // with a hover fill 15 % brighter and its own focus rule.
    const ButtonShape shape = ButtonShape().corners(Theme::Metric::SmallButtonRadius).pad(0, 18).noFocusFrame();
    const Look focus = Look(QStringLiteral("QPushButton:focus")).set(QStringLiteral("outline"), QStringLiteral("none"));
    if (look.framed)
        return OutlinedButton::look(ButtonShape(shape).inked(look.text).pressed(Role::LightDivider)
                                        .whenDisabled(std::nullopt, Role::FaintInk, Role::Outline),
                                    look.fill);
    if (look.fill == Role::Primary && look.text == Role::OnPrimary)
        return PrimaryButton::look(ButtonShape(shape).hover(Role::PrimaryPressed).whenDisabled(Role::Outline, Role::LightDivider));
    return {Look(QStringLiteral("QPushButton")).fill(look.fill).ink(look.text).noBorder().radius(shape.radius)
                .padding(shape.padV, shape.padH)
                .on(QStringLiteral(":hover"), Look().fill(Theme::color(look.fill).lighter(115)))
                .on(QStringLiteral(":disabled"), Look().fill(Role::Outline).ink(Role::LightDivider)),
            focus};
}

} // namespace

CardDialog::CardDialog(QWidget *context, const Options &options)
    : OverlayDialog(context, options.standAloneSize), m_options(options)
{
    setObjectName(options.objectName.isEmpty() ? QStringLiteral("CardDialog") : options.objectName);
    setScrimAlpha(options.scrimAlpha);

    auto *outer = new QVBoxLayout(this);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("cardDialogCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    const qreal r = options.radius;
    // Both rules are set on the card. The second finds its row by object name, which buildTitle()
    // gives only to a band, and rounds just the upper corners so that the band follows the card's
    // outline.
    setLook(m_card, {CardFrame::look(QStringLiteral("cardDialogCard"), CardShape().corners(r).noBorderRule()),
                     CardFrame::look(QStringLiteral("cardDialogTitle"),
                                     CardShape().filled(Role::Primary).noBorderRule().cornersEach(r, r, 0, 0))});
    if (options.width > 0)
        m_card->setFixedWidth(options.width);
    if (options.maxWidth > 0)
        m_card->setMaximumWidth(options.maxWidth);
    setCard(m_card);

    auto *v = new QVBoxLayout(m_card);
    v->setContentsMargins(options.margins);
    v->setSpacing(options.spacing);
    buildTitle(v);

    m_scroll = new CardBodyScroll(m_card);
    m_bodyWidget = new QWidget(m_scroll);
    m_bodyWidget->setObjectName(QStringLiteral("cardDialogBody"));
    m_body = new QVBoxLayout(m_bodyWidget);
    m_body->setContentsMargins(options.bodyMargins);
    m_body->setSpacing(options.bodySpacing);
    m_scroll->setWidget(m_bodyWidget);
    m_bodyWidget->setAutoFillBackground(false); // the card's white shows through (setWidget turned it on)
    v->addWidget(m_scroll, 1);

    m_buttonRow = new QWidget(m_card);
    m_buttons = new QHBoxLayout(m_buttonRow);
    m_buttons->setContentsMargins(options.buttonMargins);
    m_buttons->setSpacing(options.buttonSpacing);
    // Equal stretches at both ends keep the buttons centred; addButton() relies on the last item
    // being one of them.
    if (!options.buttonsFill) {
        m_buttons->addStretch(1);
        m_buttons->addStretch(1);
    }
    m_buttonRow->hide(); // until it has a button
    v->addWidget(m_buttonRow);

    // The card keeps its own size in the middle of the dimmed window.
    outer->addWidget(m_card, 0, Qt::AlignCenter);
}

void CardDialog::buildTitle(QVBoxLayout *into)
{
    // A header replaces the whole title row, so title and closeIcon have no effect beside it.
    // Reparenting makes the card its owner. An empty title also returns before the cross is built.
    if (m_options.header) {
        m_options.header->setParent(m_card);
        into->addWidget(m_options.header);
        return;
    }
    if (m_options.title.isEmpty())
        return;
    const bool band = m_options.titleLook == TitleLook::Band;
    auto *row = new QWidget(m_card);
    row->setObjectName(band ? QStringLiteral("cardDialogTitle") : QStringLiteral("cardDialogHeading"));
    row->setAttribute(Qt::WA_StyledBackground);
    if (m_options.titleHeight > 0)
        row->setMinimumHeight(m_options.titleHeight);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(m_options.titleMargins);
    const QColor ink = band ? QColor(Qt::white) : QColor(Qt::black);
    auto *title = plainLabel(m_options.title, row);
    title->setObjectName(QStringLiteral("cardDialogTitleText"));
    title->setWordWrap(true);
    title->setFont(cardFont(m_options.titleSize, m_options.titleWeight));
    setLook(title, Look().ink(band ? Role::OnPrimary : Role::Ink).clear());
    title->setAlignment(m_options.closeIcon ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    h->addWidget(title, 1);
    if (m_options.closeIcon) {
        auto *cross = iconButton(QStringLiteral("close"), QStringLiteral("Close"), 22, ink, row);
        cross->setObjectName(QStringLiteral("cancelIcon"));
        // Connected straight to finish(), so the cross closes the card even when closeOnOutsideTap
        // is off.
        connect(cross, &QToolButton::clicked, this, &CardDialog::finish);
        h->addWidget(cross);
    }
    into->addWidget(row);
    if (m_options.titleLook == TitleLook::HeadingRule) {
        auto *rule = new QFrame(m_card);
        rule->setFixedHeight(1);
        setLook(rule, Look().fill(Role::SoftOutline).noBorder());
        into->addWidget(rule);
    }
}

void CardDialog::present() { QDialog::open(); }

QPushButton *CardDialog::addButton(const QString &caption, std::function<void()> onTap, ButtonLook look, bool closes)
{
    auto *b = new QPushButton(caption, m_buttonRow);
    b->setObjectName(caption);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(cardFont(m_options.buttonFontSize, 600));
    b->setFixedHeight(m_options.buttonHeight);
    if (m_options.buttonWidth > 0)
        b->setFixedWidth(m_options.buttonWidth);
    else
        b->setMinimumWidth(110);
    setLook(b, buttonLook(look));
    // Centred buttons go in before the trailing stretch, which keeps the order of the calls: with
    // two stretches the first lands at index 1, the next at index 2.
    if (m_options.buttonsFill)
        m_buttons->addWidget(b, 1);
    else
        m_buttons->insertWidget(m_buttons->count() - 1, b);
    m_buttonRow->show();
    m_buttonList.append(b);
    m_captions.append(caption);
    connect(b, &QPushButton::clicked, this, [this, onTap = std::move(onTap), closes] {
        if (m_done)
            return;
        // Closing comes first, so onTap can open another dialog with this one already hidden. The
        // deletion is deferred, so this handler and its onTap outlive finish().
        if (closes)
            finish();
        if (onTap)
            onTap();
    });
    return b;
}

QPushButton *CardDialog::button(const QString &caption) const
{
    // The stored captions are searched, not the buttons' present text. With duplicate captions
    // only the first button is found.
    const int at = int(m_captions.indexOf(caption));
    return at < 0 ? nullptr : m_buttonList.at(at);
}

bool CardDialog::press(const QString &caption)
{
    QPushButton *b = button(caption);
    if (!b || !b->isEnabled() || m_done)
        return false;
    // click() runs the handler before it returns, so the action has already run when the caller
    // gets true.
    b->click();
    return true;
}

void CardDialog::finish()
{
    if (m_done)
        return;
    // Set before done(), because that emits finished() at once and a slot calling finish() again
    // must find the flag up. The result is Rejected whichever way the card closes; a button's
    // choice is reported through its onTap alone.
    m_done = true;
    QDialog::done(QDialog::Rejected); // hides, emits finished(), deletes later (WA_DeleteOnClose)
    closing();
    Q_EMIT closed();
}

// QDialog routes Escape and a window close request here. With the option off the card simply stays
// open, and the cross or a closing button still ends it through finish().
void CardDialog::reject()
{
    if (m_options.closeOnOutsideTap)
        finish();
}

// Raising the flag without closing makes later clicks and finish() return early, so no onTap,
// closing() or closed() runs after this.
void CardDialog::dropCallbacks() { m_done = true; }

void CardDialog::outsideTapped()
{
    if (m_options.closeOnOutsideTap)
        finish();
}

} // namespace orvane::ui
