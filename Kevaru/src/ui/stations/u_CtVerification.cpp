#include "u_CtVerification.h"

u_CtVerification::u_CtVerification(u_MainWindow* window)
    : u_TransformerVerification(window, {TestSetup::CtVerification, QStringLiteral("CT"), QStringLiteral("ct"), 3, 5,
                                         99, 99})
{
}
