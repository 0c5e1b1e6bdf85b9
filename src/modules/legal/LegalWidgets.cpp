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
    ui::setLook(b, ui::PrimaryButton::look(ui::ButtonShape()
                                               .corners(4)
                                               .pad(0, 14)
                                               .plainWidth()
                                               .inheritsFont()
                                               .hover(ui::Role::LegalButtonHover)
                                               .whenDisabled(ui::Role::LegalButtonDisabled, ui::Role::OnPrimary)));
    return b;
}

QPushButton *outlineChip(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(legalFont(13, 500));
    b->setFixedHeight(30);
    setOutlineChip(b, text, ui::Theme::color(ui::Role::Outline), Qt::black);
    return b;
}

void setOutlineChip(QPushButton *chip, const QString &text, const QColor &border, const QColor &textColour)
{
    chip->setText(ui::plainCaption(text));
    ui::setLook(chip, ui::Look(QStringLiteral("QPushButton")).fill(ui::Role::Card).ink(textColour).border(1, border).radius(4)
                          .padding(0, 12).on(QStringLiteral(":hover"), ui::Look().fill(ui::Role::LegalChipHover)));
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
    ui::setLook(b, ui::Look(QStringLiteral("QPushButton")).ink(colour).noBorder().clear().padding(0)
                       .set(QStringLiteral("text-align"), QStringLiteral("left")));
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
    ui::setLook(f, ui::Look().fill(colour).noBorder());
    return f;
}

} // namespace orvane::legal
