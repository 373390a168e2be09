// The OSP page: the site's outside-plant cables and their fibres.
#pragma once

#include "editors/page/NodePage.h"

class TOSPForm : public TNodePage {
public:
    explicit TOSPForm(QWidget* parent = nullptr);

private:
    void CreateCableMenu();
    void CreatePortMenu();
};
