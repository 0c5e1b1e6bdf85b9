#pragma once

// Light building blocks of the RCC screens. They carry object names that the
// screen's one style sheet dresses, so a long list of cards holds no style
// sheet per widget.

#include "modules/rcc/RccArt.h"
#include "ui/Marks.h"
#include "ui/TapFrame.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace orvane::rcc {

// An outlined button: "rccOutline" (black), "rccOutlineRed", "rccOutlineGreen".
QPushButton *outlineButton(const QString &text, const QString &style = QStringLiteral("rccOutline"),
                           QWidget *parent = nullptr);
// The black filled button of the RCC screens ("rccBlack").
QPushButton *blackButton(const QString &text, QWidget *parent = nullptr);

// What a screen shows when its list could not be loaded: the reason (set later
// through `text`) above a black "RETRY" that runs `retry`.
QWidget *retryPanel(QWidget *parent, QLabel **text, std::function<void()> retry);
// A mark as a fixed-size label, or as a flat tool button when it reacts to clicks.
QLabel *markLabel(art::Mark mark, int size, QWidget *parent = nullptr, const QColor &tint = {});
QToolButton *markButton(art::Mark mark, int size, const QString &accessibleName, QWidget *parent = nullptr);
QToolButton *markButton(ui::Mark mark, int size, const QString &accessibleName, QWidget *parent = nullptr);
// A text label with a pixel font size, weight and colour (no ellipsis games).
QLabel *textLabel(const QString &text, int px, int weight = 400, const QColor &color = Qt::black,
                  QWidget *parent = nullptr);
// A one-pixel grey line.
QFrame *hLine(QWidget *parent = nullptr, const QColor &color = QColor(0xE0, 0xE0, 0xE0));
// The style sheet the RCC screens set once on their root widget.
QString rccStyleSheet();

} // namespace orvane::rcc
