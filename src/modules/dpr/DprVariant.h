#pragma once

// How one kind of daily progress report is run: the operations it posts, the
// fields of its save, preview and generation in their order, and the parts of
// the list and form it shows. The RCC slab report is rcc(); the finishing
// reports configure the same screens with their own values.

#include "modules/dpr/DprRecords.h"

#include <QString>
#include <QStringList>

namespace orvane::dpr {

struct DprOperations {
    Operation list = kGetProjectDprList;
    Operation contractor = kGetProjectDprContractor;
    Operation details = kProjectDprDetails;
    Op<ResponseMessageSuccess> save = kSetProjectDpr;
    Op<ResponseMessageSuccess> documentRemove = kDprDocumentRemove;
    Operation preview = kDprPreviewHtml;
    Op<ResponseMessageSuccess> generate = kSetProjectDpr;
};

// The payload keys (see DprPayload.h) of each request, in the order sent.
struct DprFieldOrders {
    QStringList save;
    QStringList preview;
    QStringList generate;
    static DprFieldOrders rcc();
};

// The columns of the raw-material inventory: headers and the stock key each shows.
struct DprStockColumn {
    QString header;
    QString key; // "stock_in", "stock_consume" or "stock_remain"
};

struct DprVariant {
    DprOperations operations;
    DprFieldOrders fields = DprFieldOrders::rcc();

    // List: the slab's number in front of " - D.P.R" (else "D.P.R" alone).
    bool slabInHeading = true;
    // Form: "Slab No." shows the slab it was opened for, or (slabChoice) opens
    // "SELECT SLAB NUMBER" over the answer's masnory_list and sends the id chosen.
    bool slabChoice = false;
    // The "Team Members" section and its staff rows.
    bool teamMembers = true;
    // Yesterday's plan from dpr_finishing_yesterday_activity instead of dpr_yesterday_activity.
    bool finishingYesterday = false;
    // Work-progress lines: a pencil edits a line in place (else only the cross);
    // a new line's title trimmed (else as typed).
    bool editWorkProgressInPlace = true;
    bool trimNewWorkProgress = true;
    // Save: nothing is sent without a stored mobileNo (else user_id goes as
    // empty text).
    bool saveNeedsSession = true;
    // "Work Type *" on one line (else a box of up to three lines).
    bool oneLineWorkType = false;
    // "SELECT ACTIVITIES" has "ADD" beside "CLOSE" (both only close it).
    bool activityAddButton = false;
    QList<DprStockColumn> stockColumns{{QStringLiteral("Stock In"), QStringLiteral("stock_in")},
                                       {QStringLiteral("Consume"), QStringLiteral("stock_consume")},
                                       {QStringLiteral("Remaining"), QStringLiteral("stock_remain")}};

    static DprVariant rcc() { return DprVariant{}; }
};

} // namespace orvane::dpr
