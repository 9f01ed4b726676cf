#pragma once

#include "u_TransformerVerification.h"

// "CT INFO VERIFICATION": the three CTs' nameplate ratios.
class u_CtVerification : public u_TransformerVerification
{
    Q_OBJECT

public:
    explicit u_CtVerification(u_MainWindow* window);
};
