// What the window says of its table beside it: why an error ended the table shown, the same line
// as the report area's last, in the status bar; never a box while the user types.
#pragma once

#include <QString>

#include <optional>

class QStatusBar;

namespace globturn {

class TableStatus {
public:
    explicit TableStatus(QStatusBar& bar);

    // The table is shown; `error` is why an error ended it, if one did.
    void ShowTable(const std::optional<QString>& error);

private:
    QStatusBar& bar_;
};

} // namespace globturn
