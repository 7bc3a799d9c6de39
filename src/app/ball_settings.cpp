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

constexpr std::string_view LatheSection = "LatheData";
constexpr std::string_view PlannerSection = "Planner";
constexpr std::string_view Sections[] = {LatheSection, PlannerSection};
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
    const auto fields = globturn::InputFields();
    const auto columns = globturn::ReportColumns();
    for (const std::string_view section : Sections) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].SettingsSection == section) {
                const std::string defaultText =
                    globturn::DefaultTextFor(fields[i], decimalSeparator_);
                globturn::SetControlText(
                    *fieldControls_[i],
                    stored(section, fields[i].Name, QString::fromStdString(defaultText)),
                    globturn::StrToIntDef(defaultText, 0) != 0);
            }
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].SettingsSection == section) {
                // Any integer but 0 ticks the box; a text that is no integer leaves the default.
                const bool byDefault = columns[i].ShownByDefault;
                globturn::SetControlText(*columnBoxes_[i],
                                         stored(section, columns[i].Name, FlagText(byDefault)),
                                         byDefault);
            }
        }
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
    const auto fields = globturn::InputFields();
    const auto columns = globturn::ReportColumns();
    for (const std::string_view section : Sections) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].SettingsSection == section) {
                values.push_back({section, fields[i].Name,
                                  QString::fromStdString(globturn::ControlText(*fieldControls_[i])),
                                  section == LatheSection});
            }
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].SettingsSection == section) {
                values.push_back({section, columns[i].Name, FlagText(columnBoxes_[i]->isChecked()),
                                  section == LatheSection});
            }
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
