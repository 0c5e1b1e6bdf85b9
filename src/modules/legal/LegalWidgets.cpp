#include "modules/legal/LegalWidgets.h"

#include "ui/PlainText.h"
#include "ui/kit/Kit.h"

#include <QFrame>

namespace orvane::legal {

ui::AppText *legalText(const QString &text, qreal size, int weight, const QColor &colour, QWidget *parent,
                       Qt::Alignment align)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.color = colour;
    s.align = align;
    return new ui::AppText(text, s, parent);
}

namespace {
QFont legalFont(int px, int weight)
{
    QFont f(ui::appFontFamily());
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    return f;
}
} // namespace

QPushButton *smallBlackButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("smallBlackButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(legalFont(13, 600));
    b->setFixedHeight(30);
    b->setMinimumWidth(80);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;border-radius:4px;padding:0 14px;}"
                                    "QPushButton:hover{background:#333;}"
                                    "QPushButton:disabled{background:#9e9e9e;}"));
    return b;
}

QPushButton *outlineChip(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(legalFont(13, 500));
    b->setFixedHeight(30);
    setOutlineChip(b, text, legalGrey(), Qt::black);
    return b;
}

void setOutlineChip(QPushButton *chip, const QString &text, const QColor &border, const QColor &textColour)
{
    chip->setText(ui::plainCaption(text));
    chip->setStyleSheet(QStringLiteral("QPushButton{background:#fff;color:%1;border:1px solid %2;border-radius:4px;padding:0 12px;}"
                                       "QPushButton:hover{background:#f5f5f5;}")
                            .arg(textColour.name(), border.name()));
    chip->setProperty("borderColour", border.name());
    chip->setProperty("textColour", textColour.name());
}

QPushButton *linkButton(const QString &text, const QColor &colour, bool bold, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    QFont f = legalFont(14, bold ? 700 : 500);
    f.setUnderline(true);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;background:transparent;padding:0;text-align:left;}")
                         .arg(colour.name()));
    return b;
}

ui::CardDialog::Options legalDialogOptions(const QString &title, bool closeOnOutsideTap)
{
    ui::CardDialog::Options o;
    o.title = title;
    o.titleWeight = 600;
    o.titleHeight = 48;
    o.titleMargins = QMargins(16, 10, 16, 10);
    o.buttonWidth = 250;
    o.closeOnOutsideTap = closeOnOutsideTap;
    o.standAloneSize = QSize(1100, 700);
    return o;
}

QFrame *rule(const QColor &colour, QWidget *parent, int thickness)
{
    auto *f = new QFrame(parent);
    f->setFixedHeight(thickness);
    f->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(colour.name()));
    return f;
}

} // namespace orvane::legal
