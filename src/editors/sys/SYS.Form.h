// The SYS page: the site's systems and their ports.
#pragma once

#include "editors/page/NodePage.h"

class TSYSForm : public TNodePage {
public:
    explicit TSYSForm(QWidget* parent = nullptr);

private:
    void CreateSystemMenu();
    void CreatePortMenu();
};
