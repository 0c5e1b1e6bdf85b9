#pragma once

#include "core/NotificationArgs.h"
#include "modules/accounts/AccountRecords.h"
#include "ui/ChoiceDialog.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class TapFrame;
}

namespace orvane::ui {
class HeaderBar;
}

namespace orvane::accounts {

using HeaderBar = ui::HeaderBar;

// The account-management home of a project, one of its towers, or of all
// projects (side menu): the purchase-order, work-order and payment counts,
// each opening the list behind it, a tower selector, and for users who may
// see accounts the payments due and overdue.
class AccountManagementView : public QWidget {
    Q_OBJECT
public:
    // The eight status cards, in their places.
    enum Card { PoVerified, PoAssigned, PoIssued, WoRequested, WoAssigned, WoIssued, PayRequested, PayApproved, CardCount };
    struct CardSlot {
        const char *section;
        const char *label;
        std::optional<QString> ResponseGetProjectAccountManagement::*count;
        const char *route; // "" for the payment screen
    };
    static const QList<CardSlot> &cardSlots();

    explicit AccountManagementView(const ProjectContext &context, QWidget *parent = nullptr);

    // The counts request (start, a tower choice, the return from a list).
    void fetchProjectAccountManagment();
    // The dues request, once per opening.
    void fetchProjectAccountManagmentDueOverdue();

    QString title() const;
    bool loaded() const { return m_loaded; }
    QString countText(Card card) const;
    QString currentTowerId() const { return m_towerId; }
    QString selectedTowerName() const { return m_selectedTowerName; }
    const QList<TowarList> &towers() const { return m_towers; }
    bool towerSelectorShown() const;
    bool paymentBarShown() const;
    // The amounts as the dues answer gave them (nothing before it, or when left out).
    bool duesApplied() const { return m_duesApplied; }
    std::optional<QString> paymentDueText() const { return m_due; }
    std::optional<QString> paymentOverdueText() const { return m_overdue; }
    // Whether a tap on the row opens the dues list.
    bool dueRowTappable(bool overdue) const;
    // What the row shows at the right: "₹ 12,45,000.50", "Calculating" or "".
    QString dueRowText(bool overdue) const;
    HeaderBar *header() const { return m_header; }
    ui::ChoiceDialog *towerDialog() const { return m_towerDialog; }

    // What the taps do.
    void openCard(Card card);
    void openTowerDialog();
    void chooseTower(int index);
    void openDueList(bool overdue);
    void openTrack();
    void openOverview();

private:
    void rebuild();
    void buildBody();
    QWidget *section(int first, int count, const QString &caption);
    QWidget *dueRow(bool overdue);
    ProjectContext openedContext() const;

    ProjectContext m_context;
    QString m_towerId;
    bool m_loaded = false;
    std::optional<ResponseGetProjectAccountManagement> m_counts;
    QString m_showAccounts;
    QString m_selectedTowerName = QStringLiteral("All Tower");
    QList<TowarList> m_towers;
    std::optional<QString> m_due;
    std::optional<QString> m_overdue;
    bool m_duesApplied = false;
    quint64 m_countsTicket = 0;

    HeaderBar *m_header = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_scroll = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QWidget *m_bar = nullptr;
    QVBoxLayout *m_barLayout = nullptr;
    QPointer<ui::ChoiceDialog> m_towerDialog;
};

} // namespace orvane::accounts
