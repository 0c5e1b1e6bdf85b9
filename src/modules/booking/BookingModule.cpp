#include "modules/booking/Booking.h"

#include "modules/booking/BookaSaleFormView.h"
#include "modules/booking/MembershipFormView.h"
#include "ui/ScreenRegistry.h"

namespace orvane::booking {

void registerModule()
{
    ui::ScreenRegistry::instance().add(QStringLiteral("BookaSaleFormView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new BookaSaleFormView(ctx, BookaSaleFormView::Arguments::fromExtra(extra));
    });
    ui::ScreenRegistry::instance().add(QStringLiteral("MembershipFormView"), [](const ProjectContext &ctx, const QVariantMap &extra) -> QWidget * {
        return new MembershipFormView(ctx, MembershipFormView::Arguments::fromExtra(extra));
    });
}

} // namespace orvane::booking
