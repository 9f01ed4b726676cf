#pragma once

#include "ui/u_Page.h"

#include <QList>

class QFormLayout;
class QWidget;

// The read-only system information page: model, software, Linux and FPGA
// versions, the device's identity and calibration date, and the part and
// serial numbers of the boards, rebuilt from each configuration broadcast.
class u_SysInfo : public u_Page
{
    Q_OBJECT

public:
    explicit u_SysInfo(u_MainWindow* window);
    ~u_SysInfo() override;

    // Label and value widgets of the rows, in order.
    const QList<QWidget*>& rows() const { return wRows; }
    QFormLayout* form() const { return gridSerials; }

    // Label and value text of every row for a configuration pair.
    static QList<QPair<QString, QString>> rowTexts(const YarloConfig& config, const YarloFixedConfig& fixedConfig);

public slots:
    void configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig) override;

private:
    void setupUi();

    QFormLayout* gridSerials = nullptr;
    QList<QWidget*> wRows;
};
