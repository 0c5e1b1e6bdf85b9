#pragma once

// Small controls shared by the screens of this module.

#include "ui/CardDialog.h"
#include "ui/Theme.h"

#include <QColor>
#include <QPushButton>
#include <QSize>
#include <QString>

class QFrame;
class QWidget;

namespace orvane::ui {
class AppText;
}

namespace orvane::legal {

// A plain text in the application font.
ui::AppText *legalText(const QString &text, qreal size, int weight, const QColor &colour, QWidget *parent,
                       Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A compact black button with a white caption ("Upload", "View").
QPushButton *smallBlackButton(const QString &text, QWidget *parent);
// A chip with a thin border ("Set Expiry Date", "View Documents").
QPushButton *outlineChip(const QString &text, QWidget *parent);
void setOutlineChip(QPushButton *chip, const QString &text, ui::Role border, ui::Role textRole);
// A white button with a grey outline and a caption of 14 ("View", "Upload"), of a fixed size.
QPushButton *whiteButton(const QString &text, const QSize &size, qreal radius, QWidget *parent);
// An underlined link-like button ("LOD", "Assign To").
QPushButton *linkButton(const QString &text, ui::Role ink, bool bold, QWidget *parent);
// The card dialog of this module's forms: a black title band (none for an
// empty title), black action buttons 250 wide and 44 high centred under the body.
ui::CardDialog::Options legalDialogOptions(const QString &title, bool closeOnOutsideTap);
// A thin horizontal rule.
QFrame *rule(const QColor &colour, QWidget *parent, int thickness = 1);

} // namespace orvane::legal
