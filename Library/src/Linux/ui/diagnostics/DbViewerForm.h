#pragma once

#include <QRect>

class QComboBox;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;
class u_CustomTableWidget;

// The widgets of a database viewer: the table choice in a group over the
// record table. A program's form puts it in its page frame with its measures.
class DbViewerForm
{
public:
    struct Measures
    {
        QRect tableRect;
        int comboMinWidth = 360;
        // The caption's stretch; 0 gives it this minimum width instead.
        int captionStretch = 1;
        int captionMinWidth = 0;
        int comboStretch = 1;
        // Room after the choice; -1 for none.
        int trailingStretch = -1;
        // 0 leaves the group's height and margins to its layout.
        int groupHeight = 0;
        // Columns sized to their texts after each fill, not to their contents.
        bool fitColumnsToTexts = false;
    };

    void build(QWidget* page, QVBoxLayout* column, const Measures& measures);

    QVBoxLayout* column = nullptr;
    QGroupBox* grpTop = nullptr;
    QLabel* lblSearchTable = nullptr;
    QComboBox* cmbDbTables = nullptr;
    u_CustomTableWidget* tblViewDb = nullptr;
    bool fitsColumnsToTexts = false;
};
