// The Outline page's commands: a point added or removed by its buttons, and a form's outline
// copied into the table, to be edited there as typed points.
#pragma once

#include "cut_job.h"

#include <QObject>

#include <functional>

class QWidget;

namespace globturn {

class OutlinePointsTable;

class OutlinePage : public QObject {
    Q_OBJECT

public:
    // `form` holds the page's controls and the form's choices; `currentJob` reads the job as the
    // inputs stand, `separator` the user's decimal separator.
    OutlinePage(QWidget& form, std::function<CutJob()> currentJob, std::function<char()> separator);

    // The form's outline, made from the inputs as they stand, in the table; the work parted off
    // where the form parts it off, and the Outline form chosen. A form whose inputs make no
    // outline leaves the table as it is and says nothing new: its own page says why.
    void CopyForm(WorkForm form);

private:
    QWidget& form_;
    OutlinePointsTable& table_;
    std::function<CutJob()> currentJob_;
    std::function<char()> separator_;
};

} // namespace globturn
