#pragma once

#include "DprRecords.h"
#include "DprVariant.h"
#include "core/NotificationArgs.h"
#include "ui/PagedListController.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QPushButton;

namespace orvane::ui {
class AppText;
class PagedCardList;
class TitleBar;
} // namespace orvane::ui

namespace orvane::dpr {

class TapField;

// The daily progress reports of one slab, page by page in the server's order,
// with a date-range filter, one card per report and the three counts of the
// last answer at the bottom. "ADD DPR" and a card's "Edit" open the report
// form; the list starts again from its first page when the form closes. A
// generated report's card opens its PDF; "View Docs" shows the documents
// uploaded with a report.
//
// Reached by the route "/dailyProgressReportScreen" (and the key
// "DailyProgressReport"). Reads project_id, project_name, towar_name and, in
// response, slab_id, slab_no and towar_id (handed on to the form).
class DailyProgressReport : public QWidget {
    Q_OBJECT
public:
    explicit DailyProgressReport(const NotificationArgs &args, const DprVariant &variant = DprVariant::rcc(),
                                 QWidget *parent = nullptr);

    const NotificationArgs &args() const { return m_args; }
    ui::PagedCardList *list() const { return m_list; }
    QList<ProjctDprList> reports() const;
    // The last successful answer (the counts at the bottom).
    const std::optional<GetProjectDprListResponse> &summary() const { return m_summary; }
    QString countText(int column) const;

    std::optional<QDate> fromDate() const { return m_from; }
    std::optional<QDate> toDate() const { return m_to; }
    // What picking a date in the filter does.
    void setFromDate(const QDate &date);
    void setToDate(const QDate &date);
    TapField *fromField() const { return m_fromField; }
    TapField *toField() const { return m_toField; }

    // "Submit" (only with both dates), "Reset", a pull-down refresh.
    void submitFilter();
    void resetFilter();
    void refresh();
    // "ADD DPR" (empty id) and "Edit".
    void openForm(const QString &projectDprId);
    // A tap on a report's card / its "View Docs".
    void openReport(const ProjctDprList &report);
    void viewDocuments(const ProjctDprList &report);
    // The side of a picture in the documents dialog.
    static constexpr int documentPictureSide = 150;

private:
    void fetchPage(const ui::PageTicket &ticket);
    void restart(bool keepDates);
    void updateCounts();
    void pickDate(bool from);
    QWidget *makeCard(QWidget *parent);
    void bindCard(QWidget *card, const ProjctDprList &report);

    NotificationArgs m_args;
    DprVariant m_variant;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    std::optional<GetProjectDprListResponse> m_summary;
    bool m_ownRestart = false;

    ui::TitleBar *m_title = nullptr;
    ui::PagedCardList *m_list = nullptr;
    TapField *m_fromField = nullptr;
    TapField *m_toField = nullptr;
    QList<ui::AppText *> m_counts;
};

} // namespace orvane::dpr
