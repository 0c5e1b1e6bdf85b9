#pragma once

// The small pieces the lead screens are made of: texts, capsules, black and
// outlined buttons, read-only picker fields, the contact chip and the data
// row (a 300 px label, a grey dash, then the value or a control).

#include "ui/kit/Kit.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orvane::leads {

// The lead screens' own pictures (timer, chat phone, envelope) in the resources.
void ensureLeadArt();

QString leadText(const std::optional<QString> &v);

ui::AppText *leadLabel(const QString &text, qreal size, QWidget *parent, int weight = 400, const QColor &color = Qt::black);
QLabel *capsule(const QString &text, ui::Role background, QWidget *parent);
QPushButton *leadButton(const QString &text, bool black, QWidget *parent);
// A read-only field that opens a picker when tapped (calendar or arrow icon).
QLineEdit *pickerBox(const QString &hint, const QString &iconName, QWidget *parent);
inline QLineEdit *dateBox(const QString &hint, QWidget *parent) { return pickerBox(hint, QStringLiteral("calendar"), parent); }
// A rounded, grey-bordered box with a 20 px icon and the value.
QWidget *contactChip(const QString &iconName, const QString &value, QWidget *parent,
                     const QString &name = QStringLiteral("contactChip"));
// Calls `tap` when `widget` is released under the mouse (a read-only field that opens a picker).
void onTap(QWidget *widget, std::function<void()> tap);

// One data row: the label in its 300 px column, the dash, then `control`.
QWidget *leadRow(const QString &title, QWidget *control, QWidget *parent);

} // namespace orvane::leads
