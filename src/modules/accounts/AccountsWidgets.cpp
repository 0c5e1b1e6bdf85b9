#include "modules/accounts/AccountsWidgets.h"

#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

static void initAccountIcons() { Q_INIT_RESOURCE(accountsicons); }

namespace orvane::accounts {

void ensureAccountIcons()
{
    static const bool once = [] {
        initAccountIcons();
        return true;
    }();
    Q_UNUSED(once);
}

HeaderBar::HeaderBar(const QString &title, bool back, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountsHeader"));
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 12, 0);
    row->setSpacing(4);
    auto *left = new QWidget(this);
    auto *leftLay = new QHBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    if (back) {
        m_back = ui::iconButton(QStringLiteral("back"), QStringLiteral("Back"), 24, Qt::white, left);
        m_back->setObjectName(QStringLiteral("backButton"));
        connect(m_back, &QToolButton::clicked, this, &HeaderBar::backClicked);
        leftLay->addWidget(m_back);
    }
    leftLay->addStretch();
    auto *right = new QWidget(this);
    m_actions = new QHBoxLayout(right);
    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(10);
    m_actions->addStretch();
    ui::AppText::Style s;
    s.fontSize = 17;
    s.color = Qt::white;
    s.align = Qt::AlignCenter;
    s.weight = 500;
    m_title = new ui::AppText(title, s, this);
    m_title->setObjectName(QStringLiteral("headerTitle"));
    row->addWidget(left, 1);
    row->addWidget(m_title, 2);
    row->addWidget(right, 1);
}

QPushButton *HeaderBar::addTextAction(const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(34);
    b->setStyleSheet(QStringLiteral("QPushButton{color:#fff;background:transparent;border:1px solid #fff;border-radius:6px;"
                                    "padding:0 14px;font-size:14px;}"
                                    "QPushButton:hover{background:#262626;}"));
    m_actions->addWidget(b);
    return b;
}

QToolButton *HeaderBar::addIconAction(const QString &iconName, const QString &tooltip)
{
    QToolButton *b = ui::iconButton(iconName, tooltip, 22, Qt::white, this);
    m_actions->addWidget(b);
    return b;
}

QString HeaderBar::title() const { return m_title->fullText(); }

void HeaderBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

CaptionPanel::CaptionPanel(const QString &caption, QWidget *parent) : QWidget(parent), m_caption(caption)
{
    auto *lay = new QVBoxLayout(this);
    // Room above the panel's edge for the caption's tab.
    lay->setContentsMargins(1, 26, 1, 1);
    m_body = new QWidget(this);
    lay->addWidget(m_body);
}

void CaptionPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).adjusted(0.5, 13.5, -0.5, -0.5);
    p.setPen(QPen(QColor(0x9e, 0x9e, 0x9e), 1));
    p.setBrush(palette().base());
    p.drawRoundedRect(panel, 10, 10);
    QFont f = font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    const QFontMetrics fm(f);
    const QRectF tab(18, 0, fm.horizontalAdvance(m_caption) + 16, 27);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(tab, 6, 6);
    p.setPen(Qt::white);
    p.drawText(tab, Qt::AlignCenter, m_caption);
}

} // namespace orvane::accounts
