/*
 * Keeps number fields to a decimal shape or a ceiling by acting as Qt validators. One filter
 * refuses a bad edit by returning Invalid, while the others rewrite the text through validate()'s
 * reference and report Acceptable. A chain passes the same text and cursor along, so each filter
 * works on what the one before it left.
 */
#include "ui/InputFormatters.h"

#include "core/Format.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace orvane::ui {

// Digits are the ASCII digits only (QRegularExpression's \d without Unicode
// properties), and \z ends the text for real ("$" would allow a final newline).

DecimalTextInputFormatter::DecimalTextInputFormatter(int decimals, QObject *parent)
    : QValidator(parent), m_decimals(qMax(0, decimals))
{
}

bool DecimalTextInputFormatter::accepts(const QString &text) const
{
    if (text.isEmpty())
        return true;
    // With 3 decimals "12.345", ".5" and a lone "." pass, and "1.2345" doesn't. With 0 decimals
    // "5." still passes.
    const QRegularExpression pattern(QStringLiteral("\\A\\d*\\.?\\d{0,%1}\\z").arg(m_decimals));
    return pattern.match(text).hasMatch();
}

QString DecimalTextInputFormatter::formatEditUpdate(const QString &oldText, const QString &newText) const
{
    return accepts(newText) ? newText : oldText;
}

QValidator::State DecimalTextInputFormatter::validate(QString &input, int &) const
{
    // Invalid makes the field undo the edit: old text, old cursor.
    return accepts(input) ? Acceptable : Invalid;
}

LeadingDecimalFilter::LeadingDecimalFilter(int decimals, Leading leading, QObject *parent)
    : QValidator(parent), m_decimals(qMax(0, decimals)), m_leading(leading)
{
}

QString LeadingDecimalFilter::filter(const QString &text) const
{
    const QString digits = m_leading == Leading::AtLeastOneDigit ? QStringLiteral("\\d+") : QStringLiteral("\\d*");
    // There is no end anchor, so the greedy match keeps a leading part: with 2 decimals "12.345"
    // becomes "12.34" and "12a3" becomes "12".
    const QRegularExpression pattern(QStringLiteral("\\A%1\\.?\\d{0,%2}").arg(digits).arg(m_decimals));
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? m.captured(0) : QString();
}

QValidator::State LeadingDecimalFilter::validate(QString &input, int &pos) const
{
    const QString kept = filter(input);
    if (kept != input) {
        input = kept;
        // The cursor stays put unless the cut left it beyond the end.
        pos = qMin(pos, int(kept.size()));
    }
    return Acceptable;
}

Max100InputFormatter::Max100InputFormatter(QObject *parent) : QValidator(parent) {}

QString Max100InputFormatter::format(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    // Exactly 100 and text that doesn't parse stay as typed; "100.5" becomes "100".
    return value && *value > 100 ? QStringLiteral("100") : text;
}

QValidator::State Max100InputFormatter::validate(QString &input, int &pos) const
{
    const QString kept = format(input);
    if (kept != input) {
        input = kept;
        pos = int(kept.size());
    }
    return Acceptable;
}

InputFormatterChain::InputFormatterChain(const QList<QValidator *> &formatters, QObject *parent)
    : QValidator(parent), m_formatters(formatters)
{
    for (QValidator *f : formatters)
        f->setParent(this);
}

QValidator::State InputFormatterChain::validate(QString &input, int &pos) const
{
    State state = Acceptable;
    for (QValidator *f : m_formatters) {
        const State s = f->validate(input, pos);
        // A refusal stops the chain, so later filters don't see the text.
        if (s == Invalid)
            return Invalid;
        if (s == Intermediate)
            state = Intermediate;
    }
    return state;
}

void setInputFormatters(QLineEdit *field, const QList<QValidator *> &formatters)
{
    // setValidator() doesn't take ownership, hence the explicit parent. An empty list gets a chain
    // without filters, which accepts everything.
    if (formatters.size() == 1) {
        formatters.first()->setParent(field);
        field->setValidator(formatters.first());
    } else {
        field->setValidator(new InputFormatterChain(formatters, field));
    }
}

} // namespace orvane::ui
