#pragma once

// The frame of this module's form dialogs (expiry and remark, notify dates,
// payment approval): a white card with a black title band in the middle of
// the dimmed window, on the shared overlay dialog (which covers and follows
// the window). It opens non-blocking, deletes itself when closed, and a tap
// outside the card (or Escape) closes it when allowed.

#include "ui/OverlayDialog.h"

#include <QString>

class QLabel;
class QVBoxLayout;

namespace orvane::legal {

class CardDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    // The title band is left out for an empty title.
    CardDialog(QWidget *context, const QString &title, bool closeOnOutsideTap, QWidget *extraHeader = nullptr);

    QWidget *card() const { return m_card; }
    QVBoxLayout *body() const { return m_body; }
    QString title() const;
    // Opens it (non-blocking) over the window.
    void present();
    // Closes it without a result; safe to call twice.
    void finish();
    bool finished() const { return m_done; }

Q_SIGNALS:
    void closed();

public Q_SLOTS:
    void reject() override;

protected:
    void outsideTapped() override;

private:
    QWidget *m_card = nullptr;
    QLabel *m_title = nullptr;
    QVBoxLayout *m_body = nullptr;
    bool m_outside;
    bool m_done = false;
};

} // namespace orvane::legal
