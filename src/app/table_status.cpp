#include "table_status.h"

#include <QStatusBar>

namespace globturn {

TableStatus::TableStatus(QStatusBar& bar) : bar_(bar) {}

void TableStatus::ShowTable(const std::optional<QString>& error) {
    if (error) {
        bar_.showMessage(*error);
    } else {
        bar_.clearMessage();
    }
}

} // namespace globturn
