#include "modules/sop/SopWidgets.h"

#include "ui/Navigator.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace orvane::sop {

SopPage::SopPage(const QString &objectName, const QString &projectName, const QString &towerName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1{background:#fff;}").arg(objectName));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new ui::TitleBar(ui::projectTowerTitle(projectName, towerName), this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { close(); });
    lay->addWidget(m_bar);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    lay->addLayout(m_body, 1);
}

void SopPage::close() { ui::Navigator::instance().popPage(this); }

QToolButton *SopPage::addTextAction(const QString &text)
{
    QToolButton *b = m_bar->addAction(QString(), text);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setStyleSheet(QStringLiteral("QToolButton{color:#fff;border:1px solid #fff;border-radius:14px;padding:4px 14px;"
                                    "font-size:14px;font-weight:600;background:transparent;}QToolButton:hover{background:#222;}"));
    return b;
}

ui::AppText *sopText(const QString &text, QWidget *parent, qreal size, int weight, Qt::Alignment align, const QColor &color)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.align = align;
    s.color = color;
    return new ui::AppText(text, s, parent);
}

QFrame *sopRule(QWidget *parent, const QColor &color)
{
    auto *f = new QFrame(parent);
    f->setFixedHeight(1);
    f->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(color.name()));
    return f;
}

QPushButton *sopBlackBar(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("sopBar"));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setFixedHeight(48);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;font-size:16px;font-weight:600;}"
                                    "QPushButton:disabled{background:#616161;}"));
    return b;
}

namespace {
QString sopButtonSheet(const QString &selector)
{
    return selector + QStringLiteral("{background:#fff;color:#000;border:1px solid #000;border-radius:6px;"
                                     "padding:4px 12px;font-size:14px;font-weight:600;}")
           + selector + QStringLiteral(":hover{background:#f2f2f2;}") + selector
           + QStringLiteral(":disabled{color:#9e9e9e;border-color:#bdbdbd;}");
}
} // namespace

QPushButton *sopButton(const QString &text, QWidget *parent)
{
    QPushButton *b = sopListButton(text, parent);
    b->setStyleSheet(sopButtonSheet(QStringLiteral("QPushButton")));
    return b;
}

QPushButton *sopListButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("sopButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

void styleSopListButtons(QWidget *list) { list->setStyleSheet(sopButtonSheet(QStringLiteral("QPushButton"))); }

QWidget *sopTableRow(const QList<QWidget *> &cells, QWidget *parent, bool header)
{
    auto *row = new QWidget(parent);
    row->setObjectName(header ? QStringLiteral("sopHeaderRow") : QStringLiteral("sopRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(header ? QStringLiteral("#sopHeaderRow{background:#f5f5f5;border-bottom:1px solid #000;}")
                              : QStringLiteral("#sopRow{background:#fff;border-bottom:1px solid #e0e0e0;}"));
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(20, 10, 20, 10);
    l->setSpacing(10);
    for (QWidget *c : cells) {
        auto *cell = new QWidget(row);
        auto *cl = new QHBoxLayout(cell);
        cl->setContentsMargins(0, 0, 0, 0);
        c->setParent(cell);
        cl->addWidget(c);
        l->addWidget(cell, 1);
    }
    return row;
}

} // namespace orvane::sop
