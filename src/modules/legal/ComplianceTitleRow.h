#pragma once

// The first line of a permission card and of a legal card: the name in bold,
// a green tick when a document is uploaded, a red flag when the item is
// flagged, and at the right the status chip (the status label in white on the
// status colour, then a black box with a white drop-down arrow) that opens
// the status dialog.

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

class QLabel;

namespace orvane::ui {
class AppText;
}

namespace orvane::legal {

class StatusChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit StatusChip(QWidget *parent = nullptr);
    void setStatus(const QString &label, const QColor &colour);
    QString label() const { return text(); }
    QColor colour() const { return m_colour; }
    QSize sizeHint() const override { return {128, 30}; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_colour;
};

class ComplianceTitleRow : public QWidget {
    Q_OBJECT
public:
    explicit ComplianceTitleRow(QWidget *parent = nullptr);

    void setContent(const QString &name, bool uploaded, bool flagged, const QString &statusLabel, const QColor &statusColour);
    QString name() const;
    bool showsTick() const;
    bool showsFlag() const;
    StatusChip *statusChip() const { return m_chip; }

Q_SIGNALS:
    void statusTapped();

private:
    ui::AppText *m_name;
    QLabel *m_tick;
    QLabel *m_flag;
    StatusChip *m_chip;
};

} // namespace orvane::legal
