#pragma once

#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

namespace orvane::projects {

// The sliding segmented control of the project list: one segment per role,
// a white thumb that slides under the chosen one. From the keyboard (Tab
// reaches it, with the ring): the arrow keys choose the segment beside,
// Enter and Space the next one.
class RoleSwitch : public QWidget {
    Q_OBJECT
public:
    explicit RoleSwitch(QWidget *parent = nullptr);

    void setSegments(const QStringList &labels);
    QStringList segments() const { return m_labels; }
    // Moves the thumb without emitting (the screen's own state changed).
    void setCurrentIndex(int index);
    int currentIndex() const { return m_index; }
    // Where a segment sits (tests click there).
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // The user chose a segment other than the current one.
    void segmentChosen(int index);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void choose(int index);
    int segmentWidth() const;
    QStringList m_labels;
    int m_index = 0;
    qreal m_thumb = 0; // thumb position in segments
    QVariantAnimation m_anim;
};

} // namespace orvane::projects
