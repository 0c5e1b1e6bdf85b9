/*
 * Animates a part's opacity, and on request its maximum height, in one group that deletes itself
 * when it stops. The group is recorded in a property of the part, which is how running() and the
 * next run() find it. When the animation runs to its end, the part loses its effect and height
 * limit and takes its final visibility.
 */
#include "ui/FadeReveal.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace orvane::ui {

namespace {
const char *const kRunning = "orvaneFadeReveal";
}

QParallelAnimationGroup *FadeReveal::running(const QWidget *part)
{
    return part ? qobject_cast<QParallelAnimationGroup *>(part->property(kRunning).value<QObject *>()) : nullptr;
}

void FadeReveal::run(QWidget *part, bool show, int durationMs, bool grow)
{
    if (!part)
        return;
    // Stopping midway does not emit finished, so the effect stays on the part with its current
    // opacity.
    if (QParallelAnimationGroup *old = running(part))
        old->stop(); // deletes itself
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(part->graphicsEffect());
    const bool wasShown = part->isVisibleTo(part->parentWidget());
    // A show stopped at 0.4 and turned into a hide starts at 0.4; with a full height of 200 the
    // height starts at 80.
    const qreal from = effect ? effect->opacity() : (wasShown ? 1.0 : 0.0);
    if (!effect) {
        effect = new QGraphicsOpacityEffect(part);
        effect->setOpacity(from);
        part->setGraphicsEffect(effect);
    }
    const int fullHeight = part->sizeHint().height();
    if (show)
        part->show();
    auto *group = new QParallelAnimationGroup(part);
    auto *fade = new QPropertyAnimation(effect, "opacity", group);
    fade->setDuration(durationMs);
    fade->setStartValue(from);
    fade->setEndValue(show ? 1.0 : 0.0);
    group->addAnimation(fade);
    if (grow) {
        auto *height = new QPropertyAnimation(part, "maximumHeight", group);
        height->setDuration(durationMs);
        height->setStartValue(int(from * fullHeight));
        height->setEndValue(show ? fullHeight : 0);
        group->addAnimation(height);
    }
    part->setProperty(kRunning, QVariant::fromValue<QObject *>(group));
    QPointer<QWidget> guard(part);
    QObject::connect(group, &QAbstractAnimation::finished, part, [guard, show] {
        if (!guard)
            return;
        // At rest the part carries no effect (an effect costs every frame).
        guard->setProperty(kRunning, QVariant());
        guard->setGraphicsEffect(nullptr);
        guard->setMaximumHeight(QWIDGETSIZE_MAX);
        guard->setVisible(show);
    });
    // A stopped group is deleted later, when a new one may already be recorded; the comparison
    // keeps it from erasing that record.
    QObject::connect(group, &QObject::destroyed, part, [guard, group] {
        if (guard && guard->property(kRunning).value<QObject *>() == group)
            guard->setProperty(kRunning, QVariant());
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace orvane::ui
