// A rebuild through the real window (offscreen): ReCalculate until the report area holds the new
// text (waiting for a table that took longer than the window waits for it), beside a floor
// measured in the same run: setPlainText of the same text on the same area.
#include "Ball.h"
#include "cut_report.h"
#include "cut_schedule.h"
#include "median_reporter.h"
#include "regional_settings.h"
#include "user_dialogs.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
    // The plan's radio button and field with its text (none: equal steps of `increment`), the
    // corner radius, a neck of 8 cut by a parting tool 3 wide, the planner panel shown.
    const char* planButton = nullptr;
    const char* planField = nullptr;
    std::string planNumber;
    std::string corner = "0";
    bool neck = false;
    bool panel = true;
    // The form's radio button and its inputs (none: the ball): the ball's centre and the shaft's
    // diameter, or the edge's radius.
    const char* formButton = nullptr;
    std::string centre = "";
    std::string shaft = "";
    std::string edge = "";
};

// The capacity's ball radius: cuts at 0, 1, ..., MaxCuts - 1.
const std::string CapacityBall = std::to_string(2 * (globturn::MaxCuts - 1));
const std::string CapacityRadius = std::to_string(globturn::MaxCuts - 1);

// The first-run job, a job of 20,000 cuts and one of exactly the report's capacity (cuts at
// 0, 1, ..., MaxCuts - 1 on a ball of that radius), that one also with the panel hidden. Then the
// plans of a tool with a rounded corner, which place each cut by a root find on the leftover it
// leaves, with and without a neck, beside the sharp corner's plans of about as many rows.
const Job Jobs[] = {
    {"first-run", "20", "0.05", nullptr, nullptr, "", "0", false, true},
    {"20000", "20", "0.0005", nullptr, nullptr, "", "0", false, true},
    {"capacity", CapacityBall, "1", nullptr, nullptr, "", "0", false, true},
    {"capacity-hidden", CapacityBall, "1", nullptr, nullptr, "", "0", false, false},
    {"leftover-0.05-r0.4", "20", "0.05", "PlannerByLeftover", "PlannerLeftover", "0.05", "0.4"},
    {"leftover-0.05-r0.4-neck", "20", "0.05", "PlannerByLeftover", "PlannerLeftover", "0.05", "0.4",
     true},
    {"leftover-0.001-r0.4", "20", "0.05", "PlannerByLeftover", "PlannerLeftover", "0.001", "0.4"},
    {"leftover-0.001-r0.4-neck", "20", "0.05", "PlannerByLeftover", "PlannerLeftover", "0.001",
     "0.4", true},
    {"leftover-sharp-0.02", "20", "0.05", "PlannerByLeftover", "PlannerLeftover", "0.02"},
    {"cuts-20-r1", "20", "0.05", "PlannerByCuts", "PlannerCuts", "20", "1"},
    {"cuts-20-r1-neck", "20", "0.05", "PlannerByCuts", "PlannerCuts", "20", "1", true},
    {"cuts-2000-r1", "20", "0.05", "PlannerByCuts", "PlannerCuts", "2000", "1"},
    {"cuts-2000-r1-neck", "20", "0.05", "PlannerByCuts", "PlannerCuts", "2000", "1", true},
    {"cuts-2000-sharp", "20", "0.05", "PlannerByCuts", "PlannerCuts", "2000"},
    // The forms beyond the whole ball, beside the ball with a neck: a ball on a shaft, with its
    // second half, and an edge radius, each at the first run's step and at about the capacity
    // (the shaft's tiny, its ball as wide as the capacity's, the edge's radius the bar's).
    {"first-run-neck", "20", "0.05", nullptr, nullptr, "", "0", true, true},
    {"shaft-first-run", "20", "0.05", nullptr, nullptr, "", "0", true, true, "FormShaft", "15",
     "10"},
    {"shaft-capacity", CapacityBall, "1", nullptr, nullptr, "", "0", false, true, "FormShaft",
     CapacityRadius, "2"},
    {"shaft-leftover-0.05-r0.4-neck", "20", "0.05", "PlannerByLeftover", "PlannerLeftover", "0.05",
     "0.4", true, true, "FormShaft", "15", "10"},
    {"edge-first-run", "20", "0.05", nullptr, nullptr, "", "0", false, true, "FormEdge", "", "",
     "3"},
    {"edge-capacity", CapacityBall, "1", nullptr, nullptr, "", "0", false, true, "FormEdge", "", "",
     CapacityRadius},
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
        if (!job.panel) {
            form->findChild<QAction*>("ShowPlannerPanel")->setChecked(false);
        }
        Field("BarDiameter").setText(QString::fromStdString(job.ball));
        Field("BallDiameter").setText(QString::fromStdString(job.ball));
        Field("LongitudinalFeed").setText(QString::fromStdString(job.increment));
        Field("CornerRadius").setText(QString::fromStdString(job.corner));
        if (job.neck) {
            Field("NeckDiameter").setText(QStringLiteral("8"));
            Field("ToolWidth").setText(QStringLiteral("3"));
        }
        if (job.formButton != nullptr) {
            form->findChild<QRadioButton*>(job.formButton)->setChecked(true);
            Field("BallCentre").setText(QString::fromStdString(job.centre));
            Field("ShaftDiameter").setText(QString::fromStdString(job.shaft));
            Field("EdgeRadius").setText(QString::fromStdString(job.edge));
        }
        if (job.planButton != nullptr) {
            form->findChild<QRadioButton*>(job.planButton)->setChecked(true);
            Field(job.planField).setText(QString::fromStdString(job.planNumber));
        }
        QApplication::processEvents();
        while (form->Computing()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        dialogs.messages = 0; // the texts typed on the way may fault; the job itself must not
    }
    ~Window() { form->hide(); }

    QLineEdit& Field(const char* name) { return *form->findChild<QLineEdit*>(name); }

    // A rebuild until its table is shown: at once within the window's wait, else once it came.
    void Rebuild() {
        form->ReCalculate();
        while (form->Computing()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    QPlainTextEdit& Report() { return *form->findChild<QPlainTextEdit*>("RichEdit1"); }
};

void BM_Window_ReCalculate(benchmark::State& state, const Job& job) {
    Window window(job);
    for (auto _ : state) {
        window.Rebuild();
    }
    const auto rows = window.Report().blockCount() - 24;
    state.counters["rows"] = rows;
    if (globturn::ErrorLine(window.form->Schedule())) {
        state.SkipWithError("the table ended in an error");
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

// The rebuild and its floor timed in pairs, one right after the other: a shared machine that slows
// down for a while slows both sides of a pair alike. The median of the pairs' ratios.
double PairedRatio(const Job& job, int pairs) {
    using Clock = std::chrono::steady_clock;
    Window window(job);
    window.Rebuild();
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const Clock::time_point start = Clock::now();
        window.Rebuild();
        const Clock::time_point rebuilt = Clock::now();
        const QString text = window.Report().toPlainText();
        const Clock::time_point floorStart = Clock::now();
        window.Report().setPlainText(text);
        const Clock::time_point floorEnd = Clock::now();
        const std::chrono::duration<double> rebuild = rebuilt - start;
        const std::chrono::duration<double> floor = floorEnd - floorStart;
        if (floor.count() > 0) {
            ratios.push_back(rebuild.count() / floor.count());
        }
    }
    if (ratios.empty()) {
        return 0;
    }
    std::nth_element(ratios.begin(),
                     ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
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
        const double rebuildCpu = reporter.cpuMedians["Window_ReCalculate/" + job.name];
        const double floorCpu = reporter.cpuMedians["Floor_SetPlainText/" + job.name];
        if (rebuild > 0 && floor > 0 && floorCpu > 0) {
            // Times are in the benchmarks' unit, milliseconds.
            std::printf("%-24s rebuild %8.2f ms, setPlainText floor %8.2f ms, ratio %.2f (goal <= "
                        "%.1f): %s; processor time %.2f\n",
                        job.name.c_str(), rebuild, floor, rebuild / floor, Goal,
                        rebuild / floor <= Goal ? "met" : "NOT met", rebuildCpu / floorCpu);
        }
    }
    // The same goal for the pairs, which a busy machine disturbs less.
    constexpr int Pairs = 15;
    for (const Job& job : Jobs) {
        if (!benchmark::GetBenchmarkFilter().empty() &&
            !(reporter.medians["Window_ReCalculate/" + job.name] > 0)) {
            continue; // not asked for
        }
        const double paired = PairedRatio(job, Pairs);
        std::printf("%-24s paired ratio %.2f (median of %d pairs; goal <= %.1f): %s\n",
                    job.name.c_str(), paired, Pairs, Goal, paired <= Goal ? "met" : "NOT met");
    }
    const double longest = reporter.medians["Window_ReCalculate/capacity"];
    std::printf("longest rebuild (capacity) %.0f ms (goal <= %.0f ms): %s\n", longest,
                LongestRebuildGoal, longest <= LongestRebuildGoal ? "met" : "NOT met");
    return 0;
}
