#pragma once

class QLabel;
class QPlainTextEdit;
class QWidget;

// Form of the status diagnostics page, 1000 x 500: the JSON text over its heading.
class Ui_u_ViewStatusDiag
{
public:
    QPlainTextEdit* textEdit;
    QLabel* lblStatusType;

    void setupUi(QWidget* page);
};
