#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>

#include <functional>

class QWidget;

// Runs one step of the site import (reading the file, matching and writing
// the stations) on a thread of its own while a progress box shows how far it
// is: the page waits in an event loop of its own, as it does for its popups,
// so the screen keeps drawing. The job touches nothing of the GUI.
class SiteImportProgress
{
public:
    using Progress = std::function<void(int done, int total)>;
    using Job = std::function<ErrorCodeString(const Progress& progress)>;

    SiteImportProgress() = delete;

    static ErrorCodeString run(QWidget* parent, const QString& text, const Job& job);
};
