#include "modules/finishing/FinishingWidgets.h"

#include "ui/Look.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QPushButton>

namespace orvane::finishing {

QPushButton *titleBarAction(const QString &text, ui::TitleBar *bar)
{
    auto *b = new QPushButton(text, bar);
    b->setCursor(Qt::PointingHandCursor);
    ui::setLook(b, ui::PrimaryButton::look(ui::ButtonShape()
                                               .corners(5)
                                               .pad(5, 12)
                                               .roles(ui::Role::OnPrimary, ui::Role::Primary)
                                               .whenDisabled(ui::Role::OnPrimary, ui::Role::Primary))
                       << ui::Look(QStringLiteral("QPushButton")).font(ui::Theme::Size::Small, ui::Theme::Weight::SemiBold));
    bar->addWidget(b);
    return b;
}

} // namespace orvane::finishing
