#pragma once

// Text from a server or a peer is shown as it reads, never as markup: a name
// like `<img src="file:…">` or `<font size=7>` is drawn as those characters.
// QLabel and QToolTip guess (Qt::AutoText) and would draw a picture from the
// disk or a 48 px line instead, so every label and tooltip that shows data
// goes through these helpers:
//
//   - plainLabel() / makePlain(): a label that shows its text as it is;
//   - setPlainToolTip() / plainToolTip(): a tooltip that shows its text as it is;
//   - plainCaption(): a button caption whose '&' is shown (not a shortcut);
//   - markup() + richLabel(): where the client draws part of a line bold or in
//     colour, the markup is the client's own and every piece of data in it is
//     escaped.
//
// Behind them, the start-up guard (installPlainTextGuard) makes every label
// still left at Qt::AutoText plain when it is first shown; a label that wants
// markup says so (richLabel, or Qt::RichText set explicitly).

#include <QString>

class QApplication;
class QLabel;
class QWidget;

namespace orvane::ui {

// A label that shows `text` as plain text.
QLabel *plainLabel(const QString &text = QString(), QWidget *parent = nullptr);
// Makes a label made elsewhere show plain text; returns it.
QLabel *makePlain(QLabel *label);

// The tooltip text that shows `text` exactly as it reads: `text` itself when
// QToolTip would take it as plain text, else the same characters escaped.
QString plainToolTip(const QString &text);
void setPlainToolTip(QWidget *widget, const QString &text);

// A button caption that shows `text` as it reads ("Profit & Loss"): an '&'
// is doubled, so it is neither hidden nor a keyboard shortcut.
QString plainCaption(const QString &text);

// The client's markup `pattern` with its %1, %2… replaced by `data`, each
// escaped: markup(QStringLiteral("<b>%1</b> - %2"), name, amount).
template <typename... Data>
QString markup(const QString &pattern, const Data &...data)
{
    return pattern.arg(QString(data).toHtmlEscaped()...);
}
// A label that shows the client's markup (from markup(), or a fixed text).
QLabel *richLabel(const QString &markup, QWidget *parent = nullptr);

// Every QLabel of the application still at Qt::AutoText when it is first
// polished becomes plain text. Safe to call again.
void installPlainTextGuard(QApplication &app);
// Whether the guard, not the label's maker, made `label` plain.
bool madePlainByGuard(const QLabel *label);

} // namespace orvane::ui
