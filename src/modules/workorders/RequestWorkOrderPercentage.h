#pragma once

// The rows of a percentage work order: the total value (first value x rate)
// split into headings of item rows, each row a percentage of the whole with
// its amount; rows can be made from the tower's slabs and masonry blocks.
// SAVE AS DRAFT stores the request on the backend; PREVIEW WORK ORDER checks
// the split and opens the server's preview, from which it is submitted.

#include "WizardScreen.h"
#include "WoRequestInput.h"
#include "WoRequestRecords.h"
#include "WoRules.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
}

namespace orvane::workorders {

class TapField;
class HeadingArea;

class RequestWorkOrderPercentage : public WizardScreen {
    Q_OBJECT
public:
    RequestWorkOrderPercentage(const WizardContext &ctx, const WoRequestHeader &header, QWidget *parent = nullptr);

    const WoRequestHeader &header() const { return m_header; }
    const QList<WoArrHeading> &woArrData() const { return m_headings; }
    PercentageTotals totals() const { return m_totals; }
    double totalValue() const { return m_totalValue; }
    bool isLoaded() const { return m_loaded; }
    bool showsAddTemplate() const;
    QString linkText() const { return m_linkText; }
    const QList<slabmasonry::ListElement> &structureList() const { return m_structure; }

    // The fields of heading h and its row r (null when there is no such row).
    QLineEdit *titleField(int h) const;
    QLineEdit *subtitleField(int h, int r) const;
    QLineEdit *percentageField(int h, int r) const;
    QLineEdit *amountField(int h, int r) const;
    QPushButton *previewButton() const { return m_preview; }
    QPushButton *draftButton() const { return m_draft; }
    TapField *linkField() const { return m_linkField; }
    ui::AppText *totalPercentageLabel() const { return m_totalPct; }
    ui::AppText *totalAmountLabel() const { return m_totalAmount; }

    void wsslabmasonrystructure();
    void addHeadingAfter(int h);
    void removeHeading(int h);
    void addRowAfter(int h, int r);
    void removeRow(int h, int r);
    void addTemplate();
    // Moves a heading (what a drag of its box does); what is sent follows.
    void moveHeading(int from, int to);
    // A tap on structure kind `kind` of the link chooser.
    void toggleKind(int kind);
    void openLinkChooser();
    void preview();
    void saveDraft();

private:
    void buildForm(QWidget *form);
    void updateContent();
    void recomputeTotals();
    void onPercentageEdited(int h, int r, const QString &text);
    void replaceByLink();
    void showFailure(const QString &message);

    WoRequestHeader m_header;
    QList<WoArrHeading> m_headings;
    QList<slabmasonry::ListElement> m_structure;
    QString m_linkText;
    double m_totalValue = 0;
    PercentageTotals m_totals;
    bool m_loaded = false;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_failurePage = nullptr;
    ui::AppText *m_failureText = nullptr;
    QWidget *m_formPage = nullptr;
    TapField *m_linkField = nullptr;
    HeadingArea *m_area = nullptr;
    ui::AppText *m_totalPct = nullptr;
    ui::AppText *m_totalAmount = nullptr;
    QPushButton *m_draft = nullptr;
    QPushButton *m_preview = nullptr;
};

} // namespace orvane::workorders
