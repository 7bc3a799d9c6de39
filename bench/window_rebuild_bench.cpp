// A rebuild through the real window (offscreen): ReCalculate until the report area holds the new
// text, beside a floor measured in the same run: setPlainText of the same text on the same area.
#include "Ball.h"
#include "cut_schedule.h"
#include "median_reporter.h"
#include "regional_settings.h"
#include "user_dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace {

class SilentDialogs : public globturn::UserDialogs {
public:
    int messages = 0;
    void ShowMessage(QWidget*, const QString&, const QString&, globturn::MessageIcon) override {
        ++messages;
    }
    std::optional<QString> AskSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                                           const QString&) override {
        return std::nullopt;
    }
    bool AskPrinter(QWidget*, QPrinter&) override { return false; }
    std::optional<QString> AskOpenFileName(QWidget*, const QString&, const QString&,
                                           const QString&) override {
        return std::nullopt;
    }
};

struct Job {
    std::string name;
    std::string ball;
    std::string increment;
};

// The first-run job, a job of 20,000 cuts and one of exactly the report's capacity (cuts at
// 0, 1, ..., MaxCuts - 1 on a ball of that radius).
const Job Jobs[] = {
    {"first-run", "20", "0.05"},
    {"20000", "20", "0.0005"},
    {"capacity", std::to_string(2 * (globturn::MaxCuts - 1)), "1"},
};

struct Window {
    QTemporaryDir folder;
    SilentDialogs dialogs;
    globturn::SystemRegionalSettings regional;
    std::unique_ptr<TBallForm> form;

    explicit Window(const Job& job) {
        form = std::make_unique<TBallForm>(
            BallFormEnvironment{dialogs, regional, folder.path(), QStringLiteral("Globturn")});
        form->show();
        Field("BarDiameter").setText(QString::fromStdString(job.ball));
        Field("BallDiameter").setText(QString::fromStdString(job.ball));
        Field("LongitudinalFeed").setText(QString::fromStdString(job.increment));
        QApplication::processEvents();
        dialogs.messages = 0; // the texts typed on the way may fault; the job itself must not
    }
    ~Window() { form->hide(); }

    QLineEdit& Field(const char* name) { return *form->findChild<QLineEdit*>(name); }
    QPlainTextEdit& Report() { return *form->findChild<QPlainTextEdit*>("RichEdit1"); }
};

void BM_Window_ReCalculate(benchmark::State& state, const Job& job) {
    Window window(job);
    for (auto _ : state) {
        window.form->ReCalculate();
    }
    const auto rows = window.Report().blockCount() - 24;
    state.counters["rows"] = rows;
    if (window.dialogs.messages != 0) {
        state.SkipWithError("the rebuild showed an error box");
    }
}

void BM_Floor_SetPlainText(benchmark::State& state, const Job& job) {
    Window window(job);
    QPlainTextEdit& area = window.Report();
    const QString text = area.toPlainText();
    for (auto _ : state) {
        area.setPlainText(text);
    }
    state.counters["rows"] = area.blockCount() - 24;
}

} // namespace

int main(int argc, char** argv) {
    constexpr int Repetitions = 7;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Globturn"));
    for (const Job& job : Jobs) {
        benchmark::RegisterBenchmark(("Window_ReCalculate/" + job.name).c_str(),
                                     BM_Window_ReCalculate, job)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("Floor_SetPlainText/" + job.name).c_str(),
                                     BM_Floor_SetPlainText, job)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    constexpr double Goal = 1.2;
    // The longest rebuild, at the capacity, answers a keystroke: it should not be felt as a wait.
    constexpr double LongestRebuildGoal = 200; // ms
    std::printf("report capacity: %d cuts\n", globturn::MaxCuts);
    for (const Job& job : Jobs) {
        const double rebuild = reporter.medians["Window_ReCalculate/" + job.name];
        const double floor = reporter.medians["Floor_SetPlainText/" + job.name];
        if (rebuild > 0 && floor > 0) {
            // Times are in the benchmarks' unit, milliseconds.
            std::printf("%-10s rebuild %8.2f ms, setPlainText floor %8.2f ms, ratio %.2f (goal <= "
                        "%.1f): %s\n",
                        job.name.c_str(), rebuild, floor, rebuild / floor, Goal,
                        rebuild / floor <= Goal ? "met" : "NOT met");
        }
    }
    const double longest = reporter.medians["Window_ReCalculate/capacity"];
    std::printf("longest rebuild (capacity) %.0f ms (goal <= %.0f ms): %s\n", longest,
                LongestRebuildGoal, longest <= LongestRebuildGoal ? "met" : "NOT met");
    return 0;
}
