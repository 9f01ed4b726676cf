#include "u_VtVerification.h"

u_VtVerification::u_VtVerification(u_MainWindow* window)
    : u_TransformerVerification(window, {TestSetup::VtVerification, QStringLiteral("VT"), QStringLiteral("vt"), 0,
                                         120, 500, 500})
{
}
