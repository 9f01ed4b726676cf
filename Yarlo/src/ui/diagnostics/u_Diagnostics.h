#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

#include <QJsonObject>
#include <QMap>
#include <QTimer>

class QLabel;
class Ui_u_Diagnostics;
class u_AbstractPlotter;

// The service page of the active compensation and active burden boards
// ("DIAGNOSTICS INFO"): their full statuses, refreshed five times a second on
// the model that has them, an overlay with every metrology channel ('.'), an
// overlay plotting one ADC1 channel of the compensation board (Backspace; '1'
// changes the channel, '0' saves it as CSV), and the HTTP server switch (F4).
class u_Diagnostics : public FormOwner<u_Page, Ui_u_Diagnostics>
{
    Q_OBJECT

public:
    static constexpr int refreshMs = 200;

    explicit u_Diagnostics(u_MainWindow* window);

    QLabel* metOverlay() const { return lblMETOverlay; }
    QLabel* graphOverlay() const { return lblGraphOverly; }
    u_AbstractPlotter* plotter() const { return uPlotter; }
    const QTimer& boardTimer() const { return statusTimer; }
    const QTimer& plotTimer() const { return graphTimer; }
    qint32 adcChannel() const { return activeADC1Chan; }

    static QString aCompChanName(qint32 chan);
    // The board's status as the page writes it into the JSON view.
    static QJsonObject activeCompJson(const ActiveCompStatus& status);
    // The file text of a buffer: the channel's figures, an empty line, the samples.
    static QString adcBufferCsv(const ActiveCompAdcResultsBuffer& buffer);
    // Where a channel's buffer is saved (under the path root).
    static QString adcCsvPath(qint32 chan);

public slots:
    void systemStatusUpdated(const YarloStatus& status) override;
    void userPrefUpdated(const YarloPreferences& prefs) override;
    void configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig) override;
    void getBoardStatus();
    void plotACompADC1Buffer();
    bool saveADCBuffer();

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void buildOverlays();
    void toggleOverlay(qint32 key);
    void showActiveComp(const ActiveCompStatus& status);
    void showActiveBurden(const ActiveBurdenStatus& status);
    void plotBuffer(const ActiveCompAdcResultsBuffer& buffer);
    void switchHttpServer();

    QTimer statusTimer;
    QTimer graphTimer;
    qint32 activeADC1Chan = ADC1_SENSE_VOLTAGE;
    QString adcBufferCopy;
    QLabel* lblMETOverlay = nullptr;
    QLabel* lblGraphOverly = nullptr;
    u_AbstractPlotter* uPlotter = nullptr;
    QMap<qint32, QLabel*> overlays;
    QMap<qint32, QLabel*> errorLabels;
};
