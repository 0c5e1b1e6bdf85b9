/*
 * Builds the labels, buttons, rules and dialog options that give this module's forms one look.
 * Each control factory hands a style or shape to a shared ui control and creates it under the
 * given parent, so Qt's parent ownership applies and the caller only has to place it. Outline
 * chips can also be restyled later: creation and recolouring both go through setOutlineChip, which
 * keeps the look and the recorded colours in step.
 */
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
// The outlined chips: 30 high, a caption of 13, a thin outline of `border`.
ui::ButtonShape chipShape(ui::Role border)
{
    // Shared by outlineChip and setOutlineChip, so a recoloured chip keeps its height, corners and
    // padding and only the border role differs.
    return ui::ButtonShape()
        .tall(30)
        .plainWidth()
        .text(ui::Theme::Size::Small, ui::Theme::Weight::Medium)
        .corners(4)
        .pad(0, 12)
        .outlined(border)
        .hover(ui::Role::LegalChipHover);
}
} // namespace

QPushButton *smallBlackButton(const QString &text, QWidget *parent)
{
    auto *b = new ui::PrimaryButton(text, parent, {},
                                    ui::ButtonShape()
                                        .tall(30)
                                        .plainWidth()
                                        .text(ui::Theme::Size::Small, ui::Theme::Weight::SemiBold)
                                        .corners(4)
                                        .pad(0, 14)
                                        .hover(ui::Role::LegalButtonHover)
                                        .whenDisabled(ui::Role::LegalButtonDisabled, ui::Role::OnPrimary));
    b->setObjectName(QStringLiteral("smallBlackButton"));
    // A short caption cannot shrink the button below 80; a longer one may still widen it.
    b->setMinimumWidth(80);
    return b;
}

QPushButton *whiteButton(const QString &text, const QSize &size, qreal radius, QWidget *parent)
{
    return new ui::OutlinedButton(text, parent, {},
                                  ui::ButtonShape()
                                      .sized(size.width(), size.height())
                                      .plainWidth()
                                      .corners(radius)
                                      .pad(-1, -1)
                                      .caption(ui::Theme::Size::Body)
                                      .inked(ui::Role::Ink)
                                      .outlined(ui::Role::SecondaryInk)
                                      .hover(ui::Role::WhiteButtonHover));
}

QPushButton *outlineChip(const QString &text, QWidget *parent)
{
    auto *b = new ui::OutlinedButton(text, parent, {}, chipShape(ui::Role::Outline));
    // The constructor has already set the shape; this call adds the card fill and the ink and
    // records the two colour properties, so a new chip is in the same state as a recoloured one.
    setOutlineChip(b, text, ui::Role::Outline, ui::Role::Ink);
    return b;
}

// Changes caption and colours of an existing chip in place. The look is rebuilt whole from
// chipShape rather than patched, so repeated calls do not pile up.
void setOutlineChip(QPushButton *chip, const QString &text, ui::Role border, ui::Role textRole)
{
    chip->setText(ui::plainCaption(text));
    ui::setLook(chip, ui::OutlinedButton::look(chipShape(border), ui::Role::Card, textRole));
    // QColor::name() gives the "#rrggbb" form, so pure black is recorded as #000000. The
    // properties keep the colours of this call until the next one.
    chip->setProperty("borderColour", ui::Theme::color(border).name());
    chip->setProperty("textColour", ui::Theme::color(textRole).name());
}

QPushButton *linkButton(const QString &text, ui::Role ink, bool bold, QWidget *parent)
{
    auto *b = new ui::LinkButton(text, parent, {},
                                 ui::ButtonShape()
                                     .tall(0)
                                     .plainWidth()
                                     .text(ui::Theme::Size::Body, bold ? ui::Theme::Weight::Bold : ui::Theme::Weight::Medium)
                                     .corners(-1)
                                     .pad(0, 0)
                                     .alignLeft()
                                     .underlined(),
                                 ink);
    b->setFlat(true);
    return b;
}

// The result is a plain value that a caller may adjust before building its dialog:
// notifyDialogOptions changes the width and margins and keeps the title band and button width from
// here.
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

// Only the height is fixed, so the line takes its width from the layout it is placed in.
QFrame *rule(const QColor &colour, QWidget *parent, int thickness)
{
    auto *f = new QFrame(parent);
    f->setFixedHeight(thickness);
    ui::setLook(f, ui::Look().fill(colour).noBorder());
    return f;
}

} // namespace orvane::legal
