#pragma once

#include "ui/u_Page.h"

class QCheckBox;
class QLineEdit;

// Reads and writes the part and serial numbers of the main board (in the
// configuration) and of the GFCI board, the load box and the MITM cable (in
// each board's identity record).
class u_UtilityPnSn : public u_Page
{
    Q_OBJECT

public:
    enum Row { MainBoard, GfciBoard, LoadBox, Mitm, numRows };

    explicit u_UtilityPnSn(u_MainWindow* window);

    void showPartSerialNums();
    void setPartSerialNums();

    QLineEdit* partField(Row row) const { return pnFields[row]; }
    QLineEdit* serialField(Row row) const { return snFields[row]; }
    QCheckBox* rowCheck(Row row) const { return rowChecks[row]; }

protected:
    void processShowEvent() override;

private:
    void buildForm();
    void sendBoard(quint8 address, const PartNumber& pn, const SerialNumber& sn, const QString& success,
                   const QString& failure);

    QLineEdit* pnFields[numRows];
    QLineEdit* snFields[numRows];
    QCheckBox* rowChecks[numRows];
};
