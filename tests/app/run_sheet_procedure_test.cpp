// The run sheet's procedure, exported as a PDF (File > Export PDF's writer) and read back by
// poppler's pdftotext: for a handle (a ball at each end, a neck between, parted off) it names
// every stretch's tool, the change to the parting tool and back with its touching off, the stop
// of each traverse and the plunges, and the roughing passes; for the first run's ball, the facing
// tool alone. The sheet is made as the window makes it, from the report's text and the schedule.
#include "test_tools.h"
#include "window_fixture.h"

#include "cut_report.h"
#include "pdf_export.h"
#include "run_sheet_content.h"

#include <QFontDatabase>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <utility>
#include <vector>

using globturn::MissingTools;
using globturn::ToolOutput;

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// The handle: a ball of 16 at the end of the bar, a neck of 8, a ball of 20 towards the chuck,
// parted off where it comes back down to 8.
const Texts Handle{{"BarDiameter", "22"},
                   {"Form", "outline"},
                   {"Outline", "0 0 8; 8 16 8; 14.93 8; 30 8 10; 39.17 20 10; 48.34 8"},
                   {"PartOff", "1"},
                   {"ToolWidth", "3"},
                   {"PlannerCutPlan", "leftover"},
                   {"PlannerLeftover", "0.1"},
                   {"DepthOfCut", "1.5"}};

globturn::CutSchedule ScheduleOf(const Texts& texts) {
    globturn::CutInputs inputs('.');
    for (const auto& [field, text] : texts) {
        inputs.Set(field, text);
    }
    return globturn::ComputeSchedule(globturn::ReadCutJob(inputs, '.'));
}

// The sheet's text as pdftotext reads it, every run of blanks one blank, the lines joined so
// that a sentence wrapped at the page's width reads whole.
QString SheetText(const globturn::CutSchedule& schedule, const QString& pdf) {
    const std::string report = globturn::CutReportText(schedule, {}, '.');
    const QString text = QString::fromUtf8(report.data(), static_cast<qsizetype>(report.size()));
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const globturn::RunSheetContent content = globturn::RunSheetContentOf(
        schedule, text, font, nullptr, {}, '.', QLocale(QLocale::English, QLocale::UnitedKingdom));
    if (!globturn::ExportPdf(pdf, content, globturn::RunSheetPageLayout(QLocale::c()))) {
        return {};
    }
    return ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
}

} // namespace

class RunSheetProcedureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    void init() {
        if (const QString missing = MissingTools({QStringLiteral("pdftotext")});
            !missing.isEmpty()) {
            QSKIP(qPrintable(missing + " not installed (scripts/install-deps.sh installs them)"));
        }
    }

    void handle_namesTheToolChangesAndTheStops() {
        const globturn::CutSchedule schedule = ScheduleOf(Handle);
        QCOMPARE(schedule.End, globturn::ScheduleEnd::Complete);
        QTemporaryDir folder;
        const QString sheet = SheetText(schedule, folder.filePath(QStringLiteral("handle.pdf")));
        QVERIFY2(!sheet.isEmpty(), "no PDF");
        // In order: the facing tool on the first ball, the change to the parting tool for the
        // neck, back to the facing tool for the second ball's rise, the parting tool again, and
        // the cut that parts the work off.
        qsizetype from = sheet.indexOf(QStringLiteral("At the lathe:"));
        QVERIFY(from >= 0);
        for (const QString& words :
             {QStringLiteral("Flank 1, rows 0 to"), QStringLiteral("the facing tool"),
              QStringLiteral("roughing passes (marked roughing)"),
              QStringLiteral("traverse out towards the end of the bar, past the end face."),
              QStringLiteral("Valley 1, rows"),
              QStringLiteral("change to the parting tool, 3 wide, and touch it off"),
              QStringLiteral("traverse to XS"),
              QStringLiteral("towards the chuck, and stop there."), QStringLiteral("Flank 2, rows"),
              QStringLiteral("change back to the facing tool and touch it off again"),
              QStringLiteral("change to the parting tool, 3 wide, and touch it off"),
              QStringLiteral("plunge only"), QStringLiteral("parts the work off")}) {
            const qsizetype at = sheet.indexOf(words, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + words));
            from = at + words.size();
        }
        // Each traverse's stop where its rows share one: XS and its dial reading.
        QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral(
                     "traverse to XS \\d+\\.\\d{3} \\(turns \\d+ \\+ \\d+\\.\\d\\)"))),
                 qPrintable(sheet));
        // The procedure comes before the table, whose stretch lines it follows.
        QVERIFY(sheet.indexOf(QStringLiteral("At the lathe:")) <
                sheet.indexOf(QStringLiteral("Valley 1: the parting tool, 3 wide")));
    }

    void firstRunBall_theFacingToolAlone() {
        const globturn::CutSchedule schedule = ScheduleOf({});
        QTemporaryDir folder;
        const QString sheet = SheetText(schedule, folder.filePath(QStringLiteral("ball.pdf")));
        QVERIFY(sheet.contains(QStringLiteral(
            "Flank 1, rows 0 to 199: the facing tool; XF reads its chuck-side corner. Rows 0 to "
            "199: traverse out towards the end of the bar, past the end face.")));
        for (const QString& absent : {QStringLiteral("change"), QStringLiteral("traverse to XS"),
                                      QStringLiteral("plunge only"), QStringLiteral("roughing")}) {
            QVERIFY2(!sheet.contains(absent), qPrintable(absent));
        }
    }
};

QTEST_MAIN(RunSheetProcedureTest)
#include "run_sheet_procedure_test.moc"
