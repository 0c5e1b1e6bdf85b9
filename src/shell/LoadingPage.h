#pragma once

#include "shell/StatusPage.h"

namespace orvane::shell {

// The logo in the middle of the window, until the start decision is made.
class LoadingPage : public StatusPage {
    Q_OBJECT
public:
    explicit LoadingPage(QWidget *parent = nullptr);
};

} // namespace orvane::shell
