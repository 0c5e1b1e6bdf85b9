#pragma once

// One material row of the order-details screen: requirement type, description,
// brand, requirement for (with "SELECT SLAB"), requirement date, quantity with
// its unit, unit price and total, each on a line with a 230 px label; every
// card but the first has a close icon at its top right. The card shows and
// takes input only; the screen owns the row and says what each field does.

#include <QFrame>

class QCompleter;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QTimer;
class QToolButton;

namespace orvane::accounts {

class PoItemCard : public QFrame {
    Q_OBJECT
public:
    PoItemCard(bool first, bool locked, QWidget *parent = nullptr);

    QPushButton *typeField() const { return m_type; }
    QLineEdit *descriptionField() const { return m_description; }
    QLineEdit *brandField() const { return m_brand; }
    QLineEdit *requirementForField() const { return m_requirementFor; }
    QPushButton *selectSlabButton() const { return m_selectSlab; }
    QPushButton *dateField() const { return m_date; }
    QLineEdit *quantityField() const { return m_quantity; }
    QPushButton *unitField() const { return m_unit; }
    QToolButton *unitClearButton() const { return m_unitClear; }
    QLineEdit *unitPriceField() const { return m_unitPrice; }
    QLineEdit *totalField() const { return m_total; }
    QToolButton *removeButton() const { return m_remove; } // null on the first card

    QCompleter *completer() const { return m_completer; }
    QStringList offeredSuggestions() const;
    void offerSuggestions(const QStringList &suggestions);
    QTimer *lookupTimer() const { return m_lookup; }

    // A picker box's text, or its hint in grey while the text is empty.
    static void showPicked(QPushButton *box, const QString &text);
    static QString pickedText(const QPushButton *box);
    // A field's text as the row holds it, cursor at the end, without counting as typing.
    static void showText(QLineEdit *field, const QString &text);

private:
    QPushButton *m_type = nullptr;
    QLineEdit *m_description = nullptr;
    QLineEdit *m_brand = nullptr;
    QLineEdit *m_requirementFor = nullptr;
    QPushButton *m_selectSlab = nullptr;
    QPushButton *m_date = nullptr;
    QLineEdit *m_quantity = nullptr;
    QPushButton *m_unit = nullptr;
    QToolButton *m_unitClear = nullptr;
    QLineEdit *m_unitPrice = nullptr;
    QLineEdit *m_total = nullptr;
    QToolButton *m_remove = nullptr;
    QCompleter *m_completer = nullptr;
    QStringListModel *m_suggestions = nullptr;
    QTimer *m_lookup = nullptr;
};

} // namespace orvane::accounts
