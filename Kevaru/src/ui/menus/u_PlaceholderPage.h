#pragma once

#include "ui/u_Page.h"

class QLabel;

// Stands in for a page that is not built yet: it carries the page's name
// (so navigation and the routing of a running test find it), shows that
// name, the operating mode and the active test, and records what other
// pages hand it: a station to edit and the request to show the session.
class u_PlaceholderPage : public u_Page
{
    Q_OBJECT

public:
    u_PlaceholderPage(u_MainWindow* window, const QString& pageName);

    Q_INVOKABLE void acceptStationData(const MeterStation& station);
    Q_INVOKABLE void showCurrentSequenceResults(bool redraw);

    QString shownText() const;
    const QVector<MeterStation>& acceptedStations() const { return stations; }
    const QVector<bool>& sequenceResultRequests() const { return resultRequests; }

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    QLabel* lblInfo;
    QVector<MeterStation> stations;
    QVector<bool> resultRequests;
};
