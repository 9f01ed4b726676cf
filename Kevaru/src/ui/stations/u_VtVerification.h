#pragma once

#include "u_TransformerVerification.h"

// "VT INFO VERIFICATION": the three VTs' nameplate ratios.
class u_VtVerification : public u_TransformerVerification
{
    Q_OBJECT

public:
    explicit u_VtVerification(u_MainWindow* window);
};
