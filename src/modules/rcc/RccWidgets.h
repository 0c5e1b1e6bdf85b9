#pragma once

// Light building blocks of the RCC screens, beside the structure card kit
// (ui/StructureCardKit.h) they share with the masonry list. They carry object
// names that the screen's one style sheet dresses, so a long list of cards
// holds no style sheet per widget.

#include "modules/rcc/RccArt.h"
#include "ui/Look.h"
#include "ui/StructureCardKit.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace orvane::rcc {

// The black filled button of the RCC screens ("rccBlack").
QPushButton *blackButton(const QString &text, QWidget *parent = nullptr);

// What a screen shows when its list could not be loaded: the reason (set later
// through `text`) above a black "RETRY" that runs `retry`.
QWidget *retryPanel(QWidget *parent, QLabel **text, std::function<void()> retry);
// A mark as a fixed-size label, or as a flat tool button when it reacts to clicks.
QLabel *markLabel(art::Mark mark, int size, QWidget *parent = nullptr, const QColor &tint = {});
// The look the RCC screens set once on their root widget: the card kit's and
// the RCC screens' own, then `more` (the screen's own rules).
void styleRccScreen(QWidget *root, const QList<ui::Look> &more = {});

} // namespace orvane::rcc
