/*
 * Builds the wizard's two-card choice pages and routes each tap to the next page. The shared base
 * class lays out a heading, a prompt and two cards, while the derived constructors supply the
 * texts and the callbacks. The first page writes the chosen party into a copy of the context and
 * pushes the second page with it; the second passes that context on and, for quantity orders,
 * picks the target page by party. Nothing is stored beyond the context handed along.
 */
#include "WoChoiceScreens.h"

#include "WoHeaderView.h"
#include "WoWidgets.h"
#include "ui/kit/Kit.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::workorders {

namespace {

// A bordered, rounded white card, 500 x 140; the whole card is the tap target.
QPushButton *choiceCard(const QString &title, const QString &text, QWidget *parent)
{
    auto *card = new QPushButton(parent);
    card->setObjectName(QStringLiteral("choiceCard"));
    // The key that WoChoiceScreen::card() searches by. The visible title is a child label, so the
    // button's own text stays empty, which is also why it needs an accessible name.
    card->setProperty("cardTitle", title);
    card->setAccessibleName(title);
    card->setFixedSize(500, 140);
    card->setCursor(Qt::PointingHandCursor);
    ui::ButtonShape shape = ui::ButtonShape()
                                .corners(12)
                                .pad(-1, -1)
                                .outlined(ui::Role::Outline)
                                .hoverOutlined(ui::Role::Primary, 1.5)
                                .hover(ui::Role::WorkOrderCardHover);
    // Must match the object name set above, or the look no longer applies to the card.
    shape.selector = QStringLiteral("QPushButton#choiceCard");
    ui::setLook(card, ui::OutlinedButton::look(shape, ui::Role::Card, ui::Role::Ink));
    auto *lay = new QVBoxLayout(card);
    lay->setContentsMargins(24, 16, 24, 16);
    lay->setSpacing(8);
    ui::AppText::Style ts;
    ts.fontSize = 20;
    ts.weight = 700;
    ts.align = Qt::AlignCenter;
    auto *t = new ui::AppText(title, ts, card);
    ui::AppText::Style bs;
    bs.fontSize = 15;
    bs.wrap = true;
    bs.align = Qt::AlignCenter;
    bs.color = ui::Theme::color(ui::Role::DarkInk);
    auto *b = new ui::AppText(text, bs, card);
    // Mouse events over the two texts go to the button beneath, so hover and clicks work across
    // the whole card.
    for (QWidget *w : {static_cast<QWidget *>(t), static_cast<QWidget *>(b)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    lay->addStretch();
    lay->addWidget(t);
    lay->addWidget(b);
    lay->addStretch();
    return card;
}

} // namespace

// Keeps the prompt only; the page has no content until the derived constructor calls setCards().
WoChoiceScreen::WoChoiceScreen(WizardContext ctx, const QString &objectName, const QString &prompt, QWidget *parent)
    : WizardScreen(std::move(ctx), objectName, parent), m_prompt(prompt)
{
}

// Call once per screen: each call adds another scroll area to the body and appends two more cards
// to m_cards.
void WoChoiceScreen::setCards(const Card &first, const Card &second)
{
    // A window shorter than the two cards scrolls the page rather than growing.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page fill the viewport, which gives the stretches below spare height to share out.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget(scroll);
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(40, 24, 40, 24);
    lay->setSpacing(14);
    lay->addWidget(woHeading(QStringLiteral("REQUEST WORK ORDER"), 20, page));
    lay->addWidget(woDivider(page));
    // Weighted 1 here against 2 at the end: with 300 pixels spare, 100 go above the prompt and 200
    // below the cards, so the group sits above the middle.
    lay->addStretch(1);
    ui::AppText::Style ps;
    ps.fontSize = 18;
    ps.weight = 600;
    ps.align = Qt::AlignCenter;
    lay->addWidget(new ui::AppText(m_prompt, ps, page));
    int i = 0;
    for (const Card &c : {first, second}) {
        // The counter is 0 at the first card and 1 at the second, so "OR" is added only between
        // them.
        if (i++ == 1) {
            ui::AppText::Style os;
            os.fontSize = 16;
            os.weight = 700;
            os.align = Qt::AlignCenter;
            lay->addWidget(new ui::AppText(QStringLiteral("OR"), os, page));
        }
        QPushButton *card = choiceCard(c.title, c.text, page);
        // The connection keeps its own copy of onTap, so the callback outlives the temporary list
        // this loop runs over.
        connect(card, &QPushButton::clicked, this, c.onTap);
        m_cards.append(card);
        lay->addWidget(card, 0, Qt::AlignHCenter);
    }
    lay->addStretch(2);
    scroll->setWidget(page);
    woWhite(scroll);
    body()->addWidget(scroll, 1);
}

QAbstractButton *WoChoiceScreen::card(const QString &title) const
{
    // The match is exact and case-sensitive: "CONSULTANT" finds its card, "Consultant" gives null.
    for (QAbstractButton *b : m_cards)
        if (b->property("cardTitle").toString() == title)
            return b;
    return nullptr;
}

WorkOrderWidget::WorkOrderWidget(const WizardContext &ctx, QWidget *parent)
    : WoChoiceScreen(ctx, QStringLiteral("WorkOrderWidget"), QStringLiteral("Create Work Order For"), parent)
{
    auto choose = [this](const QString &woFor) {
        // Works on a copy, so m_ctx keeps its original party and a user who comes back can pick
        // the other card.
        WizardContext next = m_ctx;
        next.woFor = woFor;
        pushNext(new PercentageQuantityView(next));
    };
    // The callbacks capture `choose` by value because it is a local of this constructor and is
    // gone by the time a card is tapped.
    setCards({QStringLiteral("CONSULTANT"),
              QStringLiteral("Consultant is a company/person who offers \nservices of professional and technical advice."),
              [choose] { choose(QStringLiteral("Consultant")); }},
             {QStringLiteral("CONTRACTOR"),
              QStringLiteral("Contractor is a company/person who takes a\ncontract as per scope of work."),
              [choose] { choose(QStringLiteral("Contractor")); }});
}

PercentageQuantityView::PercentageQuantityView(const WizardContext &ctx, QWidget *parent)
    : WoChoiceScreen(ctx, QStringLiteral("PercentageQuantityView"), QStringLiteral("Create Work Order Via"), parent)
{
    // The percentage card opens the same page for both parties; only the quantity card branches on
    // the party.
    setCards({QStringLiteral("PERCENTAGE"),
              QStringLiteral("Used for long-term contracts which are calculated \nas per percentage of work done."),
              [this] { pushNext(new RequestWorkOrderConsultant(m_ctx)); }},
             {QStringLiteral("QUANTITY"), QStringLiteral("Used for contracts which are based on\nspecific tasks."), [this] {
                  if (m_ctx.consultant())
                      pushNext(new QuantityWoConsultantView(m_ctx));
                  else
                      pushNext(new QuantityWoView(m_ctx));
              }});
}

} // namespace orvane::workorders
