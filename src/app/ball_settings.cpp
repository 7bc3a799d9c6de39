// TBallForm's settings: the dial graduations, the column choices and the folder last saved to in
// [LatheData]; the planner's own choices in [Planner]; the job files opened or saved last in
// [RecentJobs]. Read while the window is created; at its close only what changed is written
// back. The inputs and columns kept are those the engine's tables give a section.
#include "Ball.h"

#include "cut_report.h"
#include "form_controls.h"
#include "number_text.h"
#include "report_paths.h"
#include "user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>

namespace {

constexpr std::string_view LatheSection = globturn::LatheSettingsSection;
constexpr std::string_view PlannerSection = globturn::PlannerSettingsSection;
constexpr std::string_view LastDirKey = "LastDir";
constexpr std::string_view PlannerPanelKey = "PlannerPanel";
// The job files opened or saved last, the latest first.
constexpr std::string_view RecentJobsSection = "RecentJobs";
constexpr std::string_view RecentJobKeys[] = {"Job1", "Job2", "Job3", "Job4", "Job5", "Job6"};
constexpr std::string_view PlannerSplitterKey = "PlannerSplitter";

QString FlagText(bool set) {
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

static_assert(std::size(RecentJobKeys) == TBallForm::MaxRecentJobs);

void TBallForm::LoadSettings() {
    settingsFile_ = globturn::SettingsFile::Read(settingsLocation_.FilePath);
    if (const auto& failure = settingsFile_.ReadFailure()) {
        dialogs_.ShowMessage(this, QApplication::applicationName(), *failure,
                             globturn::MessageIcon::Warning);
    }
    const auto stored = [this](std::string_view section, std::string_view key,
                               const QString& defaultText) {
        return settingsFile_.Value(section, key).value_or(defaultText);
    };
    for (const std::string_view section : globturn::SettingsSections) {
        inputs_.RestoreKept(section, decimalSeparator_,
                            [&](std::string_view key, const QString& defaultText) {
                                return stored(section, key, defaultText);
                            });
    }
    ProfileFileName =
        globturn::ReportPathIn(stored(LatheSection, LastDirKey, settingsLocation_.DefaultLastDir));
    if (const auto place = settingsFile_.Value(PlannerSection, PlannerSplitterKey)) {
        PlacePlannerSplitter(globturn::StrToIntDef(place->toStdString(), 0));
    }
    const QString panel = stored(PlannerSection, PlannerPanelKey, FlagText(true));
    ShowPlannerPanel(globturn::StrToIntDef(panel.toStdString(), 1) != 0);
    recentJobs_.clear();
    for (const std::string_view key : RecentJobKeys) {
        const QString path = stored(RecentJobsSection, key, QString());
        if (!path.isEmpty() && !recentJobs_.contains(path)) {
            recentJobs_.append(path);
        }
    }
    ShowRecentJobs();
    // A key that still holds this at exit is not written: the file keeps what it has.
    settingsFile_.RememberLoaded(CurrentSettings());
}

// Every key the window keeps, in the order of the file. The planner's keys are written only once
// they differ from their defaults, so the first-run settings file holds [LatheData] alone.
std::vector<globturn::SettingValue> TBallForm::CurrentSettings() const {
    std::vector<globturn::SettingValue> values;
    for (const std::string_view section : globturn::SettingsSections) {
        for (globturn::KeptText& kept : inputs_.KeptTexts(section)) {
            values.push_back({section, kept.Key, std::move(kept.Text), section == LatheSection});
        }
    }
    values.push_back({LatheSection, LastDirKey, globturn::FolderPart(ProfileFileName)});
    values.push_back(
        {PlannerSection, PlannerPanelKey, FlagText(plannerPanelItem_->isChecked()), false});
    for (std::size_t i = 0; i < std::size(RecentJobKeys); ++i) {
        const auto at = static_cast<qsizetype>(i);
        values.push_back({RecentJobsSection, RecentJobKeys[i],
                          at < recentJobs_.size() ? recentJobs_[at] : QString(), false});
    }
    values.push_back(
        {PlannerSection, PlannerSplitterKey, QString::number(plannerSplitterPlace_), false});
    return values;
}

void TBallForm::SaveSettings() {
    // Only what changed, and what the file lacks; other sections, keys and comments stay.
    settingsFile_.Save(CurrentSettings());
}
