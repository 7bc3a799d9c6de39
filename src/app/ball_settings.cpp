// TBallForm's settings: the dial graduations, the column choices and the folder last saved to in
// [LatheData]; the planner's own choices in [Planner]. Read while the window is created, written
// when it is closed. The inputs and columns kept are those the engine's tables give a section.
#include "Ball.h"

#include "cut_report.h"
#include "form_controls.h"
#include "number_text.h"
#include "report_paths.h"

#include <QAction>
#include <QCheckBox>

namespace {

constexpr std::string_view LatheSection = "LatheData";
constexpr std::string_view PlannerSection = "Planner";
constexpr std::string_view LastDirKey = "LastDir";
constexpr std::string_view PlannerPanelKey = "PlannerPanel";
const QString ReportFileName = QStringLiteral("Data.rtf");

QString Read(const globturn::ProfileFile& profile, std::string_view section, std::string_view key,
             const std::string& defaultText) {
    return QString::fromStdString(profile.ReadString(section, key, defaultText));
}

std::string FlagText(bool set) {
    return set ? "1" : "0";
}

} // namespace

void TBallForm::LoadSettings() {
    const globturn::ProfileFile profile = globturn::ReadSettingsFile(settingsLocation_.FilePath);
    const auto fields = globturn::InputFields();
    const auto columns = globturn::ReportColumns();
    for (const std::string_view section : {LatheSection, PlannerSection}) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].SettingsSection == section) {
                const std::string defaultText =
                    globturn::DefaultTextFor(fields[i], decimalSeparator_);
                globturn::SetControlText(*fieldControls_[i],
                                         Read(profile, section, fields[i].Name, defaultText),
                                         globturn::StrToIntDef(defaultText, 0) != 0);
            }
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].SettingsSection == section) {
                // Any integer but 0 ticks the box; a text that is no integer leaves the default.
                const bool byDefault = columns[i].ShownByDefault;
                globturn::SetControlText(
                    *columnBoxes_[i], Read(profile, section, columns[i].Name, FlagText(byDefault)),
                    byDefault);
            }
        }
    }
    const QString lastDir =
        Read(profile, LatheSection, LastDirKey, settingsLocation_.DefaultLastDir.toStdString());
    ProfileFileName = lastDir + ReportFileName;
    const std::string panel = profile.ReadString(PlannerSection, PlannerPanelKey, FlagText(true));
    ShowPlannerPanel(globturn::StrToIntDef(panel, 1) != 0);
}

void TBallForm::SaveSettings() {
    // Other sections, keys and comments of the file stay as they were.
    globturn::ProfileFile profile = globturn::ReadSettingsFile(settingsLocation_.FilePath);
    const auto fields = globturn::InputFields();
    const auto columns = globturn::ReportColumns();
    for (const std::string_view section : {LatheSection, PlannerSection}) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].SettingsSection == section) {
                profile.WriteString(section, fields[i].Name,
                                    globturn::ControlText(*fieldControls_[i]));
            }
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].SettingsSection == section) {
                profile.WriteString(section, columns[i].Name,
                                    FlagText(columnBoxes_[i]->isChecked()));
            }
        }
        if (section == LatheSection) {
            profile.WriteString(section, LastDirKey,
                                globturn::FolderPart(ProfileFileName).toStdString());
        }
    }
    profile.WriteString(PlannerSection, PlannerPanelKey, FlagText(plannerPanelItem_->isChecked()));
    globturn::WriteSettingsFile(settingsLocation_.FilePath, profile);
}
