#pragma once

#include <QString>

class QDialog;
class QFormLayout;
class QLabel;
class QPushButton;

// Form of the stand-ins for the sequence pages' reply popups: a title, a
// column of fields and one OK key.
class Ui_u_ReplyPopup
{
public:
    QLabel* lblTitle;
    QFormLayout* fields;
    QPushButton* btnOk;

    void setupUi(QDialog* popup, const QString& title);
};
