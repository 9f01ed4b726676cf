#pragma once

class QPlainTextEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// Form of the status viewer, 1000 x 500 at most: four tabs of one read-only
// text view each (status, configuration, fixed configuration, preferences).
class Ui_u_ViewStatusDiag
{
public:
    QVBoxLayout* verticalLayout;
    QTabWidget* tabWidget;
    QWidget* tabStatus;
    QWidget* tabConfig;
    QWidget* tabFixedConfig;
    QWidget* tabPrefs;
    QPlainTextEdit* textEditStatus;
    QPlainTextEdit* textEditConfig;
    QPlainTextEdit* textEditFixedConfig;
    QPlainTextEdit* textEditPrefs;

    void setupUi(QWidget* page);
};
