/*
 * Lays out one budget group as a card, once, in the constructor: no method here changes it
 * afterwards. Whether the breakdown shows is fixed by the open flag handed in, so to open or close
 * a card its owner has to make another one. The arrow and a tap on the panel only emit signals
 * carrying the card's position. The texts of the shown rows are collected while their labels are
 * built, and the read-back methods answer from that list and from the total's label.
 */
#include "modules/budget/BudgetCard.h"

#include "core/Format.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

namespace orvane::budget {

namespace {
// The icons are made on the first call and not at program start, because a QPixmap needs the GUI
// application to exist.
QIcon arrowIcon(bool up)
{
    // Two icons for every card: an icon of a new pixmap leaves its own copies in Qt's pixmap cache.
    static const QIcon icons[2] = {
        QIcon(ui::iconPixmap(QStringLiteral("chevron-down"), 28, Qt::black)),
        QIcon(ui::iconPixmap(QStringLiteral("chevron-down"), 28, Qt::black).transformed(QTransform().rotate(180))),
    };
    return icons[up ? 1 : 0];
}
} // namespace

// The open flag is dropped for a group without breakdown rows, so isOpen() is never true on a card
// that has no arrow to close it.
BudgetCard::BudgetCard(int position, const FinalBudgetResult &group, bool open, QWidget *parent)
    : TapPanel(parent), m_position(position), m_group(group), m_open(open && !group.arr_budget_cost.isEmpty())
{
    // The look below selects by this object name, so the two strings have to stay equal.
    setObjectName(QStringLiteral("BudgetCard"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#BudgetCard")).fill(ui::Role::Surface));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *head = new QWidget(this);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(8, 14, 0, 14);
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    ui::AppText::Style ts;
    ts.fontSize = 16;
    ts.weight = 600;
    auto *title = new ui::AppText(group.title.value_or(QString()), ts, head);
    title->setObjectName(QStringLiteral("groupTitle"));
    ui::AppText::Style ss;
    ss.fontSize = 14;
    ss.color = ui::Theme::color(ui::Role::MutedInk);
    auto *subtitle = new ui::AppText(group.subtitle.value_or(QString()), ss, head);
    subtitle->setObjectName(QStringLiteral("groupSubtitle"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);

    ui::AppText::Style as;
    as.fontSize = 16;
    as.weight = 600;
    as.align = Qt::AlignRight | Qt::AlignVCenter;
    as.color = hasBreakdown() ? QColor(Qt::black) : ui::Theme::color(ui::Role::Danger);
    m_total = new ui::AppText(formatToIndianStandardText(group.totalcost), as, head);
    m_total->setObjectName(QStringLiteral("groupTotal"));
    row->addWidget(m_total);
    auto *chevron = new QLabel(head);
    chevron->setObjectName(QStringLiteral("groupChevron"));
    chevron->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
    chevron->setFixedSize(22, 22);
    row->addWidget(chevron);
    if (hasBreakdown()) {
        m_arrow = new QToolButton(head);
        m_arrow->setObjectName(QStringLiteral("groupArrow"));
        m_arrow->setAutoRaise(true);
        m_arrow->setCursor(Qt::PointingHandCursor);
        m_arrow->setIcon(arrowIcon(m_open));
        m_arrow->setIconSize(QSize(28, 28));
        m_arrow->setFixedSize(40, 40);
        m_arrow->setToolTip(m_open ? QStringLiteral("Hide breakdown") : QStringLiteral("Show breakdown"));
        // The button shows an icon and no text, so assistive tools get the tooltip's words as its
        // name.
        m_arrow->setAccessibleName(m_arrow->toolTip());
        connect(m_arrow, &QToolButton::clicked, this, [this] { Q_EMIT toggleRequested(m_position); });
        row->addWidget(m_arrow);
    } else {
        // Keeps the arrow's 40 pixels free, so that the chevron does not move to the card's edge.
        row->addSpacing(40);
    }
    col->addWidget(head);

    if (m_open) {
        auto *rows = new QWidget(this);
        rows->setObjectName(QStringLiteral("breakdown"));
        auto *rl = new QVBoxLayout(rows);
        // The right margin equals the arrow's 40 plus the head row's spacing of 10, so the amounts
        // end where the chevron ends.
        rl->setContentsMargins(24, 0, 50, 6);
        rl->setSpacing(0);
        bool first = true;
        for (const ArrBudgetCost &cost : std::as_const(group.arr_budget_cost)) {
            // The rule goes before each row but the first: three rows get two rules, and the
            // card's own bottom rule closes the last.
            if (!first)
                rl->addWidget(rule(rows, ui::Theme::color(ui::Role::BudgetRule)));
            first = false;
            const QString t = cost.title.value_or(QString());
            const QString amount = formatToIndianStandardText(cost.amount);
            // Filled for an open card only, so breakdownTexts() is empty on a closed one even when
            // the group has rows.
            m_rows << QStringList{t, amount};
            auto *line = new QWidget(rows);
            auto *ll = new QHBoxLayout(line);
            ll->setContentsMargins(0, 10, 0, 10);
            ui::AppText::Style bs;
            bs.fontSize = 16;
            auto *lt = new ui::AppText(t, bs, line);
            lt->setObjectName(QStringLiteral("breakdownTitle"));
            bs.align = Qt::AlignRight | Qt::AlignVCenter;
            // Both special rows are known by their exact title, case included. A title worded
            // differently gets the plain style, with no error.
            if (t == QLatin1String("Total Over Budget Cost"))
                bs.color = ui::Theme::color(ui::Role::Danger);
            if (t == QLatin1String("Total Cost to Incur"))
                bs.weight = 600;
            auto *la = new ui::AppText(amount, bs, line);
            la->setObjectName(QStringLiteral("breakdownAmount"));
            ll->addWidget(lt, 1);
            ll->addWidget(la);
            rl->addWidget(line);
        }
        col->addWidget(rows);
    }
    col->addWidget(rule(this));
    connect(this, &TapPanel::tapped, this, [this] { Q_EMIT openRequested(m_position); });
}

QList<QStringList> BudgetCard::breakdownTexts() const { return m_rows; }
QString BudgetCard::totalText() const { return m_total->fullText(); }
QColor BudgetCard::totalColor() const { return m_total->style().color; }

} // namespace orvane::budget
