#pragma once

// Input filters of the number fields, installed on a QLineEdit (also a
// FloatTextInputField) as its validator, so that they act on what the user
// types or pastes, the way the field's own edit is applied:
//
// - DecimalTextInputFormatter(3): quantities and rates of work orders,
//   purchase orders, challans and contracts. An edit whose text is not empty
//   and not digits, at most one ".", at most `decimals` digits after it, is
//   refused: the field keeps its old text and cursor.
// - LeadingDecimalFilter(2): percentages and quantities of the work-order
//   rows, the purchase-order details, the finishing quantities. The text is
//   cut to its longest leading part of digits, an optional "." and at most
//   `decimals` digits (with Leading::AtLeastOneDigit nothing is kept unless
//   the text begins with a digit).
// - Max100InputFormatter: the schedule's work-order percentage; a text that
//   reads as a number above 100 becomes "100".
//
// Several filters act in order through setInputFormatters().

#include <QList>
#include <QValidator>

class QLineEdit;

namespace orvane::ui {

class DecimalTextInputFormatter : public QValidator {
    Q_OBJECT
public:
    explicit DecimalTextInputFormatter(int decimals = 3, QObject *parent = nullptr);
    int decimals() const { return m_decimals; }
    // Whether the field may hold `text` (the empty text included).
    bool accepts(const QString &text) const;
    // The text the field keeps after an edit from `oldText` to `newText`.
    QString formatEditUpdate(const QString &oldText, const QString &newText) const;
    State validate(QString &input, int &pos) const override;

private:
    int m_decimals;
};

class LeadingDecimalFilter : public QValidator {
    Q_OBJECT
public:
    enum class Leading {
        AnyDigits,       // ^\d*\.?\d{0,N}: ".5" stays
        AtLeastOneDigit, // ^\d+\.?\d{0,N}: ".5" becomes ""
    };
    explicit LeadingDecimalFilter(int decimals = 2, Leading leading = Leading::AtLeastOneDigit,
                                  QObject *parent = nullptr);
    // The longest leading part of `text` that the pattern allows.
    QString filter(const QString &text) const;
    State validate(QString &input, int &pos) const override;

private:
    int m_decimals;
    Leading m_leading;
};

class Max100InputFormatter : public QValidator {
    Q_OBJECT
public:
    explicit Max100InputFormatter(QObject *parent = nullptr);
    // "100" when `text` reads as a number above 100, else `text` unchanged.
    static QString format(const QString &text);
    State validate(QString &input, int &pos) const override;
};

// Runs several filters in order; a refusal by one refuses the edit.
class InputFormatterChain : public QValidator {
    Q_OBJECT
public:
    // Takes ownership of the filters.
    explicit InputFormatterChain(const QList<QValidator *> &formatters, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;

private:
    QList<QValidator *> m_formatters;
};

// Installs the filters on `field`, in order (the field owns them).
void setInputFormatters(QLineEdit *field, const QList<QValidator *> &formatters);

} // namespace orvane::ui
