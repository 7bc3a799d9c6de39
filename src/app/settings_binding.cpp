/*
 * Carries the window's state to and from the settings file: the input texts, the report folder,
 * the recent jobs, the planner panel and the window's size. Load reads the file, hands the input
 * texts to InputBinding and returns the rest as WindowSettings. RememberLoaded and Save both turn
 * the present state into one list through CurrentSettings and pass it to the file object. Load has
 * to come first, because it replaces that object.
 */
#include "settings_binding.h"

#include "input_binding.h"
#include "number_text.h"
#include "report_paths.h"
#include "user_dialogs.h"

#include <QApplication>

#include <iterator>

namespace globturn {
namespace {

// These texts are the names in users' files: after a change to one, the value stored under the old
// name is no longer found and its default applies.
constexpr std::string_view LastDirKey = "LastDir";
constexpr std::string_view PlannerPanelKey = "PlannerPanel";
constexpr std::string_view PlannerSplitterKey = "PlannerSplitter";
// The job files opened or saved last, the latest first.
constexpr std::string_view RecentJobsSection = "RecentJobs";
constexpr std::string_view RecentJobKeys[] = {"Job1", "Job2", "Job3", "Job4", "Job5", "Job6"};
// CurrentSettings writes one path per key, so a longer list would lose its oldest jobs on saving.
static_assert(std::size(RecentJobKeys) == SettingsBinding::MaxRecentJobs);
// The window's own place: its size and whether it was maximised.
constexpr std::string_view WindowSection = "Window";
constexpr std::string_view WidthKey = "Width";
constexpr std::string_view HeightKey = "Height";
constexpr std::string_view MaximisedKey = "Maximised";

// Load reads the flags back as numbers, with anything but 0 counting as set.
QString FlagText(bool set) {
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

SettingsBinding::SettingsBinding(const QString& programFolder, InputBinding& inputs,
                                 UserDialogs& dialogs, QWidget& window)
    : location_(LocateSettings(programFolder)), inputs_(inputs), dialogs_(dialogs),
      window_(window) {}

WindowSettings SettingsBinding::Load(char decimalSeparator) {
    file_ = SettingsFile::Read(location_.FilePath);
    // A failed read is reported but does not end the load: it goes on with what the file object
    // holds, and missing keys take their defaults.
    if (const auto& failure = file_.ReadFailure()) {
        dialogs_.ShowMessage(&window_, QApplication::applicationName(), *failure,
                             MessageIcon::Warning);
    }
    const auto stored = [this](std::string_view section, std::string_view key,
                               const QString& defaultText) {
        return file_.Value(section, key).value_or(defaultText);
    };
    for (const std::string_view section : SettingsSections) {
        inputs_.RestoreKept(section, decimalSeparator,
                            [&](std::string_view key, const QString& defaultText) {
                                return stored(section, key, defaultText);
                            });
    }
    WindowSettings window;
    // Only the folder lasts from run to run: CurrentSettings stores the path's FolderPart, and the
    // file name is made anew here.
    window.ProfileFileName =
        ReportPathIn(stored(LatheSettingsSection, LastDirKey, location_.DefaultLastDir));
    // Without the key the splitter stays unset, which the caller can tell from a stored 0.
    if (const auto place = file_.Value(PlannerSettingsSection, PlannerSplitterKey)) {
        window.PlannerSplitter = StrToIntDef(place->toStdString(), 0);
    }
    const QString panel = stored(PlannerSettingsSection, PlannerPanelKey, FlagText(true));
    window.PlannerPanelShown = StrToIntDef(panel.toStdString(), 1) != 0;
    for (const std::string_view key : RecentJobKeys) {
        const QString path = stored(RecentJobsSection, key, QString());
        // Empty keys are skipped and a repeated path keeps its first, latest place: Job1 = a, Job2
        // = b, Job3 = a gives a, b.
        if (!path.isEmpty() && !window.RecentJobs.contains(path)) {
            window.RecentJobs.append(path);
        }
    }
    const int width = StrToIntDef(stored(WindowSection, WidthKey, QString()).toStdString(), 0);
    const int height = StrToIntDef(stored(WindowSection, HeightKey, QString()).toStdString(), 0);
    // Both sides must be positive, or the size stays unset: a stored width of 900 without a height
    // is ignored.
    if (width > 0 && height > 0) {
        window.Size = QSize(width, height);
    }
    window.Maximised =
        StrToIntDef(stored(WindowSection, MaximisedKey, FlagText(false)).toStdString(), 0) != 0;
    return window;
}

// Goes through the same list as Save, so both give the file object values formed in the same way.
void SettingsBinding::RememberLoaded(const WindowSettings& window) {
    file_.RememberLoaded(CurrentSettings(window));
}

void SettingsBinding::Save(const WindowSettings& window) const {
    file_.Save(CurrentSettings(window));
}

// Every key the window keeps, in the order of the file. The planner's keys are written only once
// they differ from their defaults, so the first-run settings file holds [LatheData] alone.
std::vector<SettingValue> SettingsBinding::CurrentSettings(const WindowSettings& window) const {
    std::vector<SettingValue> values;
    for (const std::string_view section : SettingsSections) {
        for (KeptText& kept : inputs_.KeptTexts(section)) {
            // The last field is true for the lathe section alone; the planner's texts get false,
            // like the other keys that stay out of a first-run file.
            values.push_back(
                {section, kept.Key, std::move(kept.Text), section == LatheSettingsSection});
        }
    }
    values.push_back({LatheSettingsSection, LastDirKey, FolderPart(window.ProfileFileName)});
    values.push_back(
        {PlannerSettingsSection, PlannerPanelKey, FlagText(window.PlannerPanelShown), false});
    // Job1 the latest; the keys past the jobs kept hold nothing.
    qsizetype at = 0;
    for (const std::string_view key : RecentJobKeys) {
        // With two jobs kept, Job3 to Job6 get empty texts, which Load skips, so a path dropped
        // from the list does not return.
        values.push_back({RecentJobsSection, key, window.RecentJobs.value(at++), false});
    }
    values.push_back({PlannerSettingsSection, PlannerSplitterKey,
                      QString::number(window.PlannerSplitter.value_or(0)), false});
    // Written once the user has changed them: the first-run file holds no [Window].
    const QSize size = window.Size.value_or(QSize());
    // An unset size is QSize(), whose sides are both -1; Load refuses such numbers and leaves the
    // size unset again.
    values.push_back({WindowSection, WidthKey, QString::number(size.width()), false});
    values.push_back({WindowSection, HeightKey, QString::number(size.height()), false});
    values.push_back({WindowSection, MaximisedKey, FlagText(window.Maximised), false});
    return values;
}

} // namespace globturn
