/*
 * Builds one issue's card entirely in the constructor; nothing here updates it later, so a changed
 * issue needs a new card. The media block comes first because the picture, video tile or
 * placeholder it settles on is kept in m_media, which then helps to decide the look of the
 * resolved button and whether its press is passed on. The labelled values follow in a grid beside
 * it, with rows that depend on the kind and the resolve state. A press on a picture or video opens
 * it directly, while a press on the resolved button only runs the function the caller handed in.
 */
#include "modules/rcc/IssueCard.h"

#include "modules/rcc/RccCommon.h"
#include "modules/rcc/RccWidgets.h"
#include "ui/DocumentOpener.h"
#include "ui/RemoteImage.h"
#include "ui/SalesKit.h"
#include "ui/kit/Kit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::rcc {

using projects::textOf;

IssueCard::IssueCard(const SlabIssueReport &issue, Kind kind, std::function<void()> onResolve, QWidget *parent)
    : QFrame(parent), m_issue(issue)
{
    setObjectName(QStringLiteral("issueCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 12, 0, 0);
    outer->setSpacing(12);
    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    outer->addLayout(row);

    // The text is compared with "0" and "1" separately, so there are three outcomes. "0" shows the
    // pending button and leaves out the resolved rows; "1" hides the pending button and shows
    // those rows; any other text shows both.
    const QString resolve = textOf(issue.issue_resolve);
    const QString first = issue.image.isEmpty() ? QString() : issue.image.first();

    // The media block.
    auto *media = new QVBoxLayout;
    media->setSpacing(8);
    // The three builders capture by reference because they run only inside this constructor. Their
    // click handlers outlive it, so those copy the name and address instead.
    auto pictureWidget = [&](const QString &name) {
        const QString address = issue.fileAddress(name);
        auto *img = new ui::RemoteImage(QUrl(address), 120, this);
        img->setCornerRadius(6);
        img->setObjectName(QStringLiteral("issuePicture"));
        connect(img, &ui::RemoteImage::clicked, this, [name, address] { ui::DocumentOpener::openImage(name, QUrl(address)); });
        media->addWidget(img, 0, Qt::AlignHCenter);
        m_media = Media::Picture;
    };
    auto videoWidget = [&](const QString &name, int side) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("issueVideo"));
        b->setAccessibleName(QStringLiteral("Video"));
        // The icon leaves 12 pixels free on each side: a tile of 90 holds an icon of 66, one of
        // 120 an icon of 96.
        b->setIcon(art::markIcon(art::Mark::Video, side - 24));
        b->setIconSize(QSize(side - 24, side - 24));
        b->setFixedSize(side, side);
        b->setCursor(Qt::PointingHandCursor);
        ui::ButtonShape tile = ui::ButtonShape().toolButton().corners(6).pad(-1, -1).outlined(ui::Role::Divider);
        tile.fill = ui::Role::Tint;
        ui::setLook(b, ui::toolButtonLook(tile));
        const QString address = issue.fileAddress(name);
        connect(b, &QToolButton::clicked, this, [address] { ui::DocumentOpener::openVideo(QUrl(address)); });
        media->addWidget(b, 0, Qt::AlignHCenter);
        m_media = Media::Video;
    };
    auto placeholder = [&](int side) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("issueNoImage"));
        // Drawn at double density to stay sharp: for a side of 90 the pixmap has 180 by 180
        // pixels, yet the painter still works in 0 to 90 because the ratio is set before it
        // starts.
        QPixmap pm(QSize(side, side) * 2);
        pm.setDevicePixelRatio(2);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        art::drawNoImage(p, QRectF(0, 0, side, side));
        p.end();
        l->setPixmap(pm);
        l->setFixedSize(side, side);
        media->addWidget(l, 0, Qt::AlignHCenter);
        m_media = Media::Placeholder;
    };
    if (kind == Kind::SlabReport) {
        if (!issue.image.isEmpty())
            pictureWidget(first);
        else if (!issue.slab_vedio.isEmpty())
            videoWidget(issue.slab_vedio.first(), 90);
        else
            placeholder(90);
    } else {
        // Here a video arrives in the image list itself and is told apart by its name, so
        // slab_vedio is not consulted. The empty check must come first, since first is blank for
        // an empty list.
        if (!issue.image.isEmpty() && ui::DocumentOpener::isVideo(first))
            videoWidget(first, 120);
        else if (!issue.image.isEmpty())
            pictureWidget(first);
        else
            placeholder(120);
    }

    if (resolve != QLatin1String("1")) {
        auto *pending = new QPushButton(QStringLiteral("Issue Pending"), this);
        pending->setObjectName(QStringLiteral("issuePending"));
        ui::setLook(pending, ui::PrimaryButton::look(ui::ButtonShape()
                                                         .corners(6)
                                                         .pad(6, 10)
                                                         .roles(ui::Role::Danger, ui::Role::OnPrimary)
                                                         .whenDisabled(ui::Role::Danger, ui::Role::OnPrimary)
                                                         .caption(ui::Theme::Size::Small, ui::Theme::Weight::SemiBold)));
        // This button only states the status: no click is connected, and without focus the Tab key
        // passes it by.
        pending->setFocusPolicy(Qt::NoFocus);
        pending->setFixedWidth(130);
        media->addWidget(pending, 0, Qt::AlignHCenter);
    }
    auto *resolved = new QPushButton(QStringLiteral("Issue Resolved"), this);
    resolved->setObjectName(QStringLiteral("issueResolved"));
    resolved->setFixedWidth(130);
    resolved->setCursor(Qt::PointingHandCursor);
    const bool open = resolve == QLatin1String("0");
    // Pending: a clear outlined button; resolved: green, outlined unless a
    // slab report's picture shows it.
    const ui::ButtonShape shape =
        ui::ButtonShape().corners(6).pad(6, 10).caption(ui::Theme::Size::Small, ui::Theme::Weight::SemiBold);
    // Reads m_media, so it has to stay below the media block.
    if (open)
        ui::setLook(resolved, ui::OutlinedButton::look(ui::ButtonShape(shape).clearFill().outlined(ui::Role::Outline).whenDisabled(
                                                           std::nullopt, ui::Role::Ink, ui::Role::Outline),
                                                       ui::Role::Card, ui::Role::Ink));
    else if (kind == Kind::SlabReport && m_media == Media::Picture)
        ui::setLook(resolved, ui::PrimaryButton::look(ui::ButtonShape(shape).whenDisabled(ui::Role::BrightSuccess, ui::Role::OnPrimary),
                                                      ui::Role::BrightSuccess, ui::Role::OnPrimary));
    else
        ui::setLook(resolved, ui::OutlinedButton::look(ui::ButtonShape(shape).outlined(ui::Role::Outline).whenDisabled(
                                                           std::nullopt, ui::Role::Ink, ui::Role::Outline),
                                                       ui::Role::BrightSuccess, ui::Role::Ink));
    // Example for a slab report with resolve "1": with a picture the result is false and presses
    // do nothing, while with a video or placeholder it is true. With "0" it is true whatever the
    // media shows.
    if (kind == Kind::SlabReport)
        // With a picture only a pending issue can be resolved; without one the button always asks.
        m_resolveOffered = m_media != Media::Picture || open;
    else
        m_resolveOffered = true;
    // An empty onResolve is allowed: the button then stays unconnected, although resolveOffered()
    // can still report true.
    if (m_resolveOffered && onResolve)
        connect(resolved, &QPushButton::clicked, this, [onResolve] { onResolve(); });
    media->addWidget(resolved, 0, Qt::AlignHCenter);
    media->addStretch(1);
    row->addLayout(media);

    // The labelled values.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // Shared by reference with the helper below, which moves it on by one per row. It ends as the
    // index of the first unused row: 5 for an open issue, 7 for a slab report with the resolved
    // rows.
    int r = 0;
    auto value = [&](const QString &label, const std::optional<QString> &v) {
        auto *l = ui::cardLabel(label, 14, 700, Qt::black, this);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(l, r, 0, Qt::AlignTop);
        auto *val = ui::cardLabel(textOf(v), 14, 400, Qt::black, this);
        val->setWordWrap(true);
        grid->addWidget(val, r, 1, Qt::AlignTop);
        ++r;
    };
    value(QStringLiteral("Reported By : "), kind == Kind::SlabReport ? issue.report_by : issue.reported_by);
    value(QStringLiteral("Issue In : "), issue.issus_in_name);
    value(QStringLiteral("Reported To : "), issue.report_to_name);
    value(QStringLiteral("Reported On : "), issue.submitdate);
    if (resolve != QLatin1String("0")) {
        value(QStringLiteral("Resolved On : "), issue.resolved_date);
        if (kind == Kind::SlabReport)
            value(QStringLiteral("Resolved By : "), issue.empname);
    }
    value(QStringLiteral("Remarks : "), issue.reports);
    grid->setColumnStretch(1, 1);
    // The unused row after the last value takes the spare height, which keeps the values together
    // at the top.
    grid->setRowStretch(r, 1);
    row->addLayout(grid, 1);
    outer->addWidget(ui::divider(this, ui::Theme::color(ui::Role::SoftOutline)));
}

} // namespace orvane::rcc
