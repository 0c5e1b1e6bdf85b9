#pragma once

#include "core/NotificationArgs.h"
#include "modules/excavation/OrderHistoryRecords.h"

#include <QList>
#include <QWidget>
#include <optional>

class QGridLayout;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class FloatTextInputField;
class SearchDebounce;
} // namespace orvane::ui

namespace orvane::excavation {

// The supplies page of one slab, "R.C.C STRUCTURE BOOKING", with two tabs.
// BOOK: RMC, STEEL and CEMENT open the material request form with that
// material preset; UPLOAD REPORTS and ARCHITECT CERTIFICATE open the slab's
// reports; the table compares the estimated and ordered quantities per
// material. HISTORY: the slab's purchase orders (the first twenty that match
// the search; an older search's answer is dropped). Switching tabs sends
// nothing.
class OrderSuppliesScreen : public QWidget {
    Q_OBJECT
public:
    OrderSuppliesScreen(const ProjectContext &context, const QString &slabNo, const QString &slabId, QWidget *parent = nullptr);

    // The material presets of the three supply rows.
    struct Preset {
        QString caption;
        QString typeName;
        QString typeId;
    };
    static QList<Preset> presets();

    bool showsHistory() const;
    void showTab(bool history);
    const QList<BookingDetail> &bookings() const { return m_bookings; }
    const std::optional<QList<RccBookingHistory>> &history() const { return m_history; }
    ui::FloatTextInputField *searchField() const { return m_searchField; }
    // The table's cells, row by row (the header first).
    QStringList tableTexts() const;
    QList<QWidget *> historyCards() const { return m_cards; }

    void openPreset(int index);
    void openUploadReports();
    void openArchitectCertificate();
    // The certificate route's argument.
    NotificationArgs certificateArgs() const;

private:
    void fetchAllRccBookingDetails();
    void fetchOrderHistory();
    void onSearch(const QString &text);
    void rebuildTable();
    void rebuildHistory();

    ProjectContext m_context;
    QString m_slabNo;
    QString m_slabId;
    QList<BookingDetail> m_bookings;
    std::optional<QList<RccBookingHistory>> m_history;
    QString m_searchText;
    quint64 m_historyFetch = 0;

    QPushButton *m_bookTab = nullptr;
    QPushButton *m_historyTab = nullptr;
    QStackedWidget *m_tabs = nullptr;
    QGridLayout *m_table = nullptr;
    QWidget *m_tableBox = nullptr;
    QStringList m_tableTexts;
    ui::FloatTextInputField *m_searchField = nullptr;
    ui::SearchDebounce *m_search = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    QWidget *m_cardsBox = nullptr;
    QList<QWidget *> m_cards;
};

} // namespace orvane::excavation
