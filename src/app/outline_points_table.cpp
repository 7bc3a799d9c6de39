/*
 * Shows the outline's points as a table of three cells a row and converts it to and from one line
 * of text. Edits in a cell, a new text and a removed row are all announced by pointsChanged. While
 * the table fills itself, filling_ holds that signal back, so listeners never read a half-built
 * outline.
 */
#include "outline_points_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>

namespace globturn {
namespace {

constexpr int Cells = 3;

QString CellText(const QTableWidget& table, int row, int column) {
    // A cell that was never given an item has none, and counts as empty.
    const QTableWidgetItem* item = table.item(row, column);
    return item == nullptr ? QString() : item->text().trimmed();
}

} // namespace

OutlinePointsTable::OutlinePointsTable(QWidget* parent) : QTableWidget(0, Cells, parent) {
    setHorizontalHeaderLabels({tr("X"), tr("Diameter"), tr("Radius")});
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setTabKeyNavigation(false);
    setToolTip(tr("The outline's points from the end of the bar towards the chuck: X along the "
                  "bed from the end face, the diameter there, and the radius of the arc to the "
                  "next point (+ bulging out, - a cove, empty for a straight line). Insert adds "
                  "a point, Ctrl+Delete removes one."));
    connect(this, &QTableWidget::itemChanged, this, [this] {
        // itemChanged also comes from setItem(), not just from the user's typing.
        if (!filling_) {
            emit pointsChanged();
        }
    });
}

std::string OutlinePointsTable::Text() const {
    QStringList points;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < Cells; ++column) {
            const QString cell = CellText(*this, row, column);
            if (!cell.isEmpty()) {
                cells << cell;
            }
        }
        // A row of "10", "25.4" and an empty cell gives "10 25.4"; a row with nothing typed gives
        // no point at all.
        if (!cells.isEmpty()) {
            points << cells.join(QLatin1Char(' '));
        }
    }
    return points.join(QStringLiteral("; ")).toStdString();
}

void OutlinePointsTable::SetText(const QString& text) {
    filling_ = true;
    setRowCount(0);
    for (const QString& point : text.split(QLatin1Char(';'))) {
        QStringList words =
            point.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            continue;
        }
        while (words.size() > Cells) {
            // Each pass takes one word off the list, which ends the loop: "1 2 3 4 5" becomes the
            // cells "1", "2" and "3 4 5".
            words[Cells - 1] += QLatin1Char(' ') + words.takeAt(Cells);
        }
        const int row = rowCount();
        insertRow(row);
        for (int column = 0; column < Cells; ++column) {
            // value() gives an empty string past the last word, so a short point still gets all
            // its cells. The table owns the items.
            setItem(row, column, new QTableWidgetItem(words.value(column)));
        }
    }
    filling_ = false;
    // One signal for the whole text, sent even when it left no rows.
    emit pointsChanged();
}

void OutlinePointsTable::AddPoint() {
    // currentRow() is -1 when no cell is current, and the row then goes at the end.
    const int row = currentRow() < 0 ? rowCount() : currentRow() + 1;
    filling_ = true;
    insertRow(row);
    for (int column = 0; column < Cells; ++column) {
        setItem(row, column, new QTableWidgetItem());
    }
    filling_ = false;
    setCurrentCell(row, 0);
    editItem(item(row, 0));
    // An empty row changes no point: the text stays as it was until a cell is typed.
}

void OutlinePointsTable::RemovePoint() {
    const int row = currentRow();
    if (row < 0) {
        return;
    }
    removeRow(row);
    // Taking a row away raises no itemChanged, so the signal is sent by hand.
    emit pointsChanged();
}

void OutlinePointsTable::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        AddPoint();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        RemovePoint();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace globturn
