#pragma once

// One material row of the purchase-order request form: its eight fields, each
// on a line with its label on the left, and for every row but the first a top
// line with "Add as Previous" and a close icon. The card only shows and takes
// input; the form owns the row's record and says what each field does.

#include <QFrame>

class QCompleter;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QTimer;
class QToolButton;

namespace orvane::purchase {

class PickerField;

class PurchaseRowCard : public QFrame {
    Q_OBJECT
public:
    PurchaseRowCard(bool first, QWidget *parent = nullptr);

    PickerField *typeField() const { return m_type; }
    QLineEdit *descriptionField() const { return m_description; }
    QLineEdit *brandField() const { return m_brand; }
    QLineEdit *requirementForField() const { return m_requirementFor; }
    QPushButton *selectSlabButton() const { return m_selectSlab; }
    PickerField *dateField() const { return m_date; }
    QLineEdit *quantityField() const { return m_quantity; }
    PickerField *unitField() const { return m_unit; }
    QPushButton *customUnitButton() const { return m_customUnit; }
    QLineEdit *unitPriceField() const { return m_unitPrice; }
    QLineEdit *totalField() const { return m_total; }
    // Null on the first row.
    QPushButton *addAsPreviousButton() const { return m_addAsPrevious; }
    QToolButton *removeButton() const { return m_remove; }

    // The description's suggestions: offered under the field when it has the focus.
    QCompleter *completer() const { return m_completer; }
    void offerSuggestions(const QStringList &suggestions);
    QStringList offeredSuggestions() const;
    // Waits a moment after typing before asking for suggestions.
    QTimer *lookupTimer() const { return m_lookup; }

    // Sets a field's text without counting as the user's typing.
    static void showText(QLineEdit *field, const QString &text);

private:
    PickerField *m_type = nullptr;
    QLineEdit *m_description = nullptr;
    QLineEdit *m_brand = nullptr;
    QLineEdit *m_requirementFor = nullptr;
    QPushButton *m_selectSlab = nullptr;
    PickerField *m_date = nullptr;
    QLineEdit *m_quantity = nullptr;
    PickerField *m_unit = nullptr;
    QPushButton *m_customUnit = nullptr;
    QLineEdit *m_unitPrice = nullptr;
    QLineEdit *m_total = nullptr;
    QPushButton *m_addAsPrevious = nullptr;
    QToolButton *m_remove = nullptr;
    QCompleter *m_completer = nullptr;
    QStringListModel *m_suggestions = nullptr;
    QTimer *m_lookup = nullptr;
};

} // namespace orvane::purchase
