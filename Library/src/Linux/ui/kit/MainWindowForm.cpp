#include "MainWindowForm.h"

WindowHeader::Parts MainWindowForm::headerParts() const
{
    WindowHeader::Parts parts{grpTitle, lblTitle, lblTime, lblRemoteConn, lblTemp, lblFlashDrive, {}};
    for (QPushButton* key : {btnF1, btnF2, btnF3, btnF4, btnF5}) {
        if (!key)
            break;
        parts.keys.append(key);
    }
    return parts;
}
