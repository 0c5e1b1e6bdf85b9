#pragma once

// The instalment schedule of a booking while the payment-term step edits it:
// the rows, the two modes (custom rows, or a server template priced against
// the booking total), the payment titles, the Advance row, the totals and the
// checks of "PREVIEW BOOKING". No widgets: the editor shows it and runs its
// operations as the user taps.

#include "modules/paymentterms/PaymentTermRecords.h"

#include <QDate>
#include <optional>

namespace orvane::paymentterms {

// The template amount of percentage `percent` of `total`: rounded to whole
// rupees (halves away from zero) and written with ".00" (1001 at 50 -> "501.00").
// Nothing when either text is not a number (white space around is allowed).
std::optional<QString> pricedAmount(const QString &total, const QString &percent);

// Where the sale screen and the rehab-tenant screen differ.
struct ScheduleOptions {
    // Template rows of the further templates must carry masonry_percentage
    // (no "0" default); a row without it ends the loading.
    bool templateRowsNeedPercentage = false;
    // The remark column of a date row shows payment_date; a picked date leaves
    // template_remark empty.
    bool dateRowsShowPaymentDate = false;
    // The title chooser keeps its search text and filtered titles between openings.
    bool chooserKeepsSearch = false;
    // The custom title (and the chooser's search) stay after a title is added.
    bool customTitleStays = false;
    // "FLAT AREA" always carries " Sq.Ft." (the sale screen leaves it out for a membership).
    bool unitAlwaysShown = false;

    static ScheduleOptions sale() { return {}; }
    static ScheduleOptions tenant() { return {true, true, true, true, true}; }
};

class PaymentSchedule {
public:
    enum class Mode { Custom, Slab };

    PaymentSchedule(const QString &totalValue, const ScheduleOptions &options);

    const ScheduleOptions &options() const { return m_options; }
    QString totalValue() const { return m_total; }

    // Builds the templates from a successful answer; false when the answer
    // ends the loading (a row without a readable percentage, a total that is
    // no number): the screen then stays on its progress indicator.
    bool load(const ResponseWebgetbuyertemplate &answer);
    bool isLoaded() const { return m_loaded; }

    Mode mode() const { return m_mode; }
    QString chosenTemplate() const { return m_chosen; }
    const QList<MasoryRow> &rows() const { return m_rows; }
    const QList<DefaultMasonryList> &templates() const { return m_templates; }
    const QList<SalesType> &allTitles() const { return m_allTitles; }
    const QList<SalesType> &shownTitles() const { return m_shownTitles; }
    double totalPercentage() const { return m_totalPercent; }
    double totalAmount() const { return m_totalAmount; }
    // The difference total value minus total amount when they differ (in paise), else nothing.
    std::optional<double> difference() const;

    // The text the remark column shows for a row.
    QString remarkShown(int row) const;

    // Row edits (a text that is no number leaves the row unchanged).
    void setPercentage(int row, const QString &text);
    void setAmount(int row, const QString &text);
    void setRemark(int row, const QString &text);
    void pickDate(int row, const QDate &date);
    void setTitle(int row, const SalesType &title);
    void addAfter(int row);
    void remove(int row);
    void move(int from, int to);

    // The tabs and the template chooser.
    void custom();
    void slab();
    void changeTemplate(int index);

    // The title chooser's search: a non-empty text shows the titles whose
    // name contains it (ignoring case); an empty text shows them all.
    void searchTitles(const QString &text);
    void showAllTitles() { m_shownTitles = m_allTitles; }
    // The answer of ws-set-sales-type: both title lists become its titles.
    void setTitles(const QList<SalesType> &titles);
    // The custom title's check: the message to show, or nothing when it may be added.
    std::optional<QString> checkCustomTitle(const QString &title) const;

    // The advance "SUBMIT": the message to show, or nothing when the Advance
    // row was made (put first, replacing an earlier one).
    std::optional<QString> submitAdvance(const QString &amount, const QString &remark);

    // "PREVIEW BOOKING"'s checks, in order.
    struct PreviewCheck {
        enum Kind { Pass, Percentage, Difference, MissingPercentage, MissingTitle };
        Kind kind = Pass;
        QString message;
        double difference = 0; // for Difference
    };
    PreviewCheck checkPreview() const;
    // The difference message's "CLOSE": the last row takes the difference.
    void adjustLastRow(double difference);
    // The rows handed to the preview: percentage neither "" nor "0", in order.
    QList<MasoryRow> handedOnRows() const;

private:
    void recomputeTotals();

    QString m_total;
    ScheduleOptions m_options;
    bool m_loaded = false;
    Mode m_mode = Mode::Custom;
    QString m_chosen;
    QList<MasoryRow> m_rows;
    QList<DefaultMasonryList> m_templates;
    QList<SalesType> m_allTitles;
    QList<SalesType> m_shownTitles;
    double m_totalPercent = 0;
    double m_totalAmount = 0;
};

} // namespace orvane::paymentterms
