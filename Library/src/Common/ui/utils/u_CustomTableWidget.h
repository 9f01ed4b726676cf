#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

// The table the pages show their lists in: rows of texts, striped, a coloured
// bold header, whole-row selection, optional operator editing reported cell by
// cell, a context menu whose entries the owner supplies, and optional leading
// custom columns whose cells hold widgets that the owner fills. Cells written
// by the table itself are never reported as edits.
class u_CustomTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    u_CustomTableWidget(const QRect& geometry, QWidget* parent);
    ~u_CustomTableWidget() override;

    // A table in the place of a form's placeholder widget, which goes.
    template <class Placeholder>
    static u_CustomTableWidget* inPlaceOf(Placeholder*& placeholder, const QString& objectName)
    {
        auto* table = new u_CustomTableWidget(placeholder->geometry(), placeholder->parentWidget());
        table->setObjectName(objectName);
        delete placeholder;
        placeholder = nullptr;
        return table;
    }

    void setHeader(const QStringList& header);
    QStringList getCustomColumns() const { return customColumns; }
    // Takes effect at the next setHeader.
    void setCustomColumns(const QStringList& names) { customColumns = names; }
    int getNumRows() const { return rowCount(); }
    int getNumColumns() const { return columnCount(); }

    void appendRow(const QStringList& row);
    void insertRow(int rowIndex, const QStringList& row);
    void replaceRow(int rowIndex, const QStringList& row);
    void replaceCell(int rowIndex, int columnIndex, const QString& newCellText);
    void removeRow(int rowIndex);
    void clearRows();
    void clearTable();
    QStringList getRow(int rowIndex) const;

    void setHeaderFont(const QString& fontFamily, const QColor& fontColor, int size, int weight);
    void setHeaderBackgroundColor(const QColor& color);
    void setEditable(bool isEditable);
    // Each column as wide as its cells and never narrower than its header's
    // text with headerTextRoom beside it: the header's own hint leaves the
    // bold text touching the edges of its label, which clip it.
    static constexpr int headerTextRoom = 24;
    void fitColumnsToTexts();
    void setColumnWidth(const QString& header, int nWidth);
    void setColumnWidth(int columnIndex, int nWidth);
    void setRowColor(int rowIndex, const QColor& color);
    void setColumnColor(const QString& header, const QColor& color);
    void setColumnColor(int columnIndex, const QColor& color);
    void setCellColor(int rowIndex, int columnIndex, const QColor& color);
    void setRowFont(int rowIndex, const QFont& font, const QColor& fontColor, Qt::Alignment alignment,
                    Qt::ItemFlags flags);
    void setAutoScrollingEnabled(bool enabled) { autoScrollingEnabled = enabled; }
    void setVerticalHeadersEnabled(bool enabled);
    void setColumnTextAlignment(int columnIndex, Qt::Alignment flag);

signals:
    void getContextMenu(QVector<QStringList>& menuToDisplay);
    void contextMenuSelected(QString menuItem);
    void onCustomTableWidgetCellChanged(qint32 row, qint32 column);
    void getCustomColumnWidget(QString colName, int row, QStringList rowData, QWidget* cellWidget);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void processContextMenu(const QPoint& point);
    void customTableWidgetCellChanged(int row, int column);

private:
    class OwnWrite;

    QTableWidgetItem* makeCell(const QString& text, int rowIndex) const;
    void fillRow(int rowIndex, const QStringList& row, bool withCustomWidgets);
    bool validRow(int rowIndex) const { return rowIndex >= 0 && rowIndex < rowCount(); }
    bool validColumn(int columnIndex) const { return columnIndex >= 0 && columnIndex < columnCount(); }
    int columnOf(const QString& header) const;

    bool autoScrollingEnabled = false;
    bool editable = false;
    bool blockCellChangedSignal = false;
    QStringList customColumns;
};
