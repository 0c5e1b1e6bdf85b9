#pragma once

// The raw-material inventory of a project or tower: per material the stock
// in, out and remaining, opened on a tap into its grade types with the stock
// values; a search over the materials, a period (From, To, Submit, Reset)
// and the two totals in a black bar.

#include "core/NotificationArgs.h"
#include "modules/purchase/InventoryRecords.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;

namespace orvane::ui {
class AppText;
class CardScroller;
}

namespace orvane::purchase {

class InventoryManagement : public QWidget {
    Q_OBJECT
public:
    explicit InventoryManagement(const ProjectContext &context, QWidget *parent = nullptr);

    QString title() const;
    const QList<ProjectInventoryListDatum> &materials() const { return m_all; }
    // Indices into materials() of the cards shown, in order.
    QList<int> shownMaterials() const { return m_shown; }
    QString remainingValue() const { return m_remainingValue; }
    QString totalValue() const { return m_totalValue; }
    std::optional<QDate> fromDate() const { return m_from; }
    std::optional<QDate> toDate() const { return m_to; }
    QLineEdit *searchField() const { return m_search; }
    QLineEdit *fromField() const { return m_fromField; }
    QLineEdit *toField() const { return m_toField; }
    // The cards that exist now (object name "materialCard"), for the
    // materials in view (and a few below), in order.
    QList<QWidget *> cards() const;
    ui::CardScroller *list() const { return m_list; }
    // The texts of the bottom bar's two halves ("₹" + the server's text).
    QStringList totalsTexts() const;
    bool showsEmpty() const;

    void getInventoryManagementList(std::optional<QDate> startDate = {}, std::optional<QDate> endDate = {});
    void filterSearchResults(const QString &text);
    void toggle(int shownIndex);
    void setFromDate(const QDate &date);
    void setToDate(const QDate &date);
    void openFromDate();
    void openToDate();
    void submitFilters();
    void resetFilters();

Q_SIGNALS:
    void listApplied();

private:
    void rebuild();

    ProjectContext m_context;
    QList<ProjectInventoryListDatum> m_all;
    QList<int> m_shown;
    QString m_remainingValue;
    QString m_totalValue;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;

    QLineEdit *m_search = nullptr;
    QLineEdit *m_fromField = nullptr;
    QLineEdit *m_toField = nullptr;
    ui::CardScroller *m_list = nullptr;
    QWidget *m_emptyBox = nullptr;
    QWidget *m_empty = nullptr;
    ui::AppText *m_remainingText = nullptr;
    ui::AppText *m_totalText = nullptr;
};

} // namespace orvane::purchase
