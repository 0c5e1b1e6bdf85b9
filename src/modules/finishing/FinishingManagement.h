#pragma once

// The finishing hub of one tower: an Exterior tab (the exterior work types with
// their BOQ and certified quantities, saved all at once) and an Interior tab
// (the floors). A tab tap fetches its list, also the selected one.

#include "core/NotificationArgs.h"
#include "modules/finishing/FinishingRecords.h"

#include <QList>
#include <functional>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::finishing {

class FinishingInteriorNew;
struct CertifyFinishingArgs;

class FinishingManagement : public QWidget {
    Q_OBJECT
public:
    enum class Tab { Exterior, Interior };
    explicit FinishingManagement(const ProjectContext &context, QWidget *parent = nullptr);

    Tab tab() const { return m_tab; }
    const QList<FinalResult> &exteriorRows() const { return m_rows; }
    const QList<FinalResultInterior> &floors() const { return m_floors; }
    // The rows the search shows (indexes into exteriorRows()).
    QList<int> shownRows() const;
    QLineEdit *searchField() const { return m_search; }
    QLineEdit *quantityField(int row) const;
    QPushButton *certifyButton(int row) const;
    QWidget *markOf(int row) const;

    // The interior tab's floor cards, in the floors' order.
    QList<FinishingInteriorNew *> floorCards() const { return m_floorCards; }
    int expandedFloor() const { return m_expanded; }

    void selectTab(Tab tab);
    // `finished` runs once the fetch has ended, whatever its outcome.
    void getFinishingExteriorNew(std::function<void()> finished = {});
    void getFinishingInteriorNew();
    // "SAVE": every row, also those the search hides.
    void save();

private:
    struct RowWidgets {
        QWidget *row = nullptr;
        QLineEdit *field = nullptr;
        QLabel *boq = nullptr;
        QPushButton *certify = nullptr;
        QWidget *mark = nullptr;
    };
    void rebuildExterior();
    void rebuildInterior();
    void applyFilter();
    void updateRow(int index);
    void certify(int index);
    void setFinishingExteriorQuantification(const QList<FinalResultTemp> &list);
    void expandFloor(int index);
    void certifyInterior(int floor, int unit, int column);
    void setFinishingTypeFlag(const QString &floorId, const QString &id, const QString &flag);
    void setFinishingReadyForPossesion(const QString &floorIds, const QString &flag);
    void openCertification(const CertifyFinishingArgs &args, bool exterior);
    void openAction(QWidget *page, bool floors);
    void updateTabs();

    ProjectContext m_context;
    Tab m_tab = Tab::Exterior;
    QList<FinalResult> m_rows;
    QList<FinalResultInterior> m_floors;
    quint64 m_exteriorGeneration = 0;
    quint64 m_interiorGeneration = 0;

    ui::TitleBar *m_title = nullptr;
    QPushButton *m_exteriorTab = nullptr;
    QPushButton *m_interiorTab = nullptr;
    QWidget *m_searchRow = nullptr;
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QLabel *m_noRows = nullptr;
    QLabel *m_quantityHeading = nullptr; // "Certify Quantity", as wide as the fields under it
    QVBoxLayout *m_floorsLayout = nullptr;
    QLabel *m_noFloors = nullptr;
    QList<FinishingInteriorNew *> m_floorCards;
    int m_expanded = 0; // the open floor card; -1: none
    QPushButton *m_saveBar = nullptr;
    QPushButton *m_inventoryAction = nullptr;
    QPushButton *m_workTypeAction = nullptr;
    QList<RowWidgets> m_rowWidgets;
};

} // namespace orvane::finishing
