/*
 * Builds the text buttons that the finishing screens put into their title bar.
 */
#include "modules/finishing/FinishingWidgets.h"

#include "ui/Look.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QPushButton>

namespace orvane::finishing {

QPushButton *titleBarAction(const QString &text, ui::TitleBar *bar)
{
    // The disabled roles repeat the enabled ones, so an action keeps its colours while it is
    // disabled.
    auto *b = new ui::PrimaryButton(text, bar, {},
                                    ui::ButtonShape()
                                        .tall(0)
                                        .plainWidth()
                                        .corners(5)
                                        .pad(5, 12)
                                        .roles(ui::Role::OnPrimary, ui::Role::Primary)
                                        .whenDisabled(ui::Role::OnPrimary, ui::Role::Primary)
                                        .caption(ui::Theme::Size::Small, ui::Theme::Weight::SemiBold));
    // The bar takes the buttons in call order, so callers add them in reading order.
    bar->addWidget(b);
    return b;
}

} // namespace orvane::finishing
