/*
 * Paints a status button by hand and sets it at the right end of a row that starts with a name and
 * two optional marks. Content comes in through setContent, which shows or hides the marks and
 * passes label and colour on to the button; a click on the button goes back out as statusTapped.
 * The getters read from the child widgets, so the row keeps no second copy of its state.
 */
#include "modules/legal/ComplianceTitleRow.h"

#include "modules/legal/LegalArt.h"
#include "ui/Marks.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace orvane::legal {

StatusChip::StatusChip(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("statusChip"));
    setCursor(Qt::PointingHandCursor);
    // Fixed at 128 by 30; paintEvent gives the label 100 px and the arrow box the remaining 28.
    setFixedSize(sizeHint());
    QFont f(ui::appFontFamily());
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    setFont(f);
}

void StatusChip::setStatus(const QString &label, const QColor &colour)
{
    setText(label);
    setAccessibleName(QStringLiteral("Status: ") + label);
    m_colour = colour;
    // setText repaints only when the text differs, so a change of colour alone needs this call.
    update();
}

void StatusChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const qreal labelWidth = 100;
    QPainterPath whole;
    whole.addRoundedRect(r, 4, 4);
    // Both halves are filled as square rectangles; the clip rounds the outer corners and leaves
    // the seam between them straight.
    p.setClipPath(whole);
    p.fillRect(QRectF(0, 0, labelWidth, r.height()), m_colour);
    p.fillRect(QRectF(labelWidth, 0, r.width() - labelWidth, r.height()), Qt::black);
    p.setClipping(false);
    p.setPen(Qt::white);
    p.setFont(font());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, int(labelWidth) - 8);
    p.drawText(QRectF(4, 0, labelWidth - 8, r.height()), Qt::AlignCenter, shown);
    // The drop-down arrow.
    const QPointF c(labelWidth + (r.width() - labelWidth) / 2, r.height() / 2 + 1);
    // At 128 by 30 the centre is (114, 16), so the triangle runs from (109, 13) to (119, 13) and
    // down to (114, 19).
    QPainterPath arrow;
    arrow.moveTo(c.x() - 5, c.y() - 3);
    arrow.lineTo(c.x() + 5, c.y() - 3);
    arrow.lineTo(c.x(), c.y() + 3);
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::white);
    // With paintEvent overridden, no style draws a focus mark. The 1 px inset keeps the 2 px pen
    // inside the widget.
    if (hasFocus()) {
        p.setPen(QPen(ui::Theme::color(ui::Role::Link), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
    }
}

ComplianceTitleRow::ComplianceTitleRow(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    ui::AppText::Style s;
    s.fontSize = 16;
    s.weight = 700;
    m_name = new ui::AppText(QString(), s, this);
    m_name->setObjectName(QStringLiteral("complianceName"));
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(m_name, 0);
    m_tick = new QLabel(this);
    m_tick->setObjectName(QStringLiteral("uploadedTick"));
    m_tick->setPixmap(ui::markPixmap(ui::Mark::Check, 20));
    m_tick->setToolTip(QStringLiteral("Uploaded"));
    row->addWidget(m_tick);
    m_flag = new QLabel(this);
    m_flag->setObjectName(QStringLiteral("redFlag"));
    m_flag->setPixmap(art::picture(art::Picture::RedFlag, QSize(20, 20)));
    m_flag->setToolTip(QStringLiteral("Flagged"));
    row->addWidget(m_flag);
    row->addStretch(1);
    m_chip = new StatusChip(this);
    connect(m_chip, &QAbstractButton::clicked, this, &ComplianceTitleRow::statusTapped);
    row->addWidget(m_chip);
}

void ComplianceTitleRow::setContent(const QString &name, bool uploaded, bool flagged, const QString &statusLabel,
                                    const QColor &statusColour)
{
    m_name->setText(name);
    m_tick->setVisible(uploaded);
    m_flag->setVisible(flagged);
    m_chip->setStatus(statusLabel, statusColour);
}

QString ComplianceTitleRow::name() const { return m_name->fullText(); }
// isHidden tells what setContent chose even while the row itself is not on screen; isVisible would
// be false then.
bool ComplianceTitleRow::showsTick() const { return !m_tick->isHidden(); }
bool ComplianceTitleRow::showsFlag() const { return !m_flag->isHidden(); }

} // namespace orvane::legal
