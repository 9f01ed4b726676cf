#include "ui/stations/SiteImportProgress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

#include <memory>

ErrorCodeString SiteImportProgress::run(QWidget* parent, const QString& text, const Job& job)
{
    QProgressDialog box(text, QString(), 0, 0, parent);
    box.setObjectName(QStringLiteral("siteImportProgress"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setMinimumDuration(0);
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.show();

    ErrorCodeString result;
    QProgressDialog* shown = &box;
    const Progress progress = [shown](int done, int total) {
        // Queued to the GUI thread, where each arrives before the end of the
        // job (posted later from the same thread): the box is still there.
        QMetaObject::invokeMethod(
            shown,
            [shown, done, total] {
                shown->setMaximum(total);
                shown->setValue(done);
            },
            Qt::QueuedConnection);
    };
    const std::unique_ptr<QThread> worker(QThread::create([&result, &job, &progress] { result = job(progress); }));
    worker->setObjectName(QStringLiteral("SiteImport"));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec();
    worker->wait();
    return result;
}
