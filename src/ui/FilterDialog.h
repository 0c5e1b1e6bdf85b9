#pragma once

// The "FILTER" dialog over the server's filter catalogue (a list of
// FilterList groups): the groups in a grey column on the left (the shown one
// on white, a black dot after a group with a ticked value), the shown group's
// values on the right under a "Search" field, each with a check box; "RESET"
// and "APPLY FILTER" at the bottom. A tick flips a value and its group's
// count. A tap outside closes it when allowed: the ticks stay, nothing is
// applied.
//
// The dialog works on its own copy of the catalogue and hands every change
// back (OnChanged), so the ticks live with the caller and show again at the
// next opening. Before the catalogue arrives it shows no groups; setGroups()
// fills it while it is open. What RESET and APPLY FILTER do to the caller's
// list (offset, applied filters, a new request) is the caller's; the options
// say whether RESET closes or stays open, and whether APPLY FILTER closes at
// once or when the caller's request has ended.
//
// Users: the RCC task list, the requested work orders, the status of
// supplies, the requested purchase orders, the lead list, the notifications.

#include "core/FilterList.h"

#include "ui/OverlayDialog.h"
#include <QSizeF>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvane::ui {

class FilterDialog : public OverlayDialog {
    Q_OBJECT
public:
    enum class ResetMode { StayOpen, Close };
    enum class ApplyMode {
        CloseAtOnce,
        CloseWhenDone, // closes when the caller calls the `close` it was handed
    };
    // What a tap on value `value` of group `group` does to the catalogue.
    using TickRule = std::function<void(QList<FilterList> &groups, int group, int value)>;
    // The default: the value flips, its group's count follows.
    static void flipTick(QList<FilterList> &groups, int group, int value);
    // A single choice: the tapped value alone is ticked, or nothing when it was ticked.
    static void singleTick(QList<FilterList> &groups, int group, int value);

    struct Options {
        int groupIndex = 0; // the group shown at opening
        ResetMode reset = ResetMode::StayOpen;
        ApplyMode apply = ApplyMode::CloseAtOnce;
        bool closeOnOutsideTap = true;
        // Escape closes it also where a tap outside may not (the keyboard's back key).
        bool closeOnEscape = false;
        QSizeF windowFraction = QSizeF(0.6, 0.6); // the card; the group column takes a third of it
        TickRule tick;                           // empty: flipTick
        QList<int> singleChoiceGroups;           // groups ticked by singleTick instead
        bool searchField = true;                 // the "Search" field over the values
    };

    // Every change of the ticks or of the shown group.
    using OnChanged = std::function<void(const QList<FilterList> &groups, int groupIndex)>;
    // "APPLY FILTER" with the applied list (appliedFilters of the groups);
    // with CloseWhenDone, `close` closes the dialog (safe to call late or twice).
    using OnApply = std::function<void(const QList<FilterList> &applied, const std::function<void()> &close)>;
    // "RESET", after every tick and count was cleared (OnChanged has run).
    using OnReset = std::function<void(FilterDialog *dialog)>;

    static FilterDialog *open(QWidget *context, const QList<FilterList> &groups, const Options &options,
                              OnChanged onChanged, OnApply onApply, OnReset onReset = {});

    const QList<FilterList> &groups() const { return m_groups; }
    // Replaces the catalogue (it arrived, or the caller rebuilt the group column).
    void setGroups(const QList<FilterList> &groups);
    int groupIndex() const { return m_group; }
    // Indices of the shown group's values that the search leaves, in order.
    QList<int> shownValues() const { return m_shown; }
    QLineEdit *searchField() const { return m_search; }
    QListWidget *groupList() const { return m_groupList; }
    QListWidget *valueList() const { return m_valueList; }
    QWidget *card() const { return m_card; }
    bool applyPending() const { return m_applyPending; }

    // What a user's tap does (tests and keyboard use).
    bool showGroup(int group);
    bool tapValue(int value); // index into the shown group's details
    bool press(const QString &caption);
    void finish();

protected:
    void reject() override;
    void outsideTapped() override;
    void escapePressed() override;
    void windowChanged() override;

private:
    FilterDialog(QWidget *window, const QList<FilterList> &groups, const Options &options, OnChanged onChanged,
                 OnApply onApply, OnReset onReset);
    void rebuildGroups();
    void rebuildValues();
    void refreshValueMarks();
    void applySearch(const QString &text);
    void changed();
    void placeCard();
    void doReset();
    void doApply();

    QList<FilterList> m_groups;
    Options m_options;
    OnChanged m_onChanged;
    OnApply m_onApply;
    OnReset m_onReset;
    int m_group = 0;
    QList<int> m_shown;
    QWidget *m_card = nullptr;
    QLineEdit *m_search = nullptr;
    QListWidget *m_groupList = nullptr;
    QListWidget *m_valueList = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_apply = nullptr;
    bool m_applyPending = false;
    bool m_done = false;
};

} // namespace orvane::ui
