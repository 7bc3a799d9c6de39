// TBallForm's settings: the dial graduations, the column choices and the folder last saved to,
// read while the window is created and written while it is destroyed.
#include "Ball.h"

#include "number_text.h"
#include "report_paths.h"
#include "user_dialogs.h"

#include <QApplication>

namespace {

constexpr std::string_view Section = "LatheData";
constexpr std::int32_t FlagDefault = 1;

struct TextSetting {
    std::string_view key;
    QLineEdit* Ui::TBallForm::*field;
    std::string_view defaultText;
};

struct FlagSetting {
    std::string_view key;
    QCheckBox* Ui::TBallForm::*box;
};

// In the order the file is read and written.
constexpr TextSetting TextSettings[] = {
    {"LongDivPerTurn", &Ui::TBallForm::LongDivPerTurn, "100"},
    {"LongDistPerDiv", &Ui::TBallForm::LongDistPerDiv, "0.025"},
    {"CrossDivPerTurn", &Ui::TBallForm::CrossDivPerTurn, "100"},
    {"CrossDistPerDiv", &Ui::TBallForm::CrossDistPerDiv, "0.025"},
};

constexpr FlagSetting FlagSettings[] = {
    {"XF", &Ui::TBallForm::XF}, {"DX", &Ui::TBallForm::DX}, {"YF", &Ui::TBallForm::YF},
    {"DY", &Ui::TBallForm::DY}, {"WD", &Ui::TBallForm::WD}, {"XT", &Ui::TBallForm::XT},
    {"YT", &Ui::TBallForm::YT},
};

constexpr std::string_view LastDirKey = "LastDir";

QString Read(const globturn::SettingsFile& file, std::string_view key, const QString& defaultText) {
    return file.Value(Section, key).value_or(defaultText);
}

} // namespace

void TBallForm::LoadSettings() {
    settingsFile_ = globturn::SettingsFile::Read(settingsLocation_.FilePath);
    if (const auto& failure = settingsFile_.ReadFailure()) {
        dialogs_.ShowMessage(this, QApplication::applicationName(), *failure,
                             globturn::MessageIcon::Warning);
    }
    for (const TextSetting& setting : TextSettings) {
        (ui.*setting.field)
            ->setText(Read(settingsFile_, setting.key, QString::fromUtf8(setting.defaultText)));
    }
    for (const FlagSetting& setting : FlagSettings) {
        // Any integer but 0 sets the box; a text that is no integer leaves it set.
        const QString stored = Read(settingsFile_, setting.key, QStringLiteral("1"));
        (ui.*setting.box)
            ->setChecked(globturn::StrToIntDef(stored.toStdString(), FlagDefault) != 0);
    }
    ProfileFileName =
        globturn::ReportPathIn(Read(settingsFile_, LastDirKey, settingsLocation_.DefaultLastDir));
    // A key that still holds this at exit is not written: the file keeps what it has.
    settingsFile_.RememberLoaded(CurrentSettings());
}

std::vector<globturn::SettingValue> TBallForm::CurrentSettings() const {
    std::vector<globturn::SettingValue> values;
    for (const TextSetting& setting : TextSettings) {
        values.push_back({Section, setting.key, (ui.*setting.field)->text()});
    }
    for (const FlagSetting& setting : FlagSettings) {
        values.push_back(
            {Section, setting.key,
             (ui.*setting.box)->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
    }
    values.push_back({Section, LastDirKey, globturn::FolderPart(ProfileFileName)});
    return values;
}

void TBallForm::SaveSettings() {
    // Only what changed, and what the file lacks; other sections, keys and comments stay.
    settingsFile_.Save(CurrentSettings());
}
