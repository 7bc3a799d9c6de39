#include "report_paths.h"

namespace globturn {

QString FolderPart(const QString& path) {
    const auto separator = path.lastIndexOf(QLatin1Char('/'));
    return separator < 0 ? QString() : path.left(separator + 1);
}

QString ReportPathIn(const QString& lastDir) {
    const QString reportFileName = QStringLiteral("Data.rtf");
    if (lastDir.isEmpty() || lastDir.endsWith(QLatin1Char('/'))) {
        return lastDir + reportFileName;
    }
    // A hand-edited folder without its "/": the name would otherwise run into the folder's.
    return lastDir + QLatin1Char('/') + reportFileName;
}

namespace {

// From the file name's last dot on, lower-cased; empty when the name has no dot.
QString LowerExtension(const QString& path) {
    const QString lowered = path.toLower();
    const auto dot = lowered.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < lowered.lastIndexOf(QLatin1Char('/'))) {
        return {};
    }
    return lowered.mid(dot);
}

} // namespace

bool IsRichTextPath(const QString& path) {
    return LowerExtension(path) == QLatin1String(".rtf");
}

bool IsCsvPath(const QString& path) {
    return LowerExtension(path) == QLatin1String(".csv");
}

} // namespace globturn
