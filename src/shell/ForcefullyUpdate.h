#pragma once

#include "shell/StatusPage.h"

class QPushButton;

namespace orvane::shell {

// This version may no longer be used; "UPDATE NOW" opens the download page.
// Stays until the next start.
class ForcefullyUpdate : public StatusPage {
    Q_OBJECT
public:
    explicit ForcefullyUpdate(QWidget *parent = nullptr);
    QPushButton *updateButton() const { return m_update; }

private:
    QPushButton *m_update;
};

} // namespace orvane::shell
