// The Outline page's table of points: X along the bed from the end face, the diameter there and
// the radius of the arc to the next point (+ convex, − a cove, empty straight). Its text is the
// outline's text, "X D; X D R; ...", each cell as typed, so that the job file and the settings
// keep what the machinist wrote.
#pragma once

#include <QTableWidget>

#include <string>

namespace globturn {

class OutlinePointsTable : public QTableWidget {
    Q_OBJECT

public:
    explicit OutlinePointsTable(QWidget* parent = nullptr);

    // The rows' cells, blanks between a row's cells and "; " between rows; empty rows left out.
    std::string Text() const;
    // One row per point of the text, its numbers in the row's cells as they stand; words past
    // the third stay in the third cell, so that the table's text says what the reader refuses.
    void SetText(const QString& text);

    // A row after the current one, or at the end; its X cell is edited at once.
    void AddPoint();
    // The current row, when there is one.
    void RemovePoint();

signals:
    void pointsChanged();

protected:
    // Insert adds a point, Ctrl+Delete removes one: the table is edited without the mouse.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool filling_ = false;
};

} // namespace globturn
