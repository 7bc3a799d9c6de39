// TBallForm's File > Export Picture.
#include "Ball.h"

#include "cut_report.h"
#include "picture_export.h"
#include "profile_picture_view.h"
#include "report_paths.h"
#include "user_dialogs.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>

// Writes the current picture to a chosen path without its selected cut, so the caret's place in
// the report does not show in the exported file. Cancelling writes nothing. ProfileFileName only
// supplies the suggested name and is not changed.
void TBallForm::ExportPicture1Click() {
    // Beside the report, under its name: Data.rtf's picture is Data.png.
    const QString preset = globturn::FolderPart(ProfileFileName) +
                           QFileInfo(ProfileFileName).completeBaseName() + QStringLiteral(".png");
    const auto chosen = dialogs_.AskSaveFileName(
        this, QStringLiteral("Export Picture"), preset,
        QStringLiteral("PNG Images (*.png);;SVG Images (*.svg);;All Files (*)"),
        QStringLiteral("png"));
    if (!chosen) {
        return;
    }
    globturn::ExportPicture(*chosen, globturn::WithoutSelection(Picture()));
}
