/*
 * Ties each argument struct to the widget it opens, so a booking screen is reached through the
 * screen registry with its arguments and project context, without naming the view class.
 */
#include "modules/booking/Booking.h"

#include "modules/booking/BookaSaleFormView.h"
#include "modules/booking/MembershipFormView.h"
#include "ui/ScreenRegistry.h"

namespace orvane::booking {

void registerModule()
{
    auto &screens = ui::ScreenRegistry::instance();
    screens.add<BookaSaleFormArgs>([](const BookaSaleFormArgs &a, const ProjectContext &ctx) -> QWidget * { return new BookaSaleFormView(ctx, a); });
    screens.add<MembershipFormArgs>([](const MembershipFormArgs &a, const ProjectContext &ctx) -> QWidget * {
        return new MembershipFormView(ctx, a);
    });
}

} // namespace orvane::booking
