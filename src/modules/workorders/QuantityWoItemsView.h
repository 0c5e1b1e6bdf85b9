#pragma once

// The items of a quantity work order: rows of description, quantity, unit
// and an optional unit price with the row's total. A contractor's unit is
// picked from the grade's units (or a custom unit is added for the grade); a
// consultant types it. SAVE AS DRAFT stores the request; PREVIEW WORK ORDER
// checks the rows and opens the review.

#include "WizardScreen.h"
#include "WoRequestInput.h"
#include "WoRequestRecords.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace orvane::workorders {

class TapField;

class QuantityWoItemsView : public WizardScreen {
    Q_OBJECT
public:
    QuantityWoItemsView(const WizardContext &ctx, const WoRequestHeader &header, QWidget *parent = nullptr);

    struct RowWidgets {
        QWidget *card = nullptr;
        QPlainTextEdit *description = nullptr;
        QLineEdit *quantity = nullptr;
        QLineEdit *unit = nullptr; // a TapField for a contractor
        QLineEdit *unitPrice = nullptr;
        QLineEdit *total = nullptr;
        QLabel *descriptionError = nullptr;
        QLabel *quantityError = nullptr;
        QLabel *unitError = nullptr;
    };

    const QList<QtyWoItems> &woItems() const { return m_items; }
    const QList<GradeUnit> &gradeUnits() const { return m_header.gradeUnits; }
    const RowWidgets &row(int i) const { return m_rows.at(i); }
    int rowCount() const { return int(m_rows.size()); }
    QPushButton *draftButton() const { return m_draft; }
    QPushButton *previewButton() const { return m_preview; }

    void addMoreRequest();
    void removeRow(int i);
    void openUnitPicker(int i);
    void openCustomUnitDialog(int i);
    void submitAddCustomUnit(int i, const QString &name);
    // Whether every row has its description, quantity and unit (errors shown under the fields).
    bool validateRows();
    void preview();
    void saveDraft();
    void invite();

private:
    void rebuildRows();
    void updateTotal(int i);

    WoRequestHeader m_header;
    QList<QtyWoItems> m_items;
    QList<RowWidgets> m_rows;
    QVBoxLayout *m_rowsLayout = nullptr;
    QPushButton *m_draft = nullptr;
    QPushButton *m_preview = nullptr;
};

} // namespace orvane::workorders
