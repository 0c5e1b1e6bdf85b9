#pragma once

#include "shell/StatusPage.h"

#include <functional>

class QPushButton;

namespace orvane::shell {

// Shown when the network cannot be reached; "REFRESH NOW" tries again.
class NoInternetConnectionPage : public StatusPage {
    Q_OBJECT
public:
    explicit NoInternetConnectionPage(std::function<void()> retry, QWidget *parent = nullptr);
    QPushButton *refreshButton() const { return m_refresh; }

private:
    QPushButton *m_refresh;
};

} // namespace orvane::shell
