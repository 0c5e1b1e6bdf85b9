#pragma once

#include "core/NotificationArgs.h"
#include "modules/payments/ChallanGrnRecords.h"

#include <QWidget>

class QStackedLayout;

namespace orvane::ui {
class CardScroller;
}

namespace orvane::payments {

// The goods-received notes of one purchase order; a note opens as a PDF.
class GrnListingView : public QWidget {
    Q_OBJECT
public:
    GrnListingView(const ProjectContext &context, const QString &orderId, QWidget *parent = nullptr);

    QString title() const;
    bool loaded() const { return m_loaded; }
    bool failureShown() const;
    const QList<GrnDetail> &rows() const { return m_rows; }
    static QList<QPair<QString, QString>> rowLines(const GrnDetail &g);
    // The notes' rows (cards only for the rows in view).
    ui::CardScroller *list() const { return m_list; }

    void fetchGRNList();
    void openNote(int row);

private:
    void rebuildRows();

    ProjectContext m_context;
    QString m_orderId;
    bool m_loaded = false;
    QList<GrnDetail> m_rows;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    ui::CardScroller *m_list = nullptr;
    QWidget *m_failure = nullptr;
};

} // namespace orvane::payments
