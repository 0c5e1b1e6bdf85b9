#pragma once

#include "ui/Theme.h"
#include <QAbstractButton>
#include <QColor>

namespace orvane::ui {

// An on/off switch: a rounded track with a round knob, the track green (or the
// given colour) when on, grey when off. Checkable; a click, Space or Enter
// flips it and emits toggled(). setChecked() from code emits toggled() too,
// as for every QAbstractButton: block signals to show a state silently.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr, const QColor &onColour = Theme::color(Role::BrightSuccess));
    QSize sizeHint() const override { return {46, 26}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    QColor onColour() const { return m_on; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    QColor m_on;
};

} // namespace orvane::ui
