#pragma once

// The sales brochure of a project or tower: plan pictures, PDF documents and
// videos as tiles flowing in rows; a click opens each through the document
// opener (PDFs and pictures in the program's viewers, videos by the system).

#include "core/NotificationArgs.h"
#include "modules/sales/BrokerRecords.h"
#include "ui/DocumentOpener.h"

#include <QWidget>

class QStackedWidget;

namespace orvane::ui { class FlowLayout; }

namespace orvane::sales {


class SalesBrochure : public QWidget {
    Q_OBJECT
public:
    explicit SalesBrochure(const ProjectContext &context, QWidget *parent = nullptr);

    // The kind of a brochure file by the names it holds: ".pdf" anywhere in the
    // name first, then ".mp4", letter case ignored; anything else is a picture.
    static ui::DocumentKind kindOf(const QString &fileName);
    // "<backend>/orvane-new/media/backend/images/brochure-plan/<file>".
    static QUrl fileUrl(const QString &fileName);

    bool loaded() const { return m_loaded; }
    const QList<SellBrochurePlan> &plans() const { return m_plans; }
    QList<QWidget *> tiles() const { return m_tiles; }
    QString title() const;

    void getBrochureList();
    void openPlan(int index);

private:
    void rebuild();

    ProjectContext m_context;
    bool m_loaded = false;
    QList<SellBrochurePlan> m_plans;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_tilesHost = nullptr;
    ui::FlowLayout *m_flow = nullptr;
    QList<QWidget *> m_tiles;
};

} // namespace orvane::sales
