#pragma once

// Keeping a field's hint whole: a line edit shortens its placeholder to "…"
// when it is narrower than the hint, so a field whose hint must be read is
// kept at least that wide.

class QLineEdit;

namespace orvane::ui {

// The width `field` needs to show its placeholder whole, with its frame, its
// style sheet's padding and its text margins.
int placeholderWidth(QLineEdit *field);

// Makes `field` never narrower than placeholderWidth() (its minimum width).
void keepPlaceholderWhole(QLineEdit *field);

} // namespace orvane::ui

#include <QWidget>

class QBoxLayout;

namespace orvane::ui {

// A line of controls whose trailing ones move under the leading one when the
// line is too narrow for all of them side by side, so that no button or hint
// is cut; beside each other again once there is room. The leading control
// takes the spare width.
class FoldingRow : public QWidget {
public:
    FoldingRow(QWidget *leading, const QList<QWidget *> &trailing, QWidget *parent = nullptr, int spacing = 10);

    bool folded() const;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int sideBySideWidth() const;
    void fitTo(int width);

    QWidget *m_leading = nullptr;
    QWidget *m_trailing = nullptr;
    QBoxLayout *m_lay = nullptr;
};

} // namespace orvane::ui
